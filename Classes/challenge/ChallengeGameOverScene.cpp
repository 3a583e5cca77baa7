/*
 * Settles a finished challenge and shows its result. createWithResult only stores the run's
 * figures; the work happens in onEnter, which calls settleAndShow to clean the figures, save the
 * best, work out and pay the gold, and build the panel and buttons. Level-up and rating dialogs
 * follow on a delay, and a video can add more gold. goldReward sums up what this scene has paid.
 * The buttons below the panel leave through FullAdsHandler, which is handed the scene change to
 * run. onExit clears the callbacks that point here and writes a new world record into the
 * challenge.
 */
#include "challenge/ChallengeGameOverScene.h"
#include "OverlayNames.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "CStrinCfg.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LogTags.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/zoxFunctions.h"
#include "home/LevelUpDialog.h"
#include "home/SongSelectScene.h"
#include "home/TopLayer.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "platform/web/CWorldBestRecordManager.h"
#include "song/SongManager.h"

namespace {

// Window layout, as fractions of the window.
constexpr float kCentreX = 0.5f;
constexpr float kUpperParticlesY = 0.8f;
constexpr float kLowerParticlesY = 0.5f;
constexpr float kPanelTopY = 0.94f;
// A lower top edge for the panel on a notched device; in a window 1000 high it sits at 890 instead
// of 940.
constexpr float kNotchedPanelTopY = 0.89f;
constexpr float kButtonRowY = 0.186f;
constexpr float kHomeButtonX = 0.22f;
constexpr float kReplayButtonX = 0.5f;
constexpr float kThirdButtonX = 0.78f;
constexpr int kTopLayerZOrder = 1;
// Panel layout, as fractions of the panel.
constexpr float kNameY = 0.867f;
constexpr float kFailMarkY = 0.683f;
constexpr float kResultY = 0.62f;
// A shift in points, unlike the fractions around it.
constexpr float kTimeShiftX = 10.f;
constexpr float kBestY = 0.37f;
constexpr float kCaptionY = 0.16f;
constexpr float kFigureY = 0.08f;
constexpr float kBeatenX = 0.27f;
constexpr float kWorldX = 0.73f;
constexpr float kFigureScale = 0.8f;
// The sizes from here on are font sizes, and kVideoGap is the distance in points between the panel
// and the video button.
constexpr float kNameSize = 38.f;
constexpr float kBestSize = 29.f;
constexpr float kBeatenCaptionSize = 28.f;
constexpr float kWorldCaptionSize = 29.f;
constexpr float kVideoGap = 20.f;
// The video button's shine and pulse.
constexpr float kStencilThreshold = 0.05f;
// One round of the shine lasts 0.5 + 0.01 + 0.01 + 0.6 + 0.01 + 1.87 = 3 seconds, and one of the
// pulse 1.3 + 6 * 0.1 + 1.1 = 3 seconds. The equal sums keep the two loops in step, with the pulse
// starting shortly after the sweep ends at 1.12. A change to one sum needs the same change to the
// other.
constexpr float kShineWait = 0.5f;
constexpr float kShineSnap = 0.01f;
constexpr float kShineSweep = 0.6f;
constexpr float kShineRest = 1.87f;
constexpr float kPulseWait = 1.3f;
constexpr float kPulseStep = 0.1f;
constexpr float kPulseRest = 1.1f;
// The images are numbered from 1, so this is also the highest number put into kVideoImageFormat.
constexpr int kVideoImages = 3;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBeatenBlue{81, 127, 182};
const engine::Color3B kWorldBlue{80, 127, 182};
const engine::Color3B kFigureGreen{64, 201, 124};

constexpr char kBackground[] = "img/home_bg.jpg";
constexpr char kParticles[] = "particle/home_bg_1.plist";
constexpr char kFailPanel[] = "gameovesb.png";
constexpr char kWinPanel[] = "gameovecg.png";
constexpr char kFailMark[] = "challenge_fail.png";
constexpr char kTimeDigits[] = "img/number/over_classic_mode_score.png";
constexpr char kScoreDigits[] = "img/number/over_score.png";
constexpr int kBigDigitWidth = 80;
constexpr int kBigDigitHeight = 139;
constexpr char kSmallDigits[] = "img/number/home_num.png";
constexpr int kSmallDigitWidth = 31;
constexpr int kSmallDigitHeight = 55;
constexpr char kVideoImageFormat[] = "50ad%d.png";
constexpr char kShine[] = "50guang.png";
constexpr char kBestKey[] = "over_best_record";
constexpr char kBeatenKey[] = "over_beat_others";
constexpr char kWorldKey[] = "over_world_record";
// Language types whose names the catalogue carries besides English.
constexpr int kSimplifiedChinese = 1;
constexpr int kTraditionalChinese = 21;

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Longer text is cut to 63 characters, never written past the buffer. The arguments must fit
    // the pattern, since the compiler sees no literal here to check them against.
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// A missing particle file costs only the decoration: it is logged and the scene goes on.
void addParticles(engine::Node* parent, const engine::Vec2& position) {
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(kParticles)) {
        particles->setPosition(position);
        parent->addChild(particles);
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "ChallengeGameOverScene: no particles %s", kParticles);
    }
}

