/*
 * Keeps the registered listeners and delivers touch, keyboard and acceleration events to them by
 * priority. Each dispatch takes a sorted snapshot from ordered() and asks canHear() again right
 * before each call, so callbacks may add, remove or pause listeners midway. Touches take two
 * passes: one-by-one listeners see each touch separately and may claim and swallow it, then the
 * touches left over go as one batch to the all-at-once listeners. A listener's claimed_ list ties
 * the beginning of a touch to its later moves and its end.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
constexpr const char* kLogTag = "Input";
}  // namespace

namespace engine {
namespace {

// Drawing order of every node under the scene: negative-z children before their parent, the rest
// after it; the scene itself first of all.
void numberInDrawOrder(Node* node, int& next, std::unordered_map<const Node*, int>& order) {
    // Relies on the children being sorted by local z, since the first loop stops at the first
    // child that is not negative. With next = 1 and childless children at z -1, 0 and 2, the
    // numbers are 1 for the first child, 2 for the node itself, then 3 and 4.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children.at(i), next, order);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children.at(i), next, order);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    // Listeners can outlive the dispatcher; this clears their registered_ flag so that they can be
    // registered again elsewhere.
    reset();
}

// Callers have already ruled out null and double registration and have set the node or the
// priority. The arrival number only grows, so it settles ties in registration order.
void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listener->arrival_ = arrivals_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        logAt(LogLevel::Warning, kLogTag, "EventDispatcher: the listener is already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener of a paused (or not yet running) node starts paused.
    listener->paused_ = node->isPaused();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (listener->registered_) {
        logAt(LogLevel::Warning, kLogTag, "EventDispatcher: the listener is already registered");
        return;
    }
    if (fixedPriority == 0) {
        logAt(LogLevel::Warning, kLogTag,
              "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    // Removal leaves the pause flag as it was, so a flag from an earlier registration has to be
    // cleared here.
    listener->paused_ = false;
    add(listener);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    // Node-bound listeners take their rank from the scene, so they are ignored here. A new
    // priority counts from the next call of ordered(); a dispatch under way keeps its order.
    if (!listener || !listener->registered_ || listener->node_ || fixedPriority == 0) return;
    listener->fixedPriority_ = fixedPriority;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Holds the listener through the writes below, as the erased entry may have been its last
    // reference.
    RefPtr<EventListener> keep = *it;
    listeners_.erase(it);
    // A dispatch under way may still have this listener in its snapshot; the cleared flag makes
    // canHear() skip it.
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        // Without this, a listener registered again later could go on receiving touches it claimed
        // before.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    }
}

// Runs `apply` on the listeners bound to the node and, if recursive, on those of all its
// descendants, parents first. The whole listener list is scanned once per node.
template <typename F>
void EventDispatcher::forTarget(const Node* node, bool recursive, F&& apply) {
    if (!node) return;
    // Collected first because `apply` may remove entries from listeners_, which would invalidate
    // the loop over it.
    std::vector<RefPtr<EventListener>> matching;
    for (auto& listener : listeners_) {
        if (listener->node_ == node) matching.push_back(listener);
    }
    for (auto& listener : matching) apply(listener.get());
    if (recursive) {
        for (Node* child : node->getChildren()) forTarget(child, true, apply);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    forTarget(node, recursive, [this](EventListener* l) { removeEventListener(l); });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Copied for the same reason as in forTarget(): each removal changes listeners_.
    std::vector<RefPtr<EventListener>> matching;
    for (auto& listener : listeners_) {
        if (listener->getType() == type) matching.push_back(listener);
    }
    for (auto& listener : matching) removeEventListener(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (auto& listener : all) removeEventListener(listener.get());
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    forTarget(node, recursive, [](EventListener* l) { l->paused_ = true; });
}

// Pauses are a flag, not a count, so one resume undoes several pauses. The listener still has to
// be enabled and its node running before it hears anything.
void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    forTarget(node, recursive, [](EventListener* l) { l->paused_ = false; });
}

bool EventDispatcher::hasListener(const EventListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

bool EventDispatcher::canHear(const EventListener* listener) const {
    // The registration test matters for snapshots, which may hold listeners that an earlier
    // callback has removed.
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Returns the listeners of either type, sorted by band, then rank, then arrival. Pass the same
// type twice to get just one. The returned references keep the listeners alive while callbacks
// run.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type first,
                                                            EventListener::Type second) const {
    struct Ranked {
        RefPtr<EventListener> listener;
        int band;  // 0: fixed below 0, 1: scene graph, 2: fixed above 0
        long long rank;
    };
    std::vector<Ranked> ranked;
    std::unordered_map<const Node*, int> order;
    bool numbered = false;
    for (auto& listener : listeners_) {
        if (listener->getType() != first && listener->getType() != second) continue;
        if (listener->node_) {
            // The tree is walked at most once per call, and not at all when no node-bound listener
            // of these types exists.
            if (!numbered) {
                numbered = true;
                if (Scene* scene = Director::getInstance()->getRunningScene()) {
                    int next = 0;
                    // The scene is numbered by hand, as numberInDrawOrder() would put its
                    // negative-z children before it. Number 0 makes it the last of the scene to be
                    // asked.
                    order[scene] = next++;
                    for (Node* child : scene->getChildren()) numberInDrawOrder(child, next, order);
                }
            }
            auto it = order.find(listener->node_);
            if (it != order.end()) {
                // Negating reverses the drawing order: number 5 gets rank -5 and precedes number 2
                // with rank -2. Numbers start at 0, so ranks here are at most 0 and the rank 1
                // used below sorts after them. A node that is neither numbered nor running is left
                // out.
                ranked.push_back({listener, 1, -static_cast<long long>(it->second)});
            } else if (listener->node_->isRunning()) {
                // Entered by hand outside the running scene: heard after everything on stage.
                ranked.push_back({listener, 1, 1});
            }
        } else {
            // Priority -10 lands in band 0 and 5 in band 2, on either side of the scene graph;
            // within a band the lower number goes first.
            ranked.push_back({listener, listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.listener->arrival_ < b.listener->arrival_;
    });
    std::vector<RefPtr<EventListener>> result;
    result.reserve(ranked.size());
    for (auto& r : ranked) result.push_back(std::move(r.listener));
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch*>(event));
            return;
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            // The loop keeps the snapshot alive to its end, so a listener removed inside its own
            // callback is not destroyed while that callback runs.
            for (auto& listener : ordered(EventListener::Type::Keyboard, EventListener::Type::Keyboard)) {
                // Tested before each listener, so an event that arrives already stopped reaches
                // nobody.
                if (event->isStopped()) break;
                if (!canHear(listener.get())) continue;
                auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
                event->currentTarget_ = listener->node_;
                // Taken by reference to avoid copying the function object. An unset callback is
                // skipped and the event moves on to the next listener.
                auto& callback = key->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
                if (callback) callback(key->getKeyCode(), event);
            }
            return;
        }
        case Event::Type::Acceleration: {
            auto* acceleration = static_cast<EventAcceleration*>(event);
            for (auto& listener :
                 ordered(EventListener::Type::Acceleration, EventListener::Type::Acceleration)) {
                if (event->isStopped()) break;
                if (!canHear(listener.get())) continue;
                auto* accel = static_cast<EventListenerAcceleration*>(listener.get());
                event->currentTarget_ = listener->node_;
                if (accel->onAcceleration) accel->onAcceleration(acceleration->getAcceleration(), event);
            }
            return;
        }
    }
}

void EventDispatcher::visitListeners(EventListener::Type type,
                                     const std::function<bool(EventListener*)>& visit) {
    if (!enabled_) return;
    for (auto& listener : ordered(type, type)) {
        // A listener that cannot hear is passed over without ending the walk; only a false from
        // `visit` ends it.
        if (canHear(listener.get()) && !visit(listener.get())) break;
    }
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    // One snapshot serves both passes, so listeners added by a callback in the first pass are not
    // called in the second.
    const auto listeners = ordered(EventListener::Type::TouchOneByOne, EventListener::Type::TouchAllAtOnce);
    std::vector<Touch*> remaining;
    // Keep the touches alive whatever the callbacks release.
    std::vector<RefPtr<Touch>> hold(event->getTouches().begin(), event->getTouches().end());

    for (Touch* touch : event->getTouches()) {
        bool swallowed = false;
        for (auto& listener : listeners) {
            if (event->isStopped()) break;
            if (listener->getType() != EventListener::Type::TouchOneByOne || !canHear(listener.get()))
                continue;
            auto* one = static_cast<EventListenerTouchOneByOne*>(listener.get());
            event->currentTarget_ = listener->node_;
            if (code == Code::Began) {
                // Only a true result claims the touch. A listener without onTouchBegan, or one
                // that returns false, gets no moves and no end for it.
                if (one->onTouchBegan && one->onTouchBegan(touch, event)) {
                    // The callback may have removed its own listener, whose claims were cleared
                    // then; adding one now would leave it behind.
                    if (one->registered_) one->claimed_.emplace_back(touch);
                    if (one->swallow_) swallowed = true;
                }
            } else if (one->hasClaimed(touch)) {
                if (code == Code::Moved) {
                    if (one->onTouchMoved) one->onTouchMoved(touch, event);
                } else {
                    // The claim goes before the callback runs, so hasClaimed() is already false
                    // inside it.
                    auto& claimed = one->claimed_;
                    claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                                 [&](const RefPtr<Touch>& t) { return t.get() == touch; }),
                                  claimed.end());
                    auto& callback = code == Code::Ended ? one->onTouchEnded : one->onTouchCancelled;
                    if (callback) callback(touch, event);
                }
                // A claimed touch is swallowed even if the matching callback is unset, so
                // listeners further down do not see it.
                if (one->swallow_) swallowed = true;
            }
            if (swallowed) break;
        }
        // Touches nobody swallowed are batched for the second pass, including those claimed by a
        // listener that does not swallow.
        if (!swallowed) remaining.push_back(touch);
        // Goes through listeners_ and not the snapshot, which lacks listeners whose node has left
        // the stage. Those, and paused ones, would otherwise keep the finished touch claimed and
        // retained.
        if (code == Code::Ended || code == Code::Cancelled) {
            // A finger that is up belongs to nobody, also where a higher listener swallowed its end.
            for (auto& listener : listeners_) {
                if (listener->getType() != EventListener::Type::TouchOneByOne) continue;
                auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener.get())->claimed_;
                claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                             [&](const RefPtr<Touch>& t) { return t.get() == touch; }),
                              claimed.end());
            }
        }
    }

    // With every touch swallowed, the all-at-once listeners are not called with an empty list.
    if (remaining.empty()) return;
    for (auto& listener : listeners) {
        if (event->isStopped()) break;
        if (listener->getType() != EventListener::Type::TouchAllAtOnce || !canHear(listener.get())) continue;
        auto* all = static_cast<EventListenerTouchAllAtOnce*>(listener.get());
        event->currentTarget_ = listener->node_;
        EventListenerTouchAllAtOnce::Callback* callback = nullptr;
        switch (code) {
            case Code::Began:
                callback = &all->onTouchesBegan;
                break;
            case Code::Moved:
                callback = &all->onTouchesMoved;
                break;
            case Code::Ended:
                callback = &all->onTouchesEnded;
                break;
            case Code::Cancelled:
                callback = &all->onTouchesCancelled;
                break;
        }
        // All-at-once listeners neither claim nor swallow: each gets the same batch until one
        // stops the event.
        if (*callback) (*callback)(remaining, event);
    }
}

void EventDispatcher::reset() {
    removeAllEventListeners();
    // arrivals_ keeps counting, which is fine because only the relative order of arrivals matters.
    enabled_ = true;
}

}  // namespace engine
