/*
 * Plays an Animation as a timed action. init() turns the frames' delay units into start fractions,
 * and update() maps progress to a place within one loop, then to a frame, touching the sprite only
 * when the frame changes. startWithTarget() saves the sprite's frame if it is to be restored, and
 * stop() puts it back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return detail::createAction<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    starts_.clear();
    const float total = animation->getTotalDelayUnits();
    float units = 0.f;
    for (const auto& frame : animation->getFrames()) {
        // Delays of 1, 1 and 2 units give starts of 0, 0.25 and 0.5. With no units at all every
        // start is 0 and update() picks the last frame.
        starts_.push_back(total > 0.f ? units / total : 0.f);
        units += frame->getDelayUnits();
    }
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

Animate* Animate::clone() const {
    Animation* copy = animation_->clone();
    return copy ? create(copy) : nullptr;
}

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    const auto& forward = animation_->getFrames();
    for (auto it = forward.rbegin(); it != forward.rend(); ++it) frames.push_back(it->get());
    Animation* backwards = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    if (!backwards) return nullptr;
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update() sets a frame even if it is frame 0.
    shown_ = -1;
    original_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (animation_->getRestoreOriginalFrame()) original_ = sprite->getSpriteFrame();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Position inside the current loop; the very end shows the last frame, not the first again.
    float loops = float(std::max(1u, animation_->getLoops()));
    float inLoop = 1.f;
    if (t < 1.f) {
        // With 2 loops, t = 0.625 gives run 1.25 and inLoop 0.25, which is the second frame of a
        // 1, 1, 2 animation.
        float run = std::max(0.f, t) * loops;
        inLoop = run - std::floor(run);
    }
    int index = 0;
    for (size_t i = 0; i < starts_.size(); ++i) {
        if (starts_[i] <= inLoop) index = int(i);
    }
    if (inLoop >= 1.f) index = int(frames.size()) - 1;
    if (index != shown_) {
        sprite->setSpriteFrame(frames[size_t(index)]->getSpriteFrame());
        shown_ = index;
    }
}

void Animate::stop() {
    // Has to come before the base stop(), while target_ can still be used. Clearing original_
    // makes a second stop() restore nothing.
    if (original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    }
    original_.reset();
    ActionInterval::stop();
}

}  // namespace engine
