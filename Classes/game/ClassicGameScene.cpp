/*
 * Runs the classic challenges around one ClassicBlocksLayer: sets the speed and the display by
 * mode, keeps the clock and decides when a run is over. The field's callbacks drive it: the start
 * tap sets the clock going where the mode has one, and each played tile updates the bar, the count
 * or the relay bonus. Classic mode ends at 50 tiles, relay and timed when their time is used up,
 * and any mode when the field reports its own end. All these paths lead to finish, which passes a
 * single result to GameData.
 */
#include "game/ClassicGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "game/ArcadeScenes.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr int kClassicTiles = 50;
constexpr float kRelaySeconds = 10.f;
constexpr float kRelayBonusSeconds = 10.f;
constexpr float kRelayBonusTiles = 50.f;
constexpr float kTimedSeconds = 30.f;
// In step modes this is how fast earned scrolling is carried out, not a pace the player must keep:
// one unit takes 0.125 s, and the field rests once the budget is spent.
constexpr float kStepSpeed = 8.f;
constexpr float kHiddenSpeed = 3.333f;
constexpr float kFrozenSpeed = 2.7f;
constexpr int kHiddenFromTile = 4;
constexpr float kReportDelay = 1.f;

constexpr char kPlateImage[] = "numberbg.png";
constexpr float kPlateScale = 1.5f;
constexpr float kPlateY = 0.93f;
constexpr int kPlateZ = 10;
constexpr char kTimeDigits[] = "num_blue.png";
constexpr int kTimeDigitWidth = 17;
constexpr int kTimeDigitHeight = 25;
// The digit image starts at this character, so text for these labels has to keep to '-', '.', '/'
// and the digits that follow them in ASCII.
constexpr char kTimeFirstChar = '-';
constexpr int kTimeLabelZ = 20;
constexpr float kBackX = 75.f;
constexpr int kBackZ = 1;

constexpr char kBarImage[] = "ProgressBar.png";
constexpr char kBarBackImage[] = "ProgressBar2.png";
constexpr int kRelayBarZ = 10;
// Ordered from nearly empty to full, as barColour uses the quarter of the bar as the index.
const engine::Color3B kBarColours[] = {{250, 31, 2}, {240, 180, 10}, {250, 248, 10}, {24, 236, 60}};
constexpr float kBarColourStep = 25.f;

constexpr char kRelayTipImage[] = "ts_bg_1.png";
constexpr char kRelayTipText[] = "bk_t_1112.png";
constexpr char kRelayTipName[] = "tipBg";
constexpr float kTipScale = 1.5f;
constexpr float kTipY = 0.75f;
constexpr float kTipSeconds = 3.f;
constexpr int kOverlayZ = 100;
constexpr char kRelayBonusText[] = "10-";
constexpr float kBonusScale = 1.5f;
constexpr float kBonusFlySeconds = 0.6f;
constexpr float kBonusGrowSeconds = 0.8f;
constexpr float kBonusEndScale = 1.2f;

constexpr char kTimeOutImage[] = "bk_t_1121.png";
constexpr char kTimeOutName[] = "timeOutSp";

constexpr char kTimeUpdateKey[] = "ClassicGameScene_time";
constexpr char kTimeOutKey[] = "ClassicGameScene_timeOut";

// Expects a format with exactly one floating-point value. Text beyond 31 characters is cut off,
// not written past the buffer.
std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

engine::Color3B barColour(float percentage) {
    // 60 percent gives 2.4 and so index 2. A full bar gives 4, one past the last colour, which the
    // clamp brings back to 3; it also catches values above 100.
    const int index = std::clamp(static_cast<int>(std::floor(percentage / kBarColourStep)), 0, 3);
    return kBarColours[index];
}

