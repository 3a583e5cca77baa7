#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class PhysicsShape;

// Two shapes that have just started to touch; valid only inside the callback.
class PhysicsContact {
public:
    PhysicsContact(PhysicsShape* a, PhysicsShape* b) : a_(a), b_(b) {}
    PhysicsShape* getShapeA() const { return a_; }
    PhysicsShape* getShapeB() const { return b_; }

private:
    PhysicsShape* a_;
    PhysicsShape* b_;
};

// Hears the contacts of the running scene's physics world whose masks ask for a report. Register it
// with a node's scene-graph priority (or a fixed one); it is heard while that node runs.
//
// onContactBegin is called once when two shapes start to touch, inside the physics step. When any
// listener answers false the pair does not collide for as long as the shapes keep touching; the
// next touch after they part asks again. Bodies and nodes may be added or removed from the
// callback: the world applies those changes right after the step.
class EventListenerPhysicsContact : public EventListener {
public:
    static EventListenerPhysicsContact* create();

    std::function<bool(PhysicsContact& contact)> onContactBegin;

private:
    EventListenerPhysicsContact() : EventListener(Type::PhysicsContact) {}
};

}  // namespace engine
