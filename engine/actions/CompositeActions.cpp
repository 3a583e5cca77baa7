/*
 * Actions built from other actions, which they retain and drive through startWithTarget(),
 * update() or step(), and stop(). Sequence, Spawn and Repeat turn their own progress into progress
 * for each child, while RepeatForever and Speed pass frame time on through step(). A child may
 * remove the node and so stop its parent in the middle of a call; that is why the stepping methods
 * hold a reference to themselves and test target_ again before going on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Summed frame times drift; a step due within this much counts as reached.
constexpr double kTimeEpsilon = 1e-6;

std::vector<FiniteTimeAction*> present(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) kept.push_back(action);
    }
    return kept;
}

// Copies all or nothing: one failed copy gives an empty list. With reversed set, each action is
// reversed and the order is flipped too, so A, B becomes reversed B, reversed A.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions, bool reversed) {
    std::vector<FiniteTimeAction*> out;
    for (const auto& action : actions) {
        auto* copy = static_cast<FiniteTimeAction*>(reversed ? action->reverse() : action->clone());
        if (!copy) return {};
        out.push_back(copy);
    }
    if (reversed) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return detail::createAction<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    ends_.clear();
    double total = 0;
    for (FiniteTimeAction* action : present(actions)) {
        total += action->getDuration();
        actions_.emplace_back(action);
        // Durations of 1, 0 and 2 give ends of 1, 1 and 3. The sums are kept as double so that
        // long sequences lose little precision.
        ends_.push_back(total);
    }
    return initWithDuration(float(total));
}

Sequence* Sequence::clone() const {
    return createWithVector(clones(actions_, false));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = clones(actions_, true);
    // A shorter list means that a child could not be reversed. An empty sequence passes the test
    // and gives another empty one.
    if (reversed.size() != actions_.size()) return nullptr;
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child starts here. update() starts each one when its turn comes, after the children
    // before it have finished and left the node in its final state.
    current_ = 0;
    currentStarted_ = false;
}

// Finishes every child whose end has been reached, then updates the one in progress. With ends 1,
// 1 and 3, t = 0.5 is time 1.5: the first two children are completed in this call and the third
// gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    RefPtr<Sequence> keepAlive(this);  // a step may remove the node and with it this action
    const double now = double(t) * double(duration_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // The test on t completes all the remaining children at the end, whatever rounding did to
        // now. Each still gets its start, a final update(1) and a stop, even when one long frame
        // skips over it.
        if (t >= 1.f || now + kTimeEpsilon >= ends_[current_]) {
            action->update(1.f);
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        double local = action->getDuration() > 0 ? (now - begin) / action->getDuration() : 1.0;
        action->update(float(std::clamp(local, 0.0, 1.0)));
        break;
    }
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped in update() and later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// ---- Spawn ----

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return detail::createAction<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    float longest = 0.f;
    for (FiniteTimeAction* action : present(actions)) {
        longest = std::max(longest, action->getDuration());
        actions_.emplace_back(action);
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return createWithVector(clones(actions_, false));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = clones(actions_, true);
    if (reversed.size() != actions_.size()) return nullptr;
    return createWithVector(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared at each start, because a finished or stopped run leaves its flags set.
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

// Children shorter than the whole finish early. With durations 1 and 4, t = 0.5 is time 2: the
// first child is completed and the second gets 0.5.
void Spawn::update(float t) {
    RefPtr<Spawn> keepAlive(this);
    const double now = double(t) * double(duration_);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        double local = action->getDuration() > 0 ? now / action->getDuration() : 1.0;
        if (t >= 1.f || local + kTimeEpsilon >= 1.0) {
            // Set before the calls below, so that if they lead to Spawn::stop(), this child is not
            // stopped a second time from there.
            finished_[i] = true;
            action->update(1.f);
            action->stop();
        } else {
            action->update(float(std::max(0.0, local)));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return detail::createAction<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // Zero times gives zero length, and startWithTarget() then leaves the inner action unstarted.
    return initWithDuration(action->getDuration() * float(times));
}

Repeat* Repeat::clone() const {
    auto* inner = static_cast<FiniteTimeAction*>(inner_->clone());
    return inner ? create(inner, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    auto* inner = static_cast<FiniteTimeAction*>(inner_->reverse());
    return inner ? create(inner, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Completes every run that is due, then updates the current one. With 3 times, t = 0.5 gives runs
// = 1.5: the first run ends, the inner action restarts and gets 0.5. A jump straight to t = 1
// still plays each remaining run to its end.
void Repeat::update(float t) {
    RefPtr<Repeat> keepAlive(this);
    const double runs = double(t) * double(times_);
    while (target_ && completed_ < times_ && (t >= 1.f || runs + kTimeEpsilon >= double(completed_ + 1))) {
        inner_->update(1.f);
        inner_->stop();
        ++completed_;
        // Restarts only if another run is due, so after the last run the inner action stays
        // stopped.
        if (target_ && completed_ < times_) inner_->startWithTarget(target_);
    }
    if (target_ && completed_ < times_) {
        inner_->update(float(std::clamp(runs - double(completed_), 0.0, 1.0)));
    }
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    // Marks all runs as done, so a second stop() leaves the inner action alone.
    completed_ = times_;
    ActionInterval::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return detail::createAction<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // The duration is that of a single run; it does not end the action, since isDone() is always
    // false.
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const {
    auto* inner = static_cast<ActionInterval*>(inner_->clone());
    return inner ? create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    auto* inner = static_cast<ActionInterval*>(inner_->reverse());
    return inner ? create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> keepAlive(this);
    if (!target_) return;
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Time by which the run overshot its end, read before stop() and the restart can change the
    // elapsed time.
    double over = double(inner_->getElapsed()) - double(inner_->getDuration());
    inner_->stop();
    if (!target_) return;
    inner_->startWithTarget(target_);
    if (over > 0 && inner_->getDuration() > 0) {
        // Only the part within one run is passed on. For a run of 1 second, an overshoot of 2.25
        // steps the new run by 0.25; the two whole runs in between are not played.
        inner_->step(float(std::fmod(over, double(inner_->getDuration()))));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    return detail::createAction<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) return false;
    inner_ = action;
    speed_ = speed;
    return true;
}

Speed* Speed::clone() const {
    auto* inner = static_cast<ActionInterval*>(inner_->clone());
    return inner ? create(inner, speed_) : nullptr;
}

Speed* Speed::reverse() const {
    auto* inner = static_cast<ActionInterval*>(inner_->reverse());
    return inner ? create(inner, speed_) : nullptr;
}

// Calls Action's version, as Speed has no duration of its own: the inner action keeps the time and
// decides in isDone() when it is over.
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::step(float dt) {
    RefPtr<Speed> keepAlive(this);
    // speed_ is read at each step, so setSpeed() takes effect from the next one. At speed 2 a
    // frame of 0.1 counts as 0.2, and an inner action of 4 seconds ends after 2.
    if (target_) inner_->step(dt * speed_);
}

bool Speed::isDone() const {
    return inner_->isDone();
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