// Makes a bar across the whole top edge. Only the width is stretched, so half the unscaled height
// is enough to place it flush with the top. Returns null when the bar cannot be made, and the
// callers go on without one.
zoxUIProgressBar* createTopBar(const engine::Color3B& colour, float percentage) {
    zoxUIProgressBar* bar = zoxUIProgressBar::create(kBarImage, kBarBackImage);
    if (!bar) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    bar->setPercentage(percentage);
    bar->setProgressColor(colour);
    bar->setAnchorPoint(engine::Vec2::anchorMiddle());
    const engine::Size& size = bar->getContentSize();
    // The check avoids a division by zero for a bar without width.
    if (size.width > 0.f) bar->setScaleX(win.width / size.width);
    bar->setPosition(win.width / 2.f, win.height - size.height / 2.f);
    return bar;
}

}  // namespace

ClassicGameScene* ClassicGameScene::create(eGameMode mode) {
    return engine::createBy<ClassicGameScene>([&](ClassicGameScene* scene) {
        // The mode comes first because initView chooses the speed, the bar and the tip by it.
        // Unlike the candle scene, the view is built here and not on entering.
        scene->gameMode = mode;
        if (!scene->init()) return false;
        scene->initView();
        return true;
    });
}

ClassicGameScene::~ClassicGameScene() = default;

void ClassicGameScene::onEnter() {
    CSceneEx::onEnter();
}

void ClassicGameScene::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void ClassicGameScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    arcade_scene::addThemeBackground(this);

    blocksLayer = ClassicBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (blocksLayer) {
        blocksLayer->setGameOverCallback([this](BaseBlocksLayer* field) { onGameOver(field); });
        blocksLayer->setGameStartCallback([this](BaseBlocksLayer* field) { onGameStart(field); });
        blocksLayer->setGameProgressCallback([this](BaseBlocksLayer* field) { onGameProgress(field); });
        // Has to come before the field is added below, since the field builds its first rows by
        // mode when it enters.
        blocksLayer->setGameMode(gameMode);
    }
    const float speed = gameMode == GM_None || gameMode == GM_Hidden ? kHiddenSpeed
                        : gameMode == GM_Frozen                      ? kFrozenSpeed
                                                                     : kStepSpeed;
    // Shared through GameData and read by the field on every update. The continuous modes raise it
    // as they run, so each new scene has to set it back.
    GameData::getInstance()->setArcadeTilesSpeed(speed);
    if (blocksLayer) addChild(blocksLayer);

    plate_ = zox_CreateSprite(kPlateImage, false);
    plate_->setScale(kPlateScale);
    plate_->setPosition(win.width / 2.f, win.height * kPlateY);
    addChild(plate_, kPlateZ);
    timeLabel =
        engine::CharMapLabel::create("0", kTimeDigits, kTimeDigitWidth, kTimeDigitHeight, kTimeFirstChar);
    if (timeLabel) {
        timeLabel->setAnchorPoint(engine::Vec2::anchorMiddle());
        zox_ToNodeCenter(timeLabel, plate_);
        // As a child of the plate the label is scaled along with it and needs no scale of its own.
        plate_->addChild(timeLabel, kTimeLabelZ);
    }

    backButton = arcade_scene::createBackButton();
    if (backButton) {
        backButton->setPosition(kBackX, plate_->getPositionY());
        addChild(backButton, kBackZ);
    }

    // Classic starts with an empty bar that fills with tiles played; timed shares the bar but
    // starts full and runs down.
    if (gameMode == GM_JingDian || gameMode == GM_Timed) {
        progressBar = createTopBar(kBarColours[0], 0.f);
        if (progressBar) addChild(progressBar);
        if (gameMode == GM_Timed) {
            if (progressBar) progressBar->setPercentage(100.f);
            showTimeLeft(timedTimeLeft);
        }
    } else if (gameMode == GM_Relay) {
        progressBar = createTopBar(kBarColours[3], 100.f);
        if (progressBar) addChild(progressBar, kRelayBarZ);
        engine::Sprite* tip = zox_CreateSprite(kRelayTipImage, false);
        tip->setScale(kTipScale);
        tip->setPosition(win.width / 2.f, win.height * kTipY);
        tip->setName(kRelayTipName);
        addChild(tip, kOverlayZ);
        engine::Sprite* text = zox_CreateSprite(kRelayTipText, false);
        zox_ToNodeCenter(text, tip);
        tip->addChild(text);
        // The tip leaves after 3 seconds or at the start tap, whichever comes first.
        tip->runAction(
            engine::Sequence::create(engine::DelayTime::create(kTipSeconds), engine::RemoveSelf::create()));
    }
}

