/*
 * Sets up a fully transparent touch-blocking layer and ties its countdown to the stage: onEnter
 * starts the tick that feeds countDown, and onExit stops it before the base class leaves.
 */
#include "platform/dialogs/FullTouchDialog.h"

#include "engine/scene/LayerColor.h"

FullTouchDialog* FullTouchDialog::create() {
    return engine::createInstance<FullTouchDialog>();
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

void FullTouchDialog::onEnter() {
    Layer::onEnter();
    scheduleTick([this](float dt) { countDown(dt); });
}

void FullTouchDialog::onExit() {
    unscheduleTick();
    Layer::onExit();
}
