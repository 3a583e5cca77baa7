#pragma once

#include "engine/actions/InstantActions.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// One callback of a kit widget: an engine callback action held with one reference.
class zoxUIAction {
public:
    engine::CallFunc* get() const { return action_.get(); }
    // Retains the new action and releases the old one; the same action again changes nothing.
    void set(engine::CallFunc* action) {
        if (action_.get() != action) action_.reset(action);
    }
    explicit operator bool() const { return static_cast<bool>(action_); }

    // The action's target becomes the sender, then it runs at once. Nothing when unset.
    void fire(engine::Node* sender) const {
        engine::RefPtr<engine::CallFunc> action = action_;  // the action may replace itself
        if (!action) return;
        action->setTarget(sender);
        action->execute();
        action->setTarget(nullptr);  // the sender may not outlive the action
    }

    // Runs the action with whatever target it has.
    void execute() const {
        engine::RefPtr<engine::CallFunc> action = action_;
        if (action) action->execute();
    }

private:
    engine::RefPtr<engine::CallFunc> action_;
};