// Centres the text on the position, in the font of the current language. Returns null, with
// nothing added, when the label cannot be made.
engine::Label* addText(engine::Node* parent, const std::string& text, float size,
                       const engine::Color3B& colour, const engine::Vec2& position) {
    using namespace engine;
    Label* label = Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), size,
                                        Size(), TextHAlignment::Center, TextVAlignment::Center);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// The image is a strip of equal cells for consecutive characters, and first names the character of
// its first cell. Null means the image could not be used, so callers that style the label check
// for it.
engine::CharMapLabel* addDigits(engine::Node* parent, const std::string& text, const char* image, int width,
                                int height, char first, const engine::Vec2& position) {
    engine::CharMapLabel* label = engine::CharMapLabel::create(text, image, width, height, first);
    if (!label) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "ChallengeGameOverScene: no digit image %s", image);
        return nullptr;
    }
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// The challenge must not be null. Language types other than the two Chinese ones get the English
// name.
std::string challengeName(const ChallengeModel* challenge) {
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
        case kSimplifiedChinese:
            return challenge->getNameCN();
        case kTraditionalChinese:
            return challenge->getNameTW();
        default:
            return challenge->getNameEN();
    }
}

}  // namespace

ChallengeGameOverScene::ChallengeGameOverScene() {
    // Runs as soon as the scene is built. onEnter asks the manager for the current challenge
    // later, so finishing must leave that challenge in place.
    ChallengesManager::getInstance()->finishChallengeGame();
}

ChallengeGameOverScene::~ChallengeGameOverScene() = default;

engine::Scene* ChallengeGameOverScene::createWithResult(const ChallengeResult& result) {
    ChallengeGameOverScene* scene = create();
    if (!scene) return nullptr;
    // The figures have to be in place before the scene is entered, because onEnter settles the run
    // from them.
    scene->setIsFail(result.isFail);
    scene->setScore(result.score);
    scene->setTimeCost(result.timeCost);
    scene->setFullAdsShow(result.fullAdsShown);
    return scene;
}

// Decides the third button: the modes listed here lead to the song list, the others to a random
// challenge.
bool ChallengeGameOverScene::hasMusicButton(eGameMode mode) {
    switch (mode) {
        case GM_Tavoro:
        case GM_Endless:
        case GM_JingDian:
        case GM_Relay:
        case GM_Candle:
        case GM_Timed:
        case GM_Lightning:
        case GM_Hidden:
        case GM_Swing:
            return true;
        default:
            return false;
    }
}

// Estimates the share of players beaten from the world record x, as a fraction from 0 to 0.9999. A
// missing record or result gives 0. The logarithms soften large gaps between the player and the
// record.
double ChallengeGameOverScene::beatRatio(bool timeMode, bool failed, int ms, int score, int x) {
    constexpr double kTop = 0.9999;
    if (timeMode) {
        if (failed || ms < 1 || x < 1) return 0.0;
        // Reaching the record gives the top value. Past this line ms is above x and so at least 2,
        // which keeps the divisor's logarithm above zero.
        if (x >= ms) return kTop;
        // A shorter time is better, so the record is on top: 1000 ms against a run of 10000 ms
        // gives (3/4)^3, about 0.42.
        return std::pow(std::log(static_cast<double>(x)) / std::log(static_cast<double>(ms)), 3);
    }
    if (x < 1 || score < 1) return 0.0;
    if (score >= x) return kTop;
    // A higher score is better, so the run is on top: 100 against a record of 1000 gives (2/3)^2,
    // about 0.44. As x is above score here, it is at least 2 and the divisor is not zero.
    return std::pow(std::log(static_cast<double>(score)) / std::log(static_cast<double>(x)), 2);
}

