/*
 * Builds a dimming, touch-swallowing layer that either spins an image until a timeout or simply
 * blocks. The mode and the timeout are read when the layer enters the stage, so both have to be
 * set before it is added to a running scene. From then on the tick drives the spinner and the
 * countdown, and the last tick runs the callback and removes the layer.
 */
#include "platform/ProgressTouchDialog.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kTickKey = "ProgressTouchDialog::tick";
// At 0.1 s per tick this covers about 100 s, so timeoutSeconds has to stay below that for the
// timeout to be reached.
constexpr unsigned int kTickRepeats = 1000;
}  // namespace

ProgressTouchDialog* ProgressTouchDialog::create() {
    auto* dialog = new (std::nothrow) ProgressTouchDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

ProgressTouchDialog::~ProgressTouchDialog() {
    removeListener();
}

bool ProgressTouchDialog::init() {
    if (!Layer::init()) return false;
    initView();
    initListener();
    return true;
}

void ProgressTouchDialog::initView() {
    // Alpha 100 of 255 gives black at about 39 percent, so the scene stays visible beneath.
    if (auto* bg = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100))) addChild(bg, 0, "bg");
    spinner = engine::Sprite::create(kSpinnerImage);
    if (spinner) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        spinner->setPosition(win.width / 2, win.height / 2);
        addChild(spinner);
    }
}

void ProgressTouchDialog::initListener() {
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

// Gives up the reference taken in initListener and clears the pointer, so the destructor can call
// it again after an earlier removal.
void ProgressTouchDialog::removeListener() {
    if (!touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
}

void ProgressTouchDialog::onEnter() {
    Layer::onEnter();
    if (mBanLayer) {
        if (spinner) spinner->setOpacity(0);
        return;
    }
    // Restarted on each entry, so a layer that is put back gets its full time again.
    remainingSeconds = static_cast<float>(timeoutSeconds);
    schedule([this](float dt) { tick(dt); }, kTickSeconds, kTickRepeats, 0.f, kTickKey);
}

void ProgressTouchDialog::onExit() {
    unschedule(kTickKey);
    stopAllActions();
    unscheduleAllCallbacks();
    Layer::onExit();
}

void ProgressTouchDialog::tick(float dt) {
    // At 20 degrees per 0.1 s tick, a full turn takes 18 ticks, or about 1.8 s.
    if (spinner) spinner->setRotation(spinner->getRotation() + kSpinDegrees);
    if (remainingSeconds <= 0.f) {
        unschedule(kTickKey);
        // Keeps the layer alive through the callback and the removal below, either of which may
        // drop the last other reference.
        engine::RefPtr<ProgressTouchDialog> self(this);
        // A copy, so the callback may call setTimeoutCallback without destroying the function
        // being run.
        auto callback = timeoutCallback;
        if (callback) callback(this);
        removeFromParent();
        return;
    }
    remainingSeconds -= dt;
}
