/*
 * Puts the lightning field on stage with its score, back button, dark mask and tip, and runs the
 * storm over it. initView builds the view on the first entry and hooks the field's callbacks to
 * this scene. The start report sets two timers, one for the tip and a later one for the storm,
 * which then loops on the mask. Score reports are shown and kept in score, and the game over
 * report cancels the waiting timers and hands that score to GameData for the result screen.
 */
#include "game/LightningModeScene.h"

#include "CStrinCfg.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "game/ArcadeScenes.h"
#include "song/SongManager.h"

namespace {

// In tile heights per second: with a unit height of 240, the rows start at 480 a second.
constexpr float kStartSpeed = 2.f;
constexpr float kScoreY = 0.93f;
constexpr int kScoreZ = 1;
constexpr float kBackX = 75.f;
constexpr int kBackZ = 1;
constexpr int kMaskZ = 10;
constexpr int kTipZ = 10;
constexpr char kTipKey[] = "lightning_tips";
constexpr float kTipTextSize = 45.f;
constexpr float kTipX = 0.5f;
constexpr float kTipY = 0.75f;
const engine::Color3B kTipColour(255, 0, 0);
constexpr float kTipWait = 1.f;
constexpr float kTipFadeSeconds = 1.f;
constexpr float kTipRise = 40.f;

constexpr float kStormDelay = 4.f;
// The tip appears at 1.5 s, waits 1 s and fades for 1 s, so it is gone at 3.5 s, half a second
// before the storm begins.
constexpr float kTipDelay = 1.5f;
constexpr float kDarkenSeconds = 1.f;
constexpr float kThunderWait = 0.3f;
constexpr char kThunderSound[] = "audio/thunder.mp3";
constexpr float kFlashSeconds = 0.5f;
constexpr int kFlashTimes = 5;
constexpr float kClearSeconds = 4.f;

constexpr char kStormKey[] = "LightningModeScene_storm";
constexpr char kTipKeyTimer[] = "LightningModeScene_tip";

}  // namespace

LightningModeScene::~LightningModeScene() = default;

void LightningModeScene::onEnter() {
    CSceneEx::onEnter();
    // The banner stays hidden while the storm plays.
    GameData::getInstance()->setBannterAdsVisible(false);
    // A scene that comes back on stage keeps the view it has.
    if (viewBuilt_) return;
    viewBuilt_ = true;
    initView();
}

void LightningModeScene::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void LightningModeScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    arcade_scene::addThemeBackground(this);

    blocksLayer = LightningModeBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (blocksLayer) {
        blocksLayer->setGameMissingCallback(
            [this](BlockRow* row, int column) { onGameMissing(row, column); });
        blocksLayer->setGameStartCallback([this](BaseBlocksLayer* field) { onGameStart(field); });
        blocksLayer->setGameOverCallback([this](BaseBlocksLayer* field) { onGameOver(field); });
        blocksLayer->setGameScoredCallback(
            [this](BaseBlocksLayer* field, int total) { onGameScoring(field, total); });
        addChild(blocksLayer);
    }
    GameData* data = GameData::getInstance();
    // The field raises this shared speed while it runs, so it is set back here, or a new run would
    // begin at the pace the last one reached. The move speed is the same value times the unit
    // height, as the field itself stores it on each step.
    data->setArcadeTilesSpeed(kStartSpeed);
    data->setBlockMoveSpeed(kStartSpeed * data->getBlockUnitHeight());

    scoreLabel = arcade_scene::createScoreLabel();
    if (scoreLabel) {
        scoreLabel->setPosition(win.width / 2.f, win.height * kScoreY);
        addChild(scoreLabel, kScoreZ);
    }

    backButton = arcade_scene::createBackButton();
    if (backButton) {
        backButton->setPosition(kBackX, win.height * kScoreY);
        addChild(backButton, kBackZ);
    }

    darkMask = arcade_scene::createDarkMask();
    // The mask lies above the score and the back button, so the storm darkens them too. The tip
    // shares its z order but is added later, which draws it over the mask.
    if (darkMask) addChild(darkMask, kMaskZ);

    tipLabel = engine::Label::createWithTTF(
        getLocalString(kTipKey), MultiLanguageManager::getInstance()->getLanguageFont(), kTipTextSize,
        engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (tipLabel) {
        tipLabel->setColor(kTipColour);
        tipLabel->setAnchorPoint(engine::Vec2::anchorMiddle());
        tipLabel->setPosition(win.width * kTipX, win.height * kTipY);
        tipLabel->setVisible(false);
        addChild(tipLabel, kTipZ);
    }
}

void LightningModeScene::onGameStart(BaseBlocksLayer*) {
    // Both timers carry a key so that onGameOver can cancel them by name.
    scheduleOnce([this](float dt) { showLightning(dt); }, kStormDelay, kStormKey);
    scheduleOnce([this](float dt) { showTipText(dt); }, kTipDelay, kTipKeyTimer);
    if (backButton) backButton->setVisible(false);
}

void LightningModeScene::showTipText(float) {
    if (!tipLabel) return;
    tipLabel->setVisible(true);
    tipLabel->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTipWait),
        engine::Spawn::create(engine::MoveBy::create(kTipFadeSeconds, engine::Vec2(0.f, kTipRise)),
                              engine::FadeOut::create(kTipFadeSeconds))));
}

void LightningModeScene::showLightning(float) {
    if (!darkMask) return;
    // Clears a loop that may still be running, since two of them would fight over the mask's
    // opacity and visibility.
    darkMask->stopAllActions();
    // One round takes 1 + 0.3 + 0.5 + 4 = 5.8 s. Counted from the start of the run, the thunder
    // sounds at 4 + 1.3 = 5.3 s, then at about 11.1 s. The blink follows the sound at once with
    // five flashes of 0.1 s, and the zero-length fade clears the mask in one step.
    darkMask->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(kDarkenSeconds), engine::DelayTime::create(kThunderWait),
        engine::CallFunc::create([] { SongManager::getInstance()->playEffect(kThunderSound); }),
        engine::Blink::create(kFlashSeconds, kFlashTimes), engine::FadeOut::create(0.f),
        engine::DelayTime::create(kClearSeconds))));
}

void LightningModeScene::onGameScoring(BaseBlocksLayer*, int total) {
    arcade_scene::showScore(scoreLabel, total);
    score = total;
}

void LightningModeScene::onGameOver(BaseBlocksLayer*) {
    // A run that ends within the first seconds must not have its tip or storm start afterwards.
    unschedule(kStormKey);
    unschedule(kTipKeyTimer);
    // A repeated report stops here, so the result screen is asked for once per scene.
    if (finished_) return;
    finished_ = true;
    GameData::getInstance()->showChallengeGameOverFull(score, 0, false);
}