void ClassicGameScene::showTimeLeft(float timeLeft) {
    if (timeLabel) timeLabel->setString(formatted("%.1f-", static_cast<double>(timeLeft)));
}

void ClassicGameScene::onGameStart(BaseBlocksLayer*) {
    if (gameMode == GM_JingDian) {
        // Time before the start tap does not count, and the label's last shown value is reset
        // along with the clock.
        elapsedTime = 0.f;
        shownHundredths_ = 0;
        if (timeLabel) timeLabel->setString("0");
    } else if (gameMode == GM_Relay) {
        // Looked up by name and not kept as a pointer, because the tip may already have removed
        // itself.
        if (engine::Node* tip = getChildByName(kRelayTipName)) tip->removeFromParent();
        if (progressBar) progressBar->setPercentage(100.f);
        showTimeLeft(relayTimeLeft);
    } else if (gameMode == GM_Timed) {
        if (timeLabel) timeLabel->setString("0");
    }
    // Hidden, frozen and GM_None have no clock; there the label shows the number of tiles instead.
    if (gameMode == GM_JingDian || gameMode == GM_Relay || gameMode == GM_Timed) {
        schedule([this](float dt) { onClassicGameTimeUpdate(dt); }, kTimeUpdateKey);
    }
    if (backButton) backButton->setVisible(false);
}

void ClassicGameScene::onGameProgress(BaseBlocksLayer* field) {
    const int n = field ? field->getCurPlayedBlockCount() : 0;
    switch (gameMode) {
        case GM_JingDian:
            // Whole-number division, yet exact, as each of the 50 tiles is worth 2 percent: 7
            // tiles give 14.
            if (progressBar) progressBar->setPercentage(static_cast<float>(n * 100 / kClassicTiles));
            if (n >= kClassicTiles) {
                // The field is stopped before the result goes out, so no row can still be missed
                // during a finished run. The score is 0 because the time is the result here.
                if (blocksLayer) blocksLayer->stopGame();
                unschedule(kTimeUpdateKey);
                finish(0, elapsedTime, false);
            }
            break;
        case GM_Relay:
            // Counts tiles towards the next bonus only and starts over at 50, so tiles 50, 100 and
            // 150 each bring 10 seconds.
            relayTileCounter += 1.f;
            if (relayTileCounter >= kRelayBonusTiles) {
                relayTimeLeft += kRelayBonusSeconds;
                showTimeLeft(relayTimeLeft);
                relayTileCounter = 0.f;
                const engine::Size win = engine::Director::getInstance()->getWinSize();
                engine::CharMapLabel* bonus = engine::CharMapLabel::create(
                    kRelayBonusText, kTimeDigits, kTimeDigitWidth, kTimeDigitHeight, kTimeFirstChar);
                if (bonus) {
                    bonus->setPosition(win.width / 2.f, win.height / 2.f);
                    bonus->setAnchorPoint(engine::Vec2::anchorMiddle());
                    bonus->setScale(kBonusScale);
                    addChild(bonus, kOverlayZ);
                    // Label and plate share the scene as parent, so the plate's position can be
                    // used as the target directly. The removal at 0.6 s comes before the 0.8 s
                    // scaling is done, so the label goes at a scale of about 1.275.
                    bonus->runAction(engine::Spawn::create(
                        engine::Sequence::create(
                            engine::MoveTo::create(kBonusFlySeconds, plate_->getPosition()),
                            engine::RemoveSelf::create()),
                        engine::ScaleTo::create(kBonusGrowSeconds, kBonusEndScale)));
                }
            }
            break;
        case GM_None:
        case GM_Hidden:
        case GM_Frozen:
            if (timeLabel) timeLabel->setString(std::to_string(n));
            // The count rises by one per tile, so testing for equality starts the fading exactly
            // once, at the fourth tile.
            if (gameMode == GM_Hidden && n == kHiddenFromTile && blocksLayer)
                blocksLayer->setIsHiddenStarted(true);
            break;
        default:
            break;
    }
}

