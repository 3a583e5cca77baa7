/*
 * Scrolls the target at each step so that the followed node lands in the middle of the window,
 * held within a boundary if one was given.
 */
#include "engine/actions/Follow.h"

#include <algorithm>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

Follow* Follow::create(Node* followed, const Rect& boundary) {
    return detail::createAction<Follow>(followed, boundary);
}

bool Follow::init(Node* followed, const Rect& boundary) {
    if (!followed) return false;
    followed_ = followed;
    boundary_ = boundary;
    // A boundary equal to a default Rect counts as none, which is what create passes when the
    // argument is left out.
    boundarySet_ = boundary != Rect();
    return true;
}

Follow* Follow::clone() const {
    return create(followed_.get(), boundary_);
}

void Follow::step(float) {
    if (!target_ || !followed_) return;
    Size window = Director::getInstance()->getWinSize();
    Vec2 centre(window.width / 2.f, window.height / 2.f);
    Vec2 wanted = centre - followed_->getPosition();
    if (boundarySet_) {
        // Keep the boundary covering the window; a boundary smaller than the window stays put.
        float minX = window.width - boundary_.getMaxX(), maxX = -boundary_.getMinX();
        float minY = window.height - boundary_.getMaxY(), maxY = -boundary_.getMinY();
        // For a window 800 wide and a boundary from 0 to 2000, x stays between -1200 and 0.
        // std::clamp requires minX <= maxX, so the reversed case is handled first.
        wanted.x = minX > maxX ? (minX + maxX) / 2.f : std::clamp(wanted.x, minX, maxX);
        wanted.y = minY > maxY ? (minY + maxY) / 2.f : std::clamp(wanted.y, minY, maxY);
    }
    target_->setPosition(wanted);
}

bool Follow::isDone() const {
    return !followed_ || !followed_->isRunning();
}

}  // namespace engine