// False without a challenge, so callers need no null check of their own.
bool ChallengeGameOverScene::isTimeMode() const {
    return currentChallenge && currentChallenge->getChallengeMode() == GM_JingDian;
}

void ChallengeGameOverScene::onEnter() {
    GameData::getInstance()->setBannterAdsVisible(true);
    CSceneEx::onEnter();

    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    // Must come before settleAndShow and the button handlers, which all work on this pointer; it
    // may be null.
    currentChallenge = ChallengesManager::getInstance()->getCurrentChallenge();
    Sprite* background = zox_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, -1);
    addParticles(this, Vec2(kCentreX * win.width, kUpperParticlesY * win.height));
    addParticles(this, Vec2(kCentreX * win.width, kLowerParticlesY * win.height));

    // Comes before settleAndShow, where RateUsDialog::shouldShow is asked.
    RateData::getInstance()->playOneSongToday();
    if (currentChallenge) {
        settleAndShow(win);
    } else {
        // The panel, the buttons and the pay are left out in this case; the background and the top
        // layer still appear.
        log("ChallengeGameOverScene: no current challenge; nothing is settled");
    }

    // Built after the pay, so it shows the new total.
    topLayer = TopLayer::create();
    if (topLayer) {
        topLayer->setAnchorPoint(Vec2(0.5f, 1.f));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, kTopLayerZOrder);
    }
    SongManager::getInstance()->playEffect(kGameOverSound);
}

