/*
 * Turns the touches on a control into highlight changes and control events, and calls the handlers
 * that asked for those events. A touch accepted in onTouchBegan sets pushed_, and the move and end
 * callbacks read that flag to decide whether the touch still counts. The state setters finish in
 * needsLayout, where a subclass updates its look. The touch listener lives from onEnter to onExit.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {

int Control::addHandler(unsigned events, Handler handler, const void* owner) {
    // Ids count up from 1 and a removed one is not handed out again, so a stale id does not hit a
    // later handler.
    int id = nextId_++;
    handlers_.push_back({id, events, std::move(handler), owner});
    return id;
}

void Control::removeHandler(int id) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
        handlers_.end());
}

// Null is the default owner, so passing null removes the handlers that were added without one.
void Control::removeHandlersOf(const void* owner) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [owner](const Entry& e) { return e.owner == owner; }),
                    handlers_.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
    RefPtr<Control> keep(this);  // a handler may remove the control
    // The loop runs over a copy, so a handler may add or remove handlers; such changes count from
    // the next send.
    auto snapshot = handlers_;
    // Lower bits go first: for TouchDown | ValueChanged, the TouchDown handlers run before the
    // ValueChanged ones, and a handler registered for both is called twice.
    for (unsigned bit = 1; bit && bit <= ValueChanged; bit <<= 1) {
        if (!(events & bit)) continue;
        for (const Entry& e : snapshot) {
            if ((e.events & bit) && e.handler) e.handler(this, static_cast<EventType>(bit));
        }
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling in mid-touch drops the push, so lifting the finger later sends no event.
    if (!enabled) pushed_ = false;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

Control::State Control::getState() const {
    if (!enabled_) return State::Disabled;
    if (highlighted_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

bool Control::isTouchInside(const Touch* touch) const {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void Control::onEnter() {
    Node::onEnter();
    if (listener_) return;
    listener_.reset(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(true);
    // The callbacks hold a bare this, so onExit has to take the listener off the dispatcher.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Control::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    }
    pushed_ = false;
    Node::onExit();
}

bool Control::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isVisibleInTree() || !isTouchInside(touch)) return false;
    // Set before the handlers run, so that a TouchDown handler that disables the control can clear
    // it again.
    pushed_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event*) {
    if (!enabled_ || !pushed_ || selected_) {
        if (highlighted_) setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(touch);
    // highlighted_ remembers whether the last move was inside. Sliding off and further away gives
    // DragExit, then DragOutside; coming back gives DragEnter, then DragInside.
    if (inside && !highlighted_) {
        setHighlighted(true);
        sendActionsForControlEvents(DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(DragInside);
    } else if (highlighted_) {
        setHighlighted(false);
        sendActionsForControlEvents(DragExit);
    } else {
        sendActionsForControlEvents(DragOutside);
    }
}

void Control::onTouchEnded(Touch* touch, Event*) {
    // The push is saved and cleared first, so handlers already see the touch as over.
    bool wasPushed = pushed_;
    pushed_ = false;
    setHighlighted(false);
    if (!wasPushed) return;
    sendActionsForControlEvents(isTouchInside(touch) && enabled_ ? TouchUpInside : TouchUpOutside);
}

void Control::onTouchCancelled(Touch*, Event*) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

}  // namespace engine
