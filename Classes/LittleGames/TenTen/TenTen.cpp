#include "LittleGames/TenTen/TenTen.h"

#include "GameData.h"
#include "LittleGames/TenTen/TenTenGameLayer.h"
#include "engine/scene/NodeExit.h"
#include "platform/CPlatformDelegate.h"

void TenTen::onEnter() {
    CSceneEx::onEnter();
    CPlatformDelegate::getInstance()->setBannerIsAtTop(true);
    GameData::getInstance()->requestInterstitialAd();
    // Built on the first entry only: a scene that was covered comes back to the same run.
    if (!gameLayer_) initView();
}

void TenTen::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
    CPlatformDelegate::getInstance()->setBannerIsAtTop(false);
}

void TenTen::initView() {
    TenTenGameLayer* layer = TenTenGameLayer::create();
    if (!layer) return;
    addChild(layer);
    if (!gameLayer_) gameLayer_ = layer;
}