// Needs a current challenge. The order matters: figures are cleaned first, then rewarded and
// saved, and only then shown, so the panel reads the best after this run.
void ChallengeGameOverScene::settleAndShow(const engine::Size& win) {
    using namespace engine;
    ChallengesManager* challenges = ChallengesManager::getInstance();
    const bool timeMode = isTimeMode();
    const eGameMode mode = currentChallenge->getChallengeMode();
    const int id = currentChallenge->getID();

    // Corrupt values fall back to this challenge's own best. (The catalogue's lookup by mode
    // could give another challenge of the same mode.) The best of the time mode is in
    // milliseconds, the run's time in seconds.
    if (currentChallenge->getBestScore() > kMaxSaneValue) currentChallenge->setBestScore(0);
    // Read after the reset above, so a corrupt best becomes 0 here and is not passed on to the
    // run's own figures.
    const int best = currentChallenge->getBestScore();
    // In the time mode a best of 12340 ms becomes 12.34 seconds.
    if (timeCost > kMaxSaneValue)
        timeCost = timeMode ? static_cast<float>(best) / 1000.f : static_cast<float>(best);
    if (score > kMaxSaneValue) score = best;

    GameData* data = GameData::getInstance();
    // At most one dialog is scheduled. A level-up goes first, and the rating request is also
    // skipped when a full-screen ad was shown.
    if (data->addGamePlayed(id)) {
        scheduleOnce([this](float dt) { onLevelUp(dt); }, kDialogDelay, "level_up");
    } else if (!fullAdsShow && RateUsDialog::shouldShow()) {
        scheduleOnce([this](float dt) { onRateDialogShow(dt); }, kDialogDelay, "rate_dialog");
    }

    CWorldBestRecordManager* worldBest = CWorldBestRecordManager::getInstance();
    const std::string sn = CWorldBestRecordManager::kSerialName;
    // A failed time run is rewarded by its score; no best is saved and no record is sent, as there
    // is no finishing time.
    if (timeMode && isFail) {
        goldReward = challenges->getRewardedGolds(GM_JingDian, score, false);
    } else if (timeMode) {
        // Whole milliseconds, with any fraction cut off: 12.5 seconds become 12500. The reward,
        // the best, the record and the ratio use this value, while the panel prints timeCost.
        timeMs_ = static_cast<int>(timeCost * 1000.f);
        // The reward is worked out before saveBestScore, here and in the score branch, while the
        // earlier best still stands.
        goldReward = challenges->getRewardedGolds(GM_JingDian, timeMs_, true);
        challenges->saveBestScore(id, timeMs_, true);
        worldBest->setBestRecord(sn, worldBest->getSigningKey(), id, timeMs_);
    } else {
        // A failed run in a score mode comes through here too; there isFail changes only what the
        // panel shows.
        goldReward = challenges->getRewardedGolds(mode, score, true);
        challenges->saveBestScore(id, score, false);
        worldBest->setBestRecord(sn, worldBest->getSigningKey(), id, score);
    }
    const int world = currentChallenge->getWorldBestRecord();
    const double ratio = beatRatio(timeMode, isFail, timeMs_, score, world);

    panel = zox_CreateSprite(isFail ? kFailPanel : kWinPanel);
    // Anchored at the middle of its top edge, so its y position is the top. addVideoButton relies
    // on this to find the bottom edge.
    panel->setAnchorPoint(Vec2(0.5f, 1.f));
    const bool notched = CPlatformDelegate::getInstance()->isDeviceIPhoneX();
    panel->setPosition(kCentreX * win.width, (notched ? kNotchedPanelTopY : kPanelTopY) * win.height);
    addChild(panel);
    // The children below are placed by fractions of this size, not of the window.
    const Size p = panel->getContentSize();

    addText(panel, challengeName(currentChallenge), kNameSize, kWhite,
            Vec2(kCentreX * p.width, kNameY * p.height));
    if (isFail) {
        Sprite* mark = zox_CreateSprite(kFailMark);
        mark->setPosition(kCentreX * p.width, kFailMarkY * p.height);
        panel->addChild(mark);
    } else if (timeMode) {
        // In ASCII ".", "/" and the digits follow one another, so a strip starting at "." has a
        // cell for each character of "12.34/".
        addDigits(panel, format("%.2f/", static_cast<double>(timeCost)), kTimeDigits, kBigDigitWidth,
                  kBigDigitHeight, '.', Vec2(kCentreX * p.width + kTimeShiftX, kResultY * p.height));
    } else {
        addDigits(panel, format("%d", score), kScoreDigits, kBigDigitWidth, kBigDigitHeight, '0',
                  Vec2(kCentreX * p.width, kResultY * p.height));
    }
    // Read again, because saveBestScore may have changed it since the top of the method. In the
    // time mode 12340 is shown as 12.34 with a closing quote mark.
    const int bestNow = currentChallenge->getBestScore();
    const std::string bestText = timeMode ? format("%.2f\"", bestNow / 1000.0) : format("%d", bestNow);
    addText(panel, getLocalString(kBestKey) + bestText, kBestSize, kWhite,
            Vec2(kCentreX * p.width, kBestY * p.height));

    addText(panel, getLocalString(kBeatenKey), kBeatenCaptionSize, kBeatenBlue,
            Vec2(kBeatenX * p.width, kCaptionY * p.height));
    // A ratio of 0.4219 is written as "42.19-". The small strip starts at "-", which comes just
    // before "." and "/" in ASCII, so it serves this text and the record's "/" below.
    if (CharMapLabel* beaten =
            addDigits(panel, format("%.2f-", ratio * 100.0), kSmallDigits, kSmallDigitWidth,
                      kSmallDigitHeight, '-', Vec2(kBeatenX * p.width, kFigureY * p.height))) {
        beaten->setColor(kFigureGreen);
        beaten->setScale(kFigureScale);
    }
    addText(panel, getLocalString(kWorldKey), kWorldCaptionSize, kWorldBlue,
            Vec2(kWorldX * p.width, kCaptionY * p.height));
    const std::string worldText = timeMode ? format("%.2f/", world / 1000.0) : format("%d", world);
    if (CharMapLabel* record = addDigits(panel, worldText, kSmallDigits, kSmallDigitWidth, kSmallDigitHeight,
                                         '-', Vec2(kWorldX * p.width, kFigureY * p.height))) {
        record->setColor(kFigureGreen);
        record->setScale(kFigureScale);
    }

    // Needs the panel in place, since the button takes its position from it.
    addVideoButton();
    addButtons(win);
    // The total is read only now and raised by the reward. The level-up bonus is not part of it;
    // onLevelUp pays that later by itself.
    data->setGoldNum(data->getGoldNum() + goldReward);
}

