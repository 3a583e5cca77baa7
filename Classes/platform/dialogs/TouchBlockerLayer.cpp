/*
 * Blocks touches beneath a layer and counts down to a callback. The listener and the scheduled
 * tick are set up separately; the destructor drops the listener, while countDown stops the tick
 * through its key.
 */
#include "platform/dialogs/TouchBlockerLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kTickKey = "TouchBlockerLayer::tick";
constexpr unsigned int kTickRepeats = 1000;
}  // namespace

TouchBlockerLayer::~TouchBlockerLayer() {
    removeListener();
}

void TouchBlockerLayer::initListener() {
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // Keeps the pointer valid for removeListener, which releases it and clears it so that a second
    // call does nothing.
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void TouchBlockerLayer::removeListener() {
    if (!touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
}

void TouchBlockerLayer::scheduleTick(std::function<void(float)> tick) {
    schedule(std::move(tick), kTickSeconds, kTickRepeats, 0.f, kTickKey);
}

void TouchBlockerLayer::unscheduleTick() {
    unschedule(kTickKey);
}

void TouchBlockerLayer::countDown(float dt) {
    if (remainingSeconds <= 0.f) {
        unscheduleTick();
        // Held while it runs: the callback may take the layer off the scene.
        engine::RefPtr<TouchBlockerLayer> self(this);
        // A copy, so a callback that calls setTimeoutCallback doesn't destroy the function being
        // run.
        auto callback = timeoutCallback;
        if (callback) callback(this);
        if (removeOnTimeout) removeFromParent();
        return;
    }
    remainingSeconds -= dt;
}
