/*
 * Builds the puzzle's screen and links its parts: the board and the tray are direct children, and
 * the tray reaches the board through this layer. Points come in through addScore, which updates
 * the label and the saved best; a run ends through gameOver, which hands the score to the shared
 * result screen. State is set before the view is built, and leaving the scene stops the layer's
 * actions and drops the video ad callbacks.
 */
#include "LittleGames/TenTen/TenTenGameLayer.h"

#include <string>

#include "CStrinCfg.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/TenTen/GameBoard.h"
#include "LittleGames/TenTen/TouchBoard.h"
#include "LittleGames/Tools.h"
#include "MySprite.h"
#include "OverlayNames.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/CharMapLabel.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

constexpr const char* kBoardImage = "img/play/play_gamebord.png";
constexpr const char* kLightImage = "img/challenge/tenten/board_right_light.png";
constexpr float kLightSide = 647.f;
constexpr const char* kScoreDigits = "img/number/challenge_score_num_1.png";
constexpr int kScoreDigitWidth = 49;
constexpr int kScoreDigitHeight = 80;
constexpr const char* kBackImage = "2048/tuchu2048.png";
constexpr const char* kWarningImage = "img/bg_warning.png";
constexpr const char* kWarnSound = "audio/1010/warn.mp3";
constexpr float kWarningSeconds = 1.f;
// Fractions of the 720x1280 window.
constexpr float kBoardX = 0.5f;
constexpr float kBoardY = 0.51f;
constexpr float kTrayHeight = 0.2f;
constexpr float kScoreY = 0.85f;
constexpr float kBackX = 0.12f;
constexpr float kBackY = 0.85f;
constexpr int kBoardZOrder = 1;
constexpr int kTrayZOrder = overlay::kDialogZOrder;  // above the board, level with a screen's dialog
constexpr int kScoreZOrder = 10;
constexpr int kBackZOrder = 11;
constexpr int kWarningZOrder = overlay::kDialogZOrder;

}  // namespace

bool TenTenGameLayer::init() {
    if (!engine::Layer::init()) return false;
    initData();
    initView();
    return true;
}

void TenTenGameLayer::initData() {
    score = 0;
    isGameOver_ = false;
    // May be null, which addScore allows for: the run then counts points but saves no best.
    challenge = ChallengesManager::getInstance()->getCurrentChallenge();
}

void TenTenGameLayer::initView() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    gameBoard = GameBoard::create(kBoardImage);
    if (gameBoard) {
        setLightModule();
        gameBoard->setPosition(perVec2(kBoardX, kBoardY, nullptr));
        addChild(gameBoard, kBoardZOrder);
    }

    touchBoard = TouchBoard::create(engine::Size(window.width, kTrayHeight * window.height));
    if (touchBoard) {
        // Anchored at its bottom centre, so in a window 1280 high the tray stands on 0.05 * 1280 =
        // 64 and, being 0.2 * 1280 = 256 tall, reaches up to 320.
        touchBoard->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        touchBoard->setPosition(0.5f * window.width, kTrayRaise * window.height);
        // The tray must hang directly on this layer: it casts its parent to find the board, and a
        // wrapper node in between would make that cast fail.
        addChild(touchBoard, kTrayZOrder);
    }

    // Added after the board and the tray, but order 0 is the lowest used here, so the white ground
    // stays behind them.
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width, window.height), 0);

    scoreLabel = engine::CharMapLabel::create("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(0.5f * window.width, kScoreY * window.height);
        addChild(scoreLabel, kScoreZOrder);
    }

    MySprite* back = MySprite::create(
        kBackImage,
        [](engine::Ref*) {
            // The pop is handed over as the callback of the ad call, so the scene is left when
            // that callback runs and not in the tap handler itself.
            GameData::getInstance()->showInterstitialAdForcly(
                [] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_GRAY);
    if (back) {
        // A second tap while the interstitial closes would pop the scene below as well.
        back->setIsOnlyOnceClick(true);
        back->setPosition(perVec2(kBackX, kBackY, nullptr));
        addChild(back, kBackZOrder);
    }
}

// Swaps the frame of a board that already exists, so it has to follow GameBoard::create. If the
// light texture fails to load, the board keeps kBoardImage.
void TenTenGameLayer::setLightModule() {
    if (!gameBoard) return;
    engine::Texture2D* light = engine::TextureCache::getInstance().addImage(kLightImage);
    if (!light) return;
    auto* frame = engine::SpriteFrame::createWithTexture(light, engine::Rect(0, 0, kLightSide, kLightSide));
    if (frame) gameBoard->setSpriteFrame(frame);
}

void TenTenGameLayer::addScore(int points) {
    score += points;
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    // Strictly less, so equalling the best writes nothing. With a best of 100, a gain of 10 on 95
    // saves 105 at once, without waiting for the run to end.
    if (challenge && challenge->getBestScore() < score)
        ChallengesManager::getInstance()->saveBestScore(challenge->getID(), score, false);
}

void TenTenGameLayer::warnCannotPlace() {
    engine::Sprite* warning = engine::Sprite::create(kWarningImage);
    if (warning) {
        warning->setScale(GameConfig::getInstance()->getBgScale());
        warning->setPosition(perVec2(0.5f, 0.5f, nullptr));
        addChild(warning, kWarningZOrder);
        warning->runAction(engine::Sequence::create(engine::DelayTime::create(kWarningSeconds),
                                                    engine::RemoveSelf::create()));
    }
    // Outside the null check: a missing picture still leaves the player the sound.
    CMusicManager::getInstance()->playEffect(kWarnSound);
}

void TenTenGameLayer::gameOver() {
    if (isGameOver_) return;
    // Raised before the result screen is asked for, so further calls in the same run neither
    // replay the sound nor open the screen again; initData lowers it.
    isGameOver_ = true;
    CMusicManager::getInstance()->doPlayError();
    GameData::getInstance()->showChallengeGameOverFull(score, 0, false);
}

void TenTenGameLayer::onDelayGameOver(float) {
    GameData::getInstance()->showChallengeGameOverFull(score, 0, false);
}

void TenTenGameLayer::onEnter() {
    engine::Layer::onEnter();
}

void TenTenGameLayer::onExit() {
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    engine::Layer::onExit();
}