void ChallengeGameOverScene::addVideoButton() {
    using namespace engine;
    // Picks one of the images 1 to 3. The same image serves as the stencil below, so the shine
    // keeps to the button's own outline.
    const std::string image = format(kVideoImageFormat, Random::randomInt(1, kVideoImages));
    videoButton = zox_CreateMySprite(
        image, [this](Ref* sender) { onVideoAdsClick(sender); }, CLICK_EFFECT_GRAY);
    if (!videoButton) return;
    videoButton->setName(kVideoButtonName);
    // One click uses the button up; the second callback in onVideoAdsClick resets the count so it
    // can be tried again.
    videoButton->setIsOnlyOnceClick(true);
    const Size b = videoButton->getContentSize();
    // The centre lies below the panel by half the button plus the gap. With the panel's top at
    // 940, a panel 600 high and a button 100 high, y is 940 - 600 - 50 - 20 = 270.
    videoButton->setPosition(panel->getPosition().x, panel->getPosition().y - panel->getContentSize().height -
                                                         b.height / 2 - kVideoGap);
    addChild(videoButton);

    Sprite* stencil = zox_CreateSprite(image);
    stencil->setPosition(b.width / 2, b.height / 2);
    if (ClippingNode* clip = ClippingNode::create(stencil)) {
        // Only stencil pixels with an alpha above this value let the shine through, so the image's
        // transparent border stays dark.
        clip->setAlphaThreshold(kStencilThreshold);
        videoButton->addChild(clip);
        Sprite* shine = zox_CreateSprite(kShine);
        const Vec2 start(0, b.height / 2);
        shine->setPosition(start);
        const float shineHeight = shine->getContentSize().height;
        // Fits the shine to the button's height; the check avoids a division by zero for an image
        // without height.
        if (shineHeight > 0) shine->setScale(b.height / shineHeight);
        shine->setOpacity(0);
        // Far enough right for the shine to clear the button before it fades out.
        const float end = b.width + shine->getContentSize().width;
        clip->addChild(shine);
        // The shine is invisible when a round starts, so the jump back from the right end to the
        // start is not seen. It fades in only after that.
        shine->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(kShineWait), MoveTo::create(kShineSnap, start),
                             FadeIn::create(kShineSnap), MoveTo::create(kShineSweep, Vec2(end, b.height / 2)),
                             FadeOut::create(kShineSnap), DelayTime::create(kShineRest))));
    }
    // Each round ends at scale 1, so the repeats join without a jump. The shine is a child of the
    // button and scales with it.
    videoButton->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kPulseWait), ScaleTo::create(kPulseStep, 1.05f),
                         ScaleTo::create(kPulseStep, 1.f), ScaleTo::create(kPulseStep, 0.95f),
                         ScaleTo::create(kPulseStep, 1.f), ScaleTo::create(kPulseStep, 1.05f),
                         ScaleTo::create(kPulseStep, 1.f), DelayTime::create(kPulseRest))));
}

void ChallengeGameOverScene::addButtons(const engine::Size& win) {
    using namespace engine;
    const bool music = hasMusicButton(currentChallenge->getChallengeMode());
    // Each image name also becomes the node's name, so changing one changes the other.
    const struct {
        const char* image;
        float x;
        void (ChallengeGameOverScene::*onClick)(Ref*);
    } buttons[] = {
        {kHomeButtonName, kHomeButtonX, &ChallengeGameOverScene::onHomeClick},
        {kReplayButtonName, kReplayButtonX, &ChallengeGameOverScene::onReplayClick},
        {music ? kMusicButtonName : kRandomButtonName, kThirdButtonX,
         music ? &ChallengeGameOverScene::onMusicClick : &ChallengeGameOverScene::onRandomClick},
    };
    for (const auto& b : buttons) {
        // The lambda outlives this loop and the table, so it captures a copy of the member
        // pointer.
        auto onClick = b.onClick;
        MySprite* button = zox_CreateMySprite(
            b.image, [this, onClick](Ref* sender) { (this->*onClick)(sender); }, CLICK_EFFECT_GRAY);
        if (!button) continue;
        button->setName(b.image);
        button->setPosition(b.x * win.width, kButtonRowY * win.height);
        // Stops a second tap from asking for another scene change while the first is under way.
        button->setIsOnlyOnceClick(true);
        addChild(button);
    }
}

void ChallengeGameOverScene::onExit() {
    // The video callbacks capture this scene, so they are cleared before it can go away.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    if (currentChallenge) {
        const int world = currentChallenge->getWorldBestRecord();
        if (!isTimeMode()) {
            // Puts the new record into the challenge at hand, so a later look at it shows this
            // run. The panel was built from the value before this step.
            if (score > world) currentChallenge->setWorldBestRecord(score);
        } else if (!isFail && timeMs_ < world) {
            // A world record of 0 (none known) stays 0.
            currentChallenge->setWorldBestRecord(timeMs_);
        }
    }
    // The delayed dialogs are timers that capture this scene; none may fire after the exit.
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

