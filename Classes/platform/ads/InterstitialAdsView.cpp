/*
 * Builds an ad popup from a model and reports its use to the platform side. create hands over the
 * model before init, which reads the picture's path from it and hangs both buttons on the picture.
 * onEnter and onExit add and remove the touch listener, so touches are blocked just while the view
 * is on the stage. show merely sends an event; adding the view to a scene is left to the caller.
 */
#include "platform/ads/InterstitialAdsView.h"

#include <new>

#include "MySprite.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "platform/CPlatformDelegate.h"

InterstitialAdsView* InterstitialAdsView::create(AdsViewModel* model) {
    return engine::createBy<InterstitialAdsView>([&](InterstitialAdsView* view) {
        // Must come before init: without a model init returns early with neither veil nor picture.
        view->setAdsView(model);
        return view->init();
    });
}

bool InterstitialAdsView::init() {
    if (!engine::Layer::init()) return false;
    if (!adsView) return true;
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 150)), -1);

    image = Sprite::create(adsView->getFullImg());
    if (!image) return true;
    image->setPosition(win.width / 2, win.height / 2);
    image->runAction(Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.0f)));
    addChild(image);

    const Size size = image->getContentSize();
    // Both buttons are children of the picture, so their positions are fractions of its size and
    // they grow and shrink with the 1.05 bounce.
    if (MySprite* close = MySprite::create(
            "img/ads/full/close.png", [this](Ref* s) { onClose(s); }, CLICK_EFFECT_SHRINK)) {
        close->setTouchAreaSizeScale(2);
        close->setPosition(size.width * 0.95f, size.height * 0.97f);
        image->addChild(close);
    }
    if (MySprite* open = MySprite::create(
            "img/ads/full/open.png", [this](Ref* s) { onOpen(s); }, CLICK_EFFECT_SHRINK)) {
        open->setTouchAreaSizeScale(2);
        open->setPosition(size.width * 0.5f, size.height * 0.23f);
        image->addChild(open);
    }
    return true;
}

void InterstitialAdsView::onEnter() {
    engine::Layer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and a claimed touch is what the swallowing listener
    // withholds from the layers below.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void InterstitialAdsView::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::stopActionsAndTimers(this);
    engine::Layer::onExit();
}

void InterstitialAdsView::show() {
    if (adsView) CPlatformDelegate::getInstance()->doEventByName(adsView->getFullEventShow());
}

void InterstitialAdsView::onOpen(engine::Ref*) {
    // Removal may drop the last reference to this view while its own handler is still running; the
    // extra reference keeps it alive until the return.
    engine::RefPtr<InterstitialAdsView> keep(this);
    if (adsView) {
        CPlatformDelegate::getInstance()->doEventByName(adsView->getFullEventOpen());
        CPlatformDelegate::getInstance()->doOpenStoreUrl(adsView->getAppId());
    }
    removeFromParent();
}

void InterstitialAdsView::onClose(engine::Ref*) {
    engine::RefPtr<InterstitialAdsView> keep(this);
    removeFromParent();
}
