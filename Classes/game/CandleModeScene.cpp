/*
 * Builds the candle challenge's view and keeps its count of misses. The tile field reports through
 * callbacks set in initView; a tap beside the tiles and a dropped row both spend from
 * leftMissTimes, and updateCandleProgress shows what is left as a shorter candle and a darker
 * veil. A dropped row that finds the counter empty makes the field play its end, and the field's
 * game-over callback then passes the played tile count to GameData.
 */
#include "game/CandleModeScene.h"

#include "CStrinCfg.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "game/ArcadeScenes.h"
#include "gui/zoxFunctions.h"
#include "song/SongManager.h"

namespace {

constexpr float kStartSpeed = 3.333f;

constexpr char kFlameImage[] = "candle/candlefire2.png";
constexpr float kFlameX = 232.5f;
constexpr float kCandleY = 0.92f;
constexpr float kCandleScale = 1.5f;
constexpr int kFlameZ = 3;
constexpr char kHolderImage[] = "candle/numBgCandle.png";
constexpr float kHolderX = 405.f;
constexpr char kCandleBarImage[] = "candle/numBgCandle2.png";
constexpr float kScoreY = 0.87f;
constexpr int kScoreZ = 1;
constexpr float kBackX = 75.f;
constexpr int kBackZ = 1;
constexpr int kMaskZ = 100;

constexpr char kTipImage[] = "item_bg.png";
const engine::Rect kTipInsets(20.f, 60.f, 133.f, 93.f);
const engine::Size kTipSize(458.f, 236.f);
constexpr int kTipZ = 100;
constexpr char kTipKey[] = "tips_candle_mode";
constexpr float kTipTextSize = 30.f;
// Narrower than the 458 wide panel, so wrapped text keeps 29 units free on either side.
constexpr float kTipTextWidth = 400.f;
constexpr float kTipTextY = 0.576f;
const engine::Color3B kTipColour(56, 145, 231);

constexpr char kDropSound[] = "audio/tileDrop.mp3";
constexpr char kDroppedImage[] = "candle/dropped.png";
constexpr float kDroppedY = 0.13f;
constexpr float kDroppedWait = 0.2f;
constexpr float kDroppedShrinkSeconds = 0.3f;
constexpr float kDroppedShrinkScale = 0.1f;
constexpr float kVeilLiftSeconds = 0.1f;

}  // namespace

CandleModeScene::~CandleModeScene() = default;

void CandleModeScene::onEnter() {
    CSceneEx::onEnter();
    // A scene that comes back on stage keeps the view it has.
    if (viewBuilt_) return;
    viewBuilt_ = true;
    initView();
}

void CandleModeScene::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void CandleModeScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    arcade_scene::addThemeBackground(this);

    blocksLayer = CandleModeBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (blocksLayer) {
        // The callbacks are set before addChild, so the field has its listeners by the time it
        // joins a scene that is already on stage. They capture the scene itself, which is also the
        // field's parent.
        blocksLayer->setGameMissingCallback(
            [this](BlockRow* row, int column) { onGameMissing(row, column); });
        blocksLayer->setGameStartCallback([this](BaseBlocksLayer* field) { onGameStart(field); });
        blocksLayer->setGameProgressCallback([this](BaseBlocksLayer* field) { onGameProgress(field); });
        blocksLayer->setOnTileDropCallback([this](BlockRow* row, int column) { onTimeDrop(row, column); });
        blocksLayer->setGameOverCallback([this](BaseBlocksLayer* field) { onGameOver(field); });
        addChild(blocksLayer);
    }
    // The speed lives in the shared GameData, where another mode may have left its own value, so
    // each new view sets it again.
    GameData::getInstance()->setArcadeTilesSpeed(kStartSpeed);

    engine::Sprite* flame = zox_CreateSprite(kFlameImage, false);
    flame->setPosition(kFlameX, win.height * kCandleY);
    flame->setScale(kCandleScale);
    addChild(flame, kFlameZ);
    engine::Sprite* holder = zox_CreateSprite(kHolderImage, false);
    holder->setPosition(kHolderX, flame->getPositionY());
    holder->setScale(kCandleScale);
    addChild(holder);
    candleBar = zoxUIProgressBar::create(kCandleBarImage, nullptr);
    if (candleBar) {
        candleBar->setAnchorPoint(engine::Vec2::anchorMiddle());
        candleBar->setPosition(holder->getPosition());
        candleBar->setScale(kCandleScale);
        addChild(candleBar);
    }

    scoreLabel = arcade_scene::createScoreLabel();
    if (scoreLabel) {
        scoreLabel->setPosition(win.width / 2.f, win.height * kScoreY);
        addChild(scoreLabel, kScoreZ);
    }

    backButton = arcade_scene::createBackButton();
    if (backButton) {
        backButton->setPosition(kBackX, holder->getPositionY());
        addChild(backButton, kBackZ);
    }

    darkMask = arcade_scene::createDarkMask();
    if (darkMask) addChild(darkMask, kMaskZ);
    // Has to follow the creation of both the bar and the veil, because it skips whichever is null.
    // With 30 of 30 left it sets the bar to 100 and the veil to opacity 0.
    updateCandleProgress();

    engine::SpriteFrame* frame = zox_GetSpriteFrame(kTipImage);
    tipPanel = frame ? engine::NineSliceSprite::createWithSpriteFrame(frame, kTipInsets) : nullptr;
    if (tipPanel) {
        tipPanel->setAnchorPoint(engine::Vec2::anchorMiddle());
        tipPanel->setPreferredSize(kTipSize);
        tipPanel->setPosition(win.width / 2.f, win.height / 2.f);
        addChild(tipPanel, kTipZ);
        engine::Label* text = engine::Label::createWithTTF(
            getLocalString(kTipKey), MultiLanguageManager::getInstance()->getLanguageFont(), kTipTextSize,
            engine::Size(kTipTextWidth, 0.f), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (text) {
            text->setColor(kTipColour);
            text->setAnchorPoint(engine::Vec2::anchorMiddle());
            // Measured inside the panel, not the window: 458 * 0.5 = 229 and 236 * 0.576 = about
            // 136, slightly above the panel's middle at 118.
            text->setPosition(kTipSize.width * 0.5f, kTipSize.height * kTipTextY);
            tipPanel->addChild(text);
        }
    }
}

