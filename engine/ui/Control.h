#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

// Base of touch controls: enabled, highlighted and selected states and the events of a touch
// (down, drags in and out, up inside or outside, cancel). While enabled and visible it claims the
// touches that go down on it and swallows them. Handlers are told of the events they asked for.
class Control : public Node {
public:
    enum class State : unsigned { Normal = 1, Highlighted = 2, Disabled = 4, Selected = 8 };
    enum EventType : unsigned {
        TouchDown = 1u << 0,
        DragInside = 1u << 1,
        DragOutside = 1u << 2,
        DragEnter = 1u << 3,
        DragExit = 1u << 4,
        TouchUpInside = 1u << 5,
        TouchUpOutside = 1u << 6,
        TouchCancel = 1u << 7,
        ValueChanged = 1u << 8,
    };
    using Handler = std::function<void(Ref* sender, EventType event)>;

    // `events` is a mask of EventType; `owner` only groups handlers for removal. Returns an id.
    int addHandler(unsigned events, Handler handler, const void* owner = nullptr);
    void removeHandler(int id);
    void removeHandlersOf(const void* owner);
    void sendActionsForControlEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Disabled wins over highlighted, highlighted over selected.
    State getState() const;

    // The touch falls on the content box.
    virtual bool isTouchInside(const Touch* touch) const;

    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Control() = default;
    // The look follows the state.
    virtual void needsLayout() {}

    bool pushed_ = false;

private:
    struct Entry {
        int id;
        unsigned events;
        Handler handler;
        const void* owner;
    };
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