// Counts down whichever clock is passed in by reference, redraws bar and label, and returns true
// once nothing is left. The time stops at 0, so a long frame cannot show a negative value. A relay
// bonus can lift it above fullTime: 14 of 10 seconds give 140 percent, which barColour still maps
// to the last colour.
bool ClassicGameScene::runDownTime(float& timeLeft, float fullTime, float dt) {
    timeLeft = std::max(0.f, timeLeft - dt);
    const float percentage = timeLeft * 100.f / fullTime;
    if (progressBar) {
        progressBar->setPercentage(percentage);
        progressBar->setProgressColor(barColour(percentage));
    }
    showTimeLeft(timeLeft);
    return timeLeft <= 0.f;
}

void ClassicGameScene::onClassicGameTimeUpdate(float dt) {
    // A wrong tap already ends the run; the clock must not end it a second time.
    if (blocksLayer && blocksLayer->getIsGameOver()) {
        unschedule(kTimeUpdateKey);
        return;
    }
    // Classic has no time limit: its clock only counts up, and the return keeps it out of the
    // time-out part below.
    if (gameMode == GM_JingDian) {
        elapsedTime += dt;
        const int hundredths = static_cast<int>(elapsedTime * 100.f);
        // The label gets a new string only when the hundredths change, which spares the work on
        // frames that come faster.
        if (hundredths != shownHundredths_) {
            shownHundredths_ = hundredths;
            if (timeLabel) timeLabel->setString(formatted("%.2f", static_cast<double>(elapsedTime)));
        }
        return;
    }
    const bool timeOut = gameMode == GM_Relay ? runDownTime(relayTimeLeft, kRelaySeconds, dt)
                                              : runDownTime(timedTimeLeft, kTimedSeconds, dt);
    if (!timeOut) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* timeOutSprite = zox_CreateSprite(kTimeOutImage, false);
    timeOutSprite->setScale(kTipScale);
    timeOutSprite->setPosition(win.width / 2.f, win.height / 2.f);
    timeOutSprite->setName(kTimeOutName);
    addChild(timeOutSprite, kOverlayZ);
    timeOutSprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kTipSeconds), engine::RemoveSelf::create()));
    // Stopping the field ends the scrolling and makes it refuse note taps, so the score stays as
    // it is until the report.
    if (blocksLayer) blocksLayer->stopGame();
    unschedule(kTimeUpdateKey);
    // The report waits a second so that the time-out image is seen first, and then takes the same
    // way as an end reported by the field.
    scheduleOnce([this](float) { onGameOver(blocksLayer); }, kReportDelay, kTimeOutKey);
}

// Reached from the field's callback and from the delayed time-out. In classic mode coming here
// means the 50 tiles were not reached, so the run counts as failed; the other modes report the
// tiles played, with time 0.
void ClassicGameScene::onGameOver(BaseBlocksLayer*) {
    unschedule(kTimeUpdateKey);
    if (gameMode == GM_JingDian) {
        finish(0, elapsedTime, true);
    } else {
        finish(blocksLayer ? blocksLayer->getCurPlayedBlockCount() : 0, 0.f, false);
    }
}

// Only the first call counts, as a run can meet more than one end, such as a field report during
// the second after a time-out.
void ClassicGameScene::finish(int score, float timeCost, bool failed) {
    if (finished_) return;
    finished_ = true;
    GameData::getInstance()->showChallengeGameOverFull(score, timeCost, failed);
}
