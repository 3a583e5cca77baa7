/*
 * Builds the theme screen on entry: background image, particles, theme strip and a running preview
 * field. A choice on the strip comes back through onThemeSelect, which stores the type in
 * ThemeManager and then has the background and the field follow it. The banner goes to the top in
 * onEnter and back in onExit, so the two must stay paired.
 */
#include "home/ThemeSetScene.h"

#include <string>

#include "BackButton.h"
#include "GameConfig.h"
#include "GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrame.h"
#include "game/BlocksLayer.h"
#include "gui/zoxFunctions.h"
#include "home/ThemeSelectSlider.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"

namespace {

constexpr float kStripY = 0.1f;  // of the 1280 window height
constexpr float kStartDelay = 0.5f;
constexpr const char* kStartKey = "ThemeSetScene_start";

std::string backgroundFile() {
    return "img/game_bg_" + std::to_string(ThemeManager::getInstance()->getThemeBgIndex()) + ".jpg";
}

}  // namespace

void ThemeSetScene::onEnter() {
    CSceneEx::onEnter();
    CPlatformDelegate::getInstance()->setBannerIsAtTop(true);
    GameData::getInstance()->setBannterAdsVisible(true);
    SongManager::getInstance()->initChallenge();
    initView();
}

void ThemeSetScene::onExit() {
    CPlatformDelegate::getInstance()->setBannerIsAtTop(false);
    GameData::getInstance()->setBannterAdsVisible(false);
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void ThemeSetScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    ThemeManager* themes = ThemeManager::getInstance();

    background = zox_CreateSprite(backgroundFile());
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, -1);

    themes->setParticleSystemQuad(themes->getCurrentThemeType(), this);

    slider = ThemeSelectSlider::create();
    if (slider) {
        slider->setAnchorPoint(Vec2(0, 0));
        // The strip's lower edge sits at 0.1 of the height, which is 128 on a 1280-high window.
        slider->setPosition(0, kStripY * win.height);
        slider->setOnThemeSliderCallback([this](THEME_TYPE type) { onThemeSelect(type); });
        slider->setBgVisible(true);
        addChild(slider, 1);
    }

    blocksLayer = BlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height), 4, 4);
    if (blocksLayer) {
        blocksLayer->setGameMode(EGAME_MODE_PREVIEW);
        addChild(blocksLayer);
        // The timer belongs to this scene, so onExit drops it if the player leaves within the half
        // second.
        scheduleOnce([this](float dt) { onStart(dt); }, kStartDelay, kStartKey);
    }

    BackButton::addBackBar(this, [this](Ref* sender) { onBackCallback(sender); });
}

void ThemeSetScene::onThemeSelect(THEME_TYPE type) {
    ThemeManager* themes = ThemeManager::getInstance();
    themes->setParticleSystemQuad(type, this);
    // The type is stored before backgroundFile() runs, because the file name is built from
    // ThemeManager's state and not from type.
    themes->setCurrentThemeType(type);
    if (background) {
        engine::Sprite* fresh = zox_CreateSprite(backgroundFile());
        // Only the frame is taken from the new sprite; the one in the tree keeps its scale,
        // position and z order. If no frame loads, the old picture stays.
        if (fresh && fresh->getSpriteFrame()) background->setSpriteFrame(fresh->getSpriteFrame());
    }
    if (blocksLayer) blocksLayer->changeTheme();
    SongManager::getInstance()->playClickEffect();
}

void ThemeSetScene::onStart(float) {
    if (blocksLayer) blocksLayer->startGame(0);
}

void ThemeSetScene::onBackCallback(engine::Ref*) {
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}
