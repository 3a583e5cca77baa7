#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. A target is retained while it runs actions.
// An action added during a frame first steps in the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once (startWithTarget) and retains it. `paused` applies
    // only when the target runs nothing yet. An action that already runs (on any node) is refused.
    void addAction(Action* action, Node* target, bool paused);

    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // See Scheduler::beginFrame.
    void beginFrame();
    void update(float dt);

    void reset();

private:
    struct Running;
    struct TargetEntry;

    TargetEntry* entryFor(const Node* target) const;
    void settle(TargetEntry* entry);
    void purge();

    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const Node*, TargetEntry*> index_;
    uint64_t frame_ = 0;
    bool frameBegun_ = false;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
