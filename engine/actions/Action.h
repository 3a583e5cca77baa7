#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node runs over time. The action manager calls `startWithTarget` when the action is
// run, then `step(dt)` once per frame (from the frame after), until `isDone`; then `stop`.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A copy that has not been started; null when the action cannot be copied.
    virtual Action* clone() const { return nullptr; }
    // The action that undoes this one; null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    // Called once the action finished or was stopped; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Time passed since the last step, in seconds.
    virtual void step(float dt);
    // `t` is the progress in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was run on, even when an inner action moves another one.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

// Runs over `duration` seconds and maps the time passed onto update(t) with t going 0 -> 1.
// Custom timed actions subclass this and override update(t) (and startWithTarget when they need
// the target's starting state). A zero duration completes at its first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    ActionInterval() = default;

    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Done in one step: `update(1)` is called once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    ActionInstant() = default;

    bool done_ = false;
};

}  // namespace engine
