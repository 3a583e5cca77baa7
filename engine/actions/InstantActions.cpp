/*
 * Carries out actions that finish in one go: update ignores its progress argument and makes a
 * single change to the target, or calls a stored function. Without a target the node changes are
 * skipped. Both callback classes share one update and differ in execute.
 */
#include "engine/actions/InstantActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

Show* Show::create() {
    return detail::createAction<Show>();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return detail::createAction<Hide>();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return detail::createAction<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    return detail::createAction<Place>(position);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() {
    return detail::createAction<RemoveSelf>();
}
void RemoveSelf::update(float) {
    // Removing the node may release the action that is running, so this reference keeps it alive
    // until the method returns.
    RefPtr<RemoveSelf> keepAlive(this);
    if (target_) target_->removeFromParent();
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return detail::createAction<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
    // execute is virtual, so a CallFuncN run as an action reaches its own version from here.
    execute();
}

void CallFunc::execute() {
    RefPtr<CallFunc> keepAlive(this);  // the function may drop the last reference to us
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return detail::createAction<CallFuncN>(std::move(function));
}

void CallFuncN::execute() {
    RefPtr<CallFunc> keepAlive(this);
    // target_ is passed as it stands, so the function can receive null when execute is fired with
    // no target set.
    if (nodeFunction_) nodeFunction_(target_);
}

FlipX* FlipX::create(bool flipped) {
    return detail::createAction<FlipX>(flipped);
}
void FlipX::update(float) {
    // The cast gives null both for a missing target and for a node that is not a Sprite, so one
    // test covers both.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    return detail::createAction<FlipY>(flipped);
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flipped_);
}

}  // namespace engine
