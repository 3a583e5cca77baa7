/*
 * Turns frame deltas into progress. For a timed action, `step` adds to the elapsed time and passes
 * the resulting fraction to `update`, and `isDone` reads that same time. `startWithTarget` resets
 * this state, so an action can be run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
namespace {

// Summed frame deltas drift; an action due within this much is finished.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

bool ActionInterval::isDone() const {
    // The first-tick test keeps a zero-duration action from being done before its update(1).
    return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += std::max(0.f, dt);
    float t = 1.f;
    // With a duration of 2, 0.5 s elapsed gives 0.25. At the end, or with no duration, `t` stays
    // exactly 1.
    if (duration_ > 0.f && elapsed_ + kTimeEpsilon < duration_) {
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
