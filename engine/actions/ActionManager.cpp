/*
 * Keeps a list of running actions for each target node and steps them once per frame. targets_
 * owns the entries in the order they were added and index_ finds them by node, so both have to
 * change together. Removal takes two stages: a record is first flagged, then settle() erases it
 * and stops its action. Outside update() this happens at once; during update() the flags wait
 * until purge() runs at the end, so the loops there keep valid indices.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* kLogTag = "Actions";
}  // namespace

namespace engine {

struct ActionManager::Running {
    RefPtr<Action> action;
    // Value of frame_ when the action was added; update() skips the record while the two are
    // equal.
    uint64_t born = 0;
    // A flagged record may stay in the list for a while, so lookups and counts have to pass over
    // it.
    bool removed = false;
};

struct ActionManager::TargetEntry {
    RefPtr<Node> target;
    bool paused = false;
    std::vector<Running> actions;

    // Also true when only flagged records are left, as happens when a target loses all its actions
    // during update().
    bool empty() const {
        return std::all_of(actions.begin(), actions.end(), [](const Running& r) { return r.removed; });
    }
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() {
    reset();
}

// Gives nullptr for a node that runs nothing. A null target ends up there too, because addAction()
// never indexes one.
ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (Node* current = action->getTarget()) {
        // One action object steps one node: running it twice would step it twice a frame.
        if (TargetEntry* running = entryFor(current)) {
            for (const Running& r : running->actions) {
                if (r.action.get() == action && !r.removed) {
                    logAt(LogLevel::Warning, kLogTag,
                          "ActionManager: the action already runs; clone it to run it again");
                    return;
                }
            }
        }
    }
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        targets_.push_back(std::make_unique<TargetEntry>());
        entry = targets_.back().get();
        entry->target = target;
        entry->paused = paused;
        index_[target] = entry;
    } else if (entry->empty()) {
        // The entry is only waiting to be cleaned up, so it takes the new paused value just as a
        // fresh entry would.
        entry->paused = paused;
    }
    // The record goes in before startWithTarget(), so calls made from there already find the
    // action. Nothing after that call touches entry, which may be gone if the start removed the
    // action again.
    entry->actions.push_back({RefPtr<Action>(action), frame_, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : targets_) {
        for (Running& r : entry->actions) {
            if (r.action.get() == action && !r.removed) {
                r.removed = true;
                // settle() can erase this entry from targets_, which both loops are walking, so
                // the function has to return right after it.
                TargetEntry* raw = entry.get();
                settle(raw);
                return;
            }
        }
    }
}

// Removes only the first live match, in the order the actions were added; removeAllActionsByTag()
// takes them all.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (Running& r : entry->actions) {
        if (!r.removed && r.action->getTag() == tag) {
            r.removed = true;
            break;
        }
    }
    settle(entry);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (Running& r : entry->actions) {
        if (!r.removed && r.action->getTag() == tag) r.removed = true;
    }
    settle(entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (Running& r : entry->actions) r.removed = true;
    settle(entry);
}

// Flags everything before stopping anything, because a stop() may add or remove entries while
// targets_ is being walked. During update() purge() returns early and the set dirty_ leaves the
// work to the end of the update.
void ActionManager::removeAllActions() {
    for (auto& entry : targets_) {
        for (Running& r : entry->actions) r.removed = true;
    }
    dirty_ = true;
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (const Running& r : entry->actions) {
        if (!r.removed && r.action->getTag() == tag) return r.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Running& r) { return !r.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (auto& entry : targets_) {
        for (const Running& r : entry->actions) count += r.removed ? 0 : 1;
    }
    return count;
}

// Without an entry nothing is remembered: pausing an idle node has no effect on actions added
// later.
void ActionManager::pauseTarget(const Node* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

// Advances the frame number ahead of update(), so actions added between the two calls carry the
// new number. If frame_ goes from 6 to 7 here, an action added next has born 7, is skipped by this
// frame's update() and first steps in frame 8.
void ActionManager::beginFrame() {
    ++frame_;
    frameBegun_ = true;
}

void ActionManager::update(float dt) {
    // Without a beginFrame() call the number advances here, so actions added since the last update
    // step right away.
    if (!frameBegun_) ++frame_;
    frameBegun_ = false;
    const uint64_t frame = frame_;
    ++updating_;
    // Index loops: a step may run new actions, which are appended and wait a frame.
    for (size_t i = 0; i < targets_.size(); ++i) {
        // Entries are held by unique_ptr, so this pointer survives a reallocation of targets_ when
        // a step adds a new target.
        TargetEntry* entry = targets_[i].get();
        for (size_t j = 0; j < entry->actions.size(); ++j) {
            // Tested before each action, so a step that pauses its own target also holds back the
            // actions after it.
            if (entry->paused) break;
            if (entry->actions[j].removed || entry->actions[j].born == frame) continue;
            // The local reference keeps the action alive through its own step. The record is
            // indexed afresh afterwards, since an append may have moved the vector's storage.
            RefPtr<Action> action = entry->actions[j].action;
            action->step(dt);
            // The step may have stopped it (or every action of the target) already.
            if (entry->actions[j].removed) continue;
            if (action->isDone()) {
                // Flagged before stop(), so code called from stop() no longer sees the action as
                // running.
                entry->actions[j].removed = true;
                action->stop();
            }
        }
    }
    --updating_;
    dirty_ = true;
    purge();
}

// Erases the flagged records of one entry and stops their actions. The entry itself is destroyed
// when nothing is left, so callers must not use the pointer afterwards.
void ActionManager::settle(TargetEntry* entry) {
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    // Drop the records first, then stop: stop() may run actions on the same target.
    std::vector<RefPtr<Action>> stopped;
    auto& actions = entry->actions;
    for (Running& r : actions) {
        if (r.removed) stopped.push_back(r.action);
    }
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Running& r) { return r.removed; }),
                  actions.end());
    // Holds the node until its actions have been stopped; otherwise erasing the entry could drop
    // the last reference and destroy the node halfway through.
    RefPtr<Node> keep;
    if (actions.empty()) {
        keep = entry->target;
        index_.erase(entry->target.get());
        targets_.erase(
            std::find_if(targets_.begin(), targets_.end(), [&](const auto& e) { return e.get() == entry; }));
    }
    for (auto& action : stopped) {
        // update() has already called stop() on actions that finished there; one without a target
        // is not stopped again.
        if (action->getTarget()) action->stop();
    }
}

void ActionManager::purge() {
    if (updating_ > 0 || !dirty_) return;
    dirty_ = false;
    // Collected first because settle() changes targets_. The pointers serve only as lookup keys
    // and are not dereferenced.
    std::vector<const Node*> touched;
    for (auto& entry : targets_) {
        if (std::any_of(entry->actions.begin(), entry->actions.end(),
                        [](const Running& r) { return r.removed; })) {
            touched.push_back(entry->target.get());
        }
    }
    // Looked up again each time: stopping one action may remove another target's entry.
    for (const Node* target : touched) {
        if (TargetEntry* entry = entryFor(target)) settle(entry);
    }
}

// Drops all records without calling stop() on their actions, unlike removeAllActions(). frame_
// keeps its value.
void ActionManager::reset() {
    std::vector<std::unique_ptr<TargetEntry>> old;
    old.swap(targets_);
    index_.clear();
    dirty_ = false;
    updating_ = 0;
    frameBegun_ = false;
    // Releasing targets last: a target's destructor may call back into this manager.
    old.clear();
}

}  // namespace engine
