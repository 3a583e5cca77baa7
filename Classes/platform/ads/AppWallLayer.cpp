/*
 * Covers the screen with a mask and a close button, swallows touches, and ties the native banner
 * to the layer's time on the stage. onEnter builds the pieces, shows the banner and registers the
 * touch listener; onExit undoes the last two but leaves the child nodes for a later re-entry.
 */
#include "platform/ads/AppWallLayer.h"

#include "MySprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/ads/NativeAdsDelegate.h"

AppWallLayer* AppWallLayer::create() {
    return engine::createInstance<AppWallLayer>();
}

void AppWallLayer::onEnter() {
    engine::Layer::onEnter();
    initView();
    NativeAdsDelegate::getInstance()->setVerticalGravity(1);
    NativeAdsDelegate::getInstance()->showNativeBanner(true);
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and together with the swallow flag this keeps it from
    // listeners further down.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void AppWallLayer::onExit() {
    if (touchListener) {
        // The listener is dropped here because onEnter makes a new one each time; keeping it
        // registered would leave two after a re-entry.
        getEventDispatcher()->removeEventListener(touchListener.get());
        touchListener.reset();
    }
    NativeAdsDelegate::getInstance()->hideNativeBanner();
    engine::Layer::onExit();
}

void AppWallLayer::initView() {
    // A layer that re-enters (its scene came back to the top) keeps the pieces it built.
    if (getChildByName("appwall_close")) return;
    create_9scale_mask(this);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* close = MySprite::create(
        "dialog_cancel.png",
        [this](engine::Ref*) {
            // Removal may drop the last reference to the layer, and with it the button that owns
            // this callback. The extra reference keeps the layer alive until the callback has
            // finished.
            engine::RefPtr<AppWallLayer> keep(this);
            removeFromParent();
        },
        CLICK_EFFECT_SHRINK);
    if (!close) return;
    close->setName("appwall_close");
    close->setPosition(win.width * 0.9f, win.height * 0.9f);
    close->setTouchAreaSizeScale(2);
    addChild(close, 1);
}

// Returns null when the image cannot be loaded. With a null parent the mask is created but
// attached to nothing, which leaves that to the caller.
engine::NineSliceSprite* create_9scale_mask(engine::Node* parent) {
    auto* mask = engine::NineSliceSprite::create("mBgLayer.png", engine::Rect(2, 2, 2, 2));
    if (!mask) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mask->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mask->setContentSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    // 160 out of 255 is about 63 percent opaque, so the screen below stays visible.
    mask->setOpacity(160);
    if (parent) parent->addChild(mask, -1);
    return mask;
}
