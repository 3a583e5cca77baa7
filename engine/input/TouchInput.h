#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

class EventDispatcher;

// Turns finger reports (id and world position) into touch events with lasting Touch objects:
// a touch keeps its id, start and previous location from down to up or cancel.
class TouchInput {
public:
    struct Point {
        int id = 0;
        Vec2 location;
    };

    explicit TouchInput(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {}

    // Reports for ids that are already down (or not down, for the others) are dropped.
    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);
    // Every finger still down is cancelled (the app went to the background).
    void cancelAll();

    size_t getActiveCount() const { return active_.size(); }
    Touch* getActiveTouch(int id) const;

    // Forgets every finger without telling anyone.
    void reset() { active_.clear(); }

private:
    void finish(const std::vector<Point>& points, bool cancelled);

    EventDispatcher* dispatcher_;
    std::map<int, RefPtr<Touch>> active_;
};

}  // namespace engine
