/*
 * Keeps one Touch per finger id in active_ and sends one event for each batch of reports that
 * leaves any touch to tell about. A begin adds to the map, a move updates the stored touch, and
 * end and cancel share finish, which takes the touch out of the map before dispatching.
 */
#include "engine/input/TouchInput.h"

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {

Touch* TouchInput::getActiveTouch(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

void TouchInput::touchesBegan(const std::vector<Point>& points) {
    std::vector<Touch*> touches;
    for (const Point& p : points) {
        // This also drops an id repeated within one batch, since the first occurrence is already
        // in active_.
        if (active_.count(p.id)) continue;
        Touch* touch = Touch::create(p.id, p.location);
        if (!touch) continue;
        active_[p.id] = touch;
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    EventTouch event(EventTouch::EventCode::Began, touches);
    dispatcher_->dispatchEvent(&event);
}

void TouchInput::touchesMoved(const std::vector<Point>& points) {
    std::vector<Touch*> touches;
    for (const Point& p : points) {
        Touch* touch = getActiveTouch(p.id);
        if (!touch) continue;
        touch->moveTo(p.location);
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    EventTouch event(EventTouch::EventCode::Moved, touches);
    dispatcher_->dispatchEvent(&event);
}

void TouchInput::finish(const std::vector<Point>& points, bool cancelled) {
    // Once erased from active_ a touch may have no other owner, so these references keep the raw
    // pointers in the event valid until dispatch returns.
    std::vector<RefPtr<Touch>> hold;
    std::vector<Touch*> touches;
    for (const Point& p : points) {
        auto it = active_.find(p.id);
        if (it == active_.end()) continue;
        RefPtr<Touch> touch = it->second;
        // Erased before dispatch, so a listener asking for this id gets null. The reference copied
        // above must come first, because erasing drops the map's own.
        active_.erase(it);
        touch->moveTo(p.location);
        touches.push_back(touch.get());
        hold.push_back(touch);
    }
    if (touches.empty()) return;
    EventTouch event(cancelled ? EventTouch::EventCode::Cancelled : EventTouch::EventCode::Ended, touches);
    dispatcher_->dispatchEvent(&event);
}

void TouchInput::touchesEnded(const std::vector<Point>& points) {
    finish(points, false);
}

void TouchInput::touchesCancelled(const std::vector<Point>& points) {
    finish(points, true);
}

// The ids are copied out first because finish erases from active_. Each touch is cancelled where
// it last was: one at (10, 20) ends with previous location (10, 20) and a zero delta.
void TouchInput::cancelAll() {
    std::vector<Point> points;
    for (auto& entry : active_) points.push_back({entry.first, entry.second->getLocation()});
    finish(points, true);
}

}  // namespace engine
