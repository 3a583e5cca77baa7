/*
 * Creates autoreleased touches whose current, previous and start locations all begin at the down
 * point, so the first delta is zero; create returns null when allocation fails.
 */
#include "engine/input/Touch.h"

#include <new>

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new (std::nothrow) Touch();
    if (!touch) return nullptr;
    touch->id_ = id;
    touch->location_ = touch->previousLocation_ = touch->startLocation_ = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
