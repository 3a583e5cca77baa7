#include "home/HomeScene.h"

#include "GameConfig.h"
#include "GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "home/TopLayer.h"

HomeScene::HomeScene() {
    initView();
}

void HomeScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, -1);
    }
    topLayer = TopLayer::create();
    if (topLayer) {
        topLayer->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, 1);
    }
    // The tab bar with its pages, the sign-in dialog and the record migration come with the
    // home page, challenge list and settings screens.
}

void HomeScene::onEnter() {
    GameData::getInstance()->setBannterAdsVisible(false);
    CSceneEx::onEnter();
    if (topLayer) topLayer->updateView();
}

void HomeScene::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void HomeScene::onGoldAdded(int gold, bool animated) {
    if (!topLayer) return;
    if (animated) {
        topLayer->addGoldAni(gold);
    } else {
        topLayer->updateView();
    }
}