// Draws one percentage twice, as the bar's fill and inverted as the veil's opacity. With 15 of 30
// misses left p is 50, so the bar is half full and the opacity 127. setLeftMissTimes changes only
// the number, so the picture follows only when this is called.
void CandleModeScene::updateCandleProgress() {
    const float p = static_cast<float>(leftMissTimes) * 100.f / static_cast<float>(kCandles);
    if (candleBar) candleBar->setPercentage(p);
    // The value fits a uint8_t as long as leftMissTimes stays within 0 to kCandles.
    if (darkMask) darkMask->setOpacity(static_cast<uint8_t>(static_cast<int>(255.f - 2.55f * p)));
}

// Hides the two nodes instead of removing them, so the pointers the scene keeps stay valid.
void CandleModeScene::onGameStart(BaseBlocksLayer*) {
    if (tipPanel) tipPanel->setVisible(false);
    if (backButton) backButton->setVisible(false);
}

void CandleModeScene::onGameProgress(BaseBlocksLayer* field) {
    if (field) arcade_scene::showScore(scoreLabel, field->getCurPlayedBlockCount());
}

// A tap beside the tiles costs one miss but cannot end the run: at zero it returns early, and the
// counter never goes negative here.
void CandleModeScene::onGameMissing(BlockRow*, int) {
    if (leftMissTimes < 1) return;
    leftMissTimes -= 1;
    updateCandleProgress();
}

// Decides what a dropped row costs. While a miss is left, the row is paid for and play goes on:
// with one left, this drop empties the counter and the next one ends the run.
void CandleModeScene::onTimeDrop(BlockRow* row, int column) {
    if (!row) return;
    if (leftMissTimes >= 1) {
        leftMissTimes -= 1;
        SongManager::getInstance()->playEffect(kDropSound);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        if (engine::Sprite* dropped = zox_CreateSprite(kDroppedImage, false)) {
            dropped->setPosition(
                (static_cast<float>(column) + 0.5f) * GameData::getInstance()->getBlockUnitWidth(),
                win.height * kDroppedY);
            addChild(dropped);
            dropped->runAction(
                engine::Sequence::create(engine::DelayTime::create(kDroppedWait),
                                         engine::ScaleTo::create(kDroppedShrinkSeconds, kDroppedShrinkScale),
                                         engine::RemoveSelf::create()));
        }
        // The last use of row on this path, since leaving its parent may release it.
        row->removeFromParent();
        updateCandleProgress();
        return;
    }
    SongManager::getInstance()->playErrorEffect();
    if (blocksLayer) blocksLayer->gameOverWithAni(row);
    // With the counter at zero the veil is opaque, so it has to lift for the field's end animation
    // to be seen.
    if (darkMask) darkMask->runAction(engine::FadeOut::create(kVeilLiftSeconds));
}

// finished_ lets only the first report through. The result is the tile count, so the time is
// passed as 0 and the failed flag as false.
void CandleModeScene::onGameOver(BaseBlocksLayer* field) {
    if (finished_) return;
    finished_ = true;
    GameData::getInstance()->showChallengeGameOverFull(field ? field->getCurPlayedBlockCount() : 0, 0, false);
}
