/*
 * Builds the shared pieces of a scene: a themed backdrop with particles, a back button, score
 * digits and a dark veil. The create functions hand back a node that is not yet in any scene, or
 * null when creation fails, so the caller tests it, places it and adds it. addThemeBackground
 * instead adds straight to the scene it is given. Nothing is kept between calls; showScore works
 * on a label such as createScoreLabel makes.
 */
#include "game/ArcadeScenes.h"

#include <algorithm>
#include <cstdio>

#include "GameConfig.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/ThemeManager.h"

namespace {

constexpr int kBackgroundZ = -1;
constexpr char kBackgroundImage[] = "img/game_bg_%d.jpg";
constexpr char kBackImage[] = "back_light.png";
constexpr float kBackTouchScale = 3.f;
constexpr char kScoreDigits[] = "img/number/game_score.png";
constexpr int kScoreDigitWidth = 54;
constexpr int kScoreDigitHeight = 68;
constexpr char kMaskImage[] = "block_white.png";
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.1f;

}  // namespace

namespace arcade_scene {

void addThemeBackground(engine::Node* scene) {
    ThemeManager* themes = ThemeManager::getInstance();
    char name[64];
    std::snprintf(name, sizeof name, kBackgroundImage, static_cast<int>(themes->getThemeBgIndex()));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create(name)) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(win.width / 2.f, win.height / 2.f);
        scene->addChild(background, kBackgroundZ);
    }
    // Runs even when the picture is missing, so the particles do not depend on the background
    // file.
    themes->setParticleSystemQuad(themes->getCurrentThemeType(), scene);
}

MySprite* createBackButton() {
    MySprite* button = MySprite::createWithSpriteFrameName(
        kBackImage,
        [](engine::Ref*) {
            // The pop is handed over as a callback, so the scene is left when the ads handler
            // calls it.
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (!button) return nullptr;
    button->setTouchAreaSizeScale(kBackTouchScale);
    button->setIsOnlyOnceClick(true);
    return button;
}

engine::CharMapLabel* createScoreLabel() {
    engine::CharMapLabel* label =
        engine::CharMapLabel::create("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (!label) return nullptr;
    label->setColor(engine::Color3B::white());
    label->setAnchorPoint(engine::Vec2::anchorMiddle());
    return label;
}

engine::Sprite* createDarkMask() {
    engine::Sprite* mask = zox_CreateSprite(kMaskImage, false);
    if (!mask) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = mask->getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        // The larger ratio covers both sides without distortion: a 720 by 1280 window over a 10 by
        // 10 image gives 72 and 128, and 128 is used. An empty size is left out because it would
        // be the divisor.
        mask->setScale(std::max(win.width / size.width, win.height / size.height));
    }
    mask->setColor(engine::Color3B::black());
    mask->setPosition(win.width / 2.f, win.height / 2.f);
    mask->setOpacity(0);
    return mask;
}

void showScore(engine::CharMapLabel* label, int value) {
    if (!label) return;
    label->setString(std::to_string(value));
    // Both steps scale to fixed values, 1.1 and then 1, so the label is back at normal size after
    // 0.2 s.
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                              engine::ScaleTo::create(kPulseSeconds, 1.f)));
}

}  // namespace arcade_scene
