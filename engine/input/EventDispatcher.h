#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace engine {

class Event;
class EventTouch;
class Node;

// Hands events to listeners in priority order:
//   fixed priorities below 0 (lowest first), then listeners bound to nodes of the running scene
//   in reverse drawing order (the node drawn last is asked first; a scene's own listener comes
//   after everything in it), then fixed priorities above 0. Equal ranks go by registration.
// Visibility is not tested. A node-bound listener is heard only while its node runs and is not
// paused. Listeners added during a dispatch wait for the next event; removed ones are not called.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener. A listener already registered is refused (clone it for a second node).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void setPriority(EventListener* listener, int fixedPriority);

    // Unknown listeners are ignored.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    // Calls `visit` with each listener of the type that can hear now, in the order above, until it
    // returns false. For callers that collect the listeners' answers (physics contacts).
    void visitListeners(EventListener::Type type, const std::function<bool(EventListener*)>& visit);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    size_t getListenerCount() const { return listeners_.size(); }
    bool hasListener(const EventListener* listener) const;

    void reset();

private:
    void add(EventListener* listener);
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type first, EventListener::Type second) const;
    bool canHear(const EventListener* listener) const;
    void dispatchTouch(EventTouch* event);
    template <typename F>
    void forTarget(const Node* node, bool recursive, F&& apply);

    std::vector<RefPtr<EventListener>> listeners_;
    uint64_t arrivals_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