// Empty, so a key release does nothing through this override; the back key has its own handler
// below.
void ChallengeGameOverScene::onKeyReleased(engine::KeyCode, engine::Event*) {}

void ChallengeGameOverScene::onkeyBack() {
    SongManager::getInstance()->playClickEffect();
    // Pops at once, without going through FullAdsHandler as the home button does.
    engine::Director::getInstance()->popScene();
}

void ChallengeGameOverScene::onLevelUp(float) {
    // When the scene is not active at this moment, neither the bonus is paid nor the dialog shown.
    if (!getIsActive()) return;
    GameData* data = GameData::getInstance();
    const int bonus = data->getLevelUpRewardGolds();
    data->setGoldNum(data->getGoldNum() + bonus);
    goldReward += bonus;
    if (auto* dialog = LevelUpDialog::create()) addChild(dialog, kDialogZOrder);
    // The top layer was built with the total before the bonus, so it has to be refreshed. The
    // bonus stands even if the dialog could not be made.
    if (topLayer) topLayer->updateView();
}

void ChallengeGameOverScene::onRateDialogShow(float) {
    // The dialog goes onto whichever scene is running, and its callback captures nothing of this
    // one.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    RateUsDialog* dialog = RateUsDialog::create();
    if (!dialog) return;
    dialog->setConfirmCallback([](engine::Ref*) { CPlatformDelegate::getInstance()->doRate(); });
    running->addChild(dialog, overlay::kRewardDialogZOrder);
}

void ChallengeGameOverScene::onVideoAdsClick(engine::Ref*) {
    // The first callback pays the gold and the second makes the button usable again. Both use this
    // scene, which is why onExit clears them.
    VideoAdsHandler::getInstance()->showVideo(
        [this](engine::Ref*) {
            SongManager::getInstance()->playEffect(kBonusSound);
            GameData* data = GameData::getInstance();
            data->setGoldNum(data->getGoldNum() + kVideoGold);
            if (videoButton) {
                videoButton->removeFromParent();
                // The pointer is cleared along with the button, because the second callback tests
                // it before use.
                videoButton = nullptr;
            }
            goldReward += kVideoGold;
            if (topLayer) {
                topLayer->addGoldAni(kVideoGold);
                topLayer->updateView();
            }
        },
        [this](engine::Ref*) {
            if (videoButton) videoButton->setCallbackActiveTimes(0);
        },
        "");
}

void ChallengeGameOverScene::onHomeClick(engine::Ref*) {
    SongManager::getInstance()->playClickEffect();
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void ChallengeGameOverScene::onReplayClick(engine::Ref*) {
    // Copied out so that the lambda does not need this scene, which may be gone once popScene has
    // run.
    ChallengeModel* challenge = currentChallenge;
    FullAdsHandler::getInstance()->onPopScene([challenge] {
        if (!challenge) return;
        // Popped first, so the new game starts on top of the scene below rather than on this
        // result. Without a challenge nothing happens and the result stays.
        engine::Director::getInstance()->popScene();
        ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
    });
}

void ChallengeGameOverScene::onMusicClick(engine::Ref*) {
    FullAdsHandler::getInstance()->onPopScene([] {
        // Built before anything is popped: if it fails, the player stays on this result screen.
        auto* list = engine::createBy<SongSelectScene>([](SongSelectScene* scene) { return scene->init(); });
        if (!list) {
            engine::logAt(engine::LogLevel::Error, logtag::kChallenges,
                          "ChallengeGameOverScene: the song list could not be built");
            return;
        }
        list->setIsOpenFromHome(false);
        engine::Director* director = engine::Director::getInstance();
        // Pop, then push, puts the list in this scene's place, so leaving the list does not lead
        // back here.
        director->popScene();
        director->pushScene(list);
    });
}

void ChallengeGameOverScene::onRandomClick(engine::Ref*) {
    // Only the fact that a challenge exists is captured, so the lambda touches nothing of the
    // scene it pops.
    const bool hasChallenge = currentChallenge != nullptr;
    FullAdsHandler::getInstance()->onPopScene([hasChallenge] {
        if (!hasChallenge) return;
        CPlatformDelegate::getInstance()->doEventByName(kRandomEvent);
        engine::Director::getInstance()->popScene();
        ChallengesManager::getInstance()->startChallengeGameRandomly();
    });
}
