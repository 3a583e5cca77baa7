/*
 * Builds an invisible layer that takes all touches and reports when its time is up. Creation
 * attaches the touch listener, entering the stage starts the tick, and leaving the stage stops it.
 * The listener lives until removeListener, which the destructor also calls.
 */
#include "platform/FullTouchDialog.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace {
constexpr const char* kTickKey = "FullTouchDialog::tick";
constexpr unsigned int kTickRepeats = 1000;
}  // namespace

// The result is autoreleased, so the caller has to add it to a parent or retain it.
FullTouchDialog* FullTouchDialog::create() {
    auto* dialog = new (std::nothrow) FullTouchDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

FullTouchDialog::~FullTouchDialog() {
    removeListener();
}

bool FullTouchDialog::init() {
    if (!Layer::init()) return false;
    initView();
    initListener();
    return true;
}

void FullTouchDialog::initView() {
    if (auto* bg = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0))) addChild(bg, 0, "bg");
}

void FullTouchDialog::initListener() {
    // The retain below is balanced by the release in removeListener; the null checks in both make
    // repeated calls harmless.
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    // Returning true claims the touch, which swallowing depends on.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void FullTouchDialog::removeListener() {
    if (!touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
}

void FullTouchDialog::onEnter() {
    Layer::onEnter();
    // The remaining time is not reset here, so a dialog taken off the stage and put back continues
    // its count.
    schedule([this](float dt) { tick(dt); }, kTickSeconds, kTickRepeats, 0.f, kTickKey);
}

void FullTouchDialog::onExit() {
    unschedule(kTickKey);
    Layer::onExit();
}

void FullTouchDialog::tick(float dt) {
    // Tested before subtracting, so the callback comes one tick after the time reaches zero, at
    // roughly 5.1 s.
    if (remainingSeconds <= 0.f) {
        unschedule(kTickKey);
        // Held while it runs: the callback may take the dialog off the scene.
        engine::RefPtr<FullTouchDialog> self(this);
        // Copied so that a callback which sets a new one does not destroy the function being run.
        auto callback = timeoutCallback;
        if (callback) callback(this);
        return;
    }
    remainingSeconds -= dt;
}
