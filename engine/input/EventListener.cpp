/*
 * Creates and copies the four kinds of listener. Each create() returns an autoreleased object, so
 * a caller must register or retain it to keep it beyond the current autorelease pool, or null when
 * the allocation fails. Each clone() builds on create() and copies only callbacks and the swallow
 * setting; registration, node and claimed touches stay behind, so the copy can be registered for
 * another node.
 */
#include "engine/input/EventListener.h"

#include <algorithm>
#include <new>

#include "engine/input/Touch.h"

namespace engine {
namespace {

// Null passes through, since the non-throwing new used by the callers can return it.
template <typename T>
T* autoreleased(T* listener) {
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new (std::nothrow) EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    // Matches by address: a claim belongs to one Touch object, not to an equal position.
    return std::any_of(claimed_.begin(), claimed_.end(),
                       [&](const RefPtr<Touch>& t) { return t.get() == touch; });
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new (std::nothrow) EventListenerTouchAllAtOnce());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    EventListenerTouchAllAtOnce* copy = create();
    if (!copy) return nullptr;
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new (std::nothrow) EventListenerKeyboard());
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerAcceleration* EventListenerAcceleration::create(Callback callback) {
    EventListenerAcceleration* listener = autoreleased(new (std::nothrow) EventListenerAcceleration());
    // The callback was taken by value, so it can be moved in without a second copy.
    if (listener) listener->onAcceleration = std::move(callback);
    return listener;
}

EventListenerAcceleration* EventListenerAcceleration::clone() const {
    // create() handles a failed allocation, so no null check is needed here.
    return create(onAcceleration);
}

}  // namespace engine
