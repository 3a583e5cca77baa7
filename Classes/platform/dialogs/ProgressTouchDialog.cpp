/*
 * Builds a dimmed layer with a centred spinner and picks its mode on entering the stage. In
 * spinner mode a repeating tick both turns the picture and feeds the countdown; in blocker mode no
 * tick is started.
 */
#include "platform/dialogs/ProgressTouchDialog.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"

ProgressTouchDialog* ProgressTouchDialog::create() {
    return engine::createInstance<ProgressTouchDialog>();
}

bool ProgressTouchDialog::init() {
    if (!Layer::init()) return false;
    initView();
    initListener();
    return true;
}

void ProgressTouchDialog::initView() {
    if (auto* bg = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100))) addChild(bg, 0, "bg");
    spinner = engine::Sprite::create(kSpinnerImage);
    if (spinner) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        spinner->setPosition(win.width / 2, win.height / 2);
        addChild(spinner);
    }
}

void ProgressTouchDialog::onEnter() {
    Layer::onEnter();
    // Mode and timeout are read here, so they must be set before the dialog is added to a running
    // scene.
    if (mBanLayer) {
        if (spinner) spinner->setOpacity(0);
        return;
    }
    remainingSeconds = static_cast<float>(timeoutSeconds);
    scheduleTick([this](float dt) { tick(dt); });
}

void ProgressTouchDialog::onExit() {
    unscheduleTick();
    engine::stopActionsAndTimers(this);
    Layer::onExit();
}

void ProgressTouchDialog::tick(float dt) {
    // At 20 degrees a tick, 18 ticks make a full turn, about 1.8 s.
    if (spinner) spinner->setRotation(spinner->getRotation() + kSpinDegrees);
    countDown(dt);
}
