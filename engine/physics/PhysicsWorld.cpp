/*
 * Couples a Chipmunk space to scene nodes. A body carries two pointers: world_ says where it
 * belongs and changes at once, space_ says where it is and follows in reconcile, once the space is
 * unlocked. A frame passes through followNode, the sub-steps with their contact callbacks, and
 * writeBack. The node and body places saved on each body let both ends tell a move of the node
 * from a move by the simulation. Contact listeners run inside cpSpaceStep, so what they attach or
 * detach waits in deferred_ until that sub-step is over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
// Float frame lengths that add up to whole sub-steps must not come out a step short.
constexpr double kStepSlack = 1e-7;

// The result stays within -pi to pi, while a Chipmunk angle keeps counting past a full turn. Hence
// node angles are compared only with saved node angles, and body angles only with saved body
// angles.
float angleOf(const AffineTransform& t) {
    return std::atan2(t.b, t.a);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), space_(cpSpaceNew()) {
    cpSpaceSetGravity(space_, cpv(0.0, -980.0));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &PhysicsWorld::onBegin;
    // onBegin is static, so this pointer is its only way back to the world.
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Queued changes capture this world, so they are dropped, not run.
    deferred_.clear();
    for (auto& body : bodies_) {
        if (body->space_ == this) {
            // Shapes leave before their body, and both before cpSpaceFree, which does not free
            // what is still inside. A body may outlive the world through other references, so its
            // pointers back are cleared as well.
            for (auto& shape : body->shapes_) {
                if (cpSpaceContainsShape(space_, shape->shape_)) cpSpaceRemoveShape(space_, shape->shape_);
            }
            cpSpaceRemoveBody(space_, body->body_);
            body->space_ = nullptr;
        }
        if (body->world_ == this) body->world_ = nullptr;
    }
    bodies_.clear();
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    // A non-finite vector is ignored and the former gravity stays.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return Vec2(float(g.x), float(g.y));
}

// ---- membership ----

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    body->world_ = this;
    body->synced_ = false;
    // A body removed and added again within one sub-step is still listed, because its removal is
    // waiting; without this search it would be listed twice.
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.emplace_back(body);
    refresh(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    // Cleared at once, even inside a step, so that begin() turns down further contacts before the
    // body has really left the space.
    body->world_ = nullptr;
    refresh(body);
}

void PhysicsWorld::refresh(PhysicsBody* body) {
    // The list keeps the body alive until the change is made.
    whenUnlocked([this, keep = RefPtr<PhysicsBody>(body)] { reconcile(keep.get()); });
}

void PhysicsWorld::reconcile(PhysicsBody* body) {
    // Erasing the body from bodies_ below may drop the last other reference to it.
    RefPtr<PhysicsBody> keep(body);
    const bool belongs = body->world_ == this;
    const bool joining = belongs && !body->space_;
    if (joining) {
        cpSpaceAddBody(space_, body->body_);
        // Must be set before followNode, which ignores a body that is not in this space.
        body->space_ = this;
        // Start where the node stands, before the shapes enter the index: not at the origin.
        followNode(*body);
    }
    if (body->space_ == this) {
        for (auto& shape : body->shapes_) {
            // Asking shape by shape makes a repeated call harmless, and lets the same loop pick up
            // shapes added to a body already in the space.
            const bool inSpace = cpSpaceContainsShape(space_, shape->shape_);
            if (belongs && !inSpace) cpSpaceAddShape(space_, shape->shape_);
            if (!belongs && inSpace) cpSpaceRemoveShape(space_, shape->shape_);
        }
        if (belongs) {
            body->applyInertia();
        } else {
            cpSpaceRemoveBody(space_, body->body_);
            body->space_ = nullptr;
        }
    }
    if (!belongs && body->space_ != this) {
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    }
}

void PhysicsWorld::whenUnlocked(std::function<void()> change) {
    if (cpSpaceIsLocked(space_)) {
        deferred_.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld::runDeferred() {
    // A change may ask for more; those run now too, the space being unlocked.
    while (!deferred_.empty()) {
        std::vector<std::function<void()>> changes;
        // The batch is swapped out first, so a change that queues another cannot invalidate the
        // loop over it.
        changes.swap(deferred_);
        for (auto& change : changes) change();
    }
}

// ---- stepping ----

void PhysicsWorld::update(float dt) {
    // A NaN added to owed_ would stay there, and no later frame would pass the loop's comparison.
    if (!std::isfinite(dt) || dt <= 0.f) return;
    for (size_t i = 0; i < bodies_.size(); ++i) followNode(*bodies_[i]);

    owed_ += dt;
    callbacksRan_ = false;
    int steps = 0;
    // With dt 0.02 and nothing owed, two sub-steps run and about 0.0033 s is carried over. With dt
    // 0.5, 30 sub-steps cover 0.25 s and the other 0.25 s is dropped. The slack can leave owed_
    // slightly below zero, which the next frame evens out.
    while (owed_ + kStepSlack >= kSubstep) {
        if (steps == kMaxSubsteps) {
            owed_ = 0.0;
            break;
        }
        cpSpaceStep(space_, kSubstep);
        // Run after each sub-step, so a body detached by a callback is gone before the next one.
        runDeferred();
        owed_ -= kSubstep;
        ++steps;
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        RefPtr<PhysicsBody> body = bodies_[i];
        writeBack(*body, callbacksRan_);
    }
}

void PhysicsWorld::followNode(PhysicsBody& body) {
    Node* node = body.node_;
    if (!node || body.world_ != this || body.space_ != this) return;
    const AffineTransform t = node->getNodeToWorldTransform();
    // The body's origin is the node's anchor point in world coordinates.
    const Vec2 position = t.apply(node->getAnchorPointInPoints());
    const float angle = angleOf(t);
    // An unmoved node must not touch the body: writing the float place back would round away the
    // simulation's doubles.
    if (body.synced_ && position == body.nodePosition_ && angle == body.nodeAngle_) return;
    // Only place and angle are set; the body keeps its velocity.
    cpBodySetPosition(body.body_, cpv(position.x, position.y));
    cpBodySetAngle(body.body_, angle);
    // Chipmunk does not refresh static shapes while stepping, so they would go on colliding at the
    // old place.
    if (cpBodyGetType(body.body_) == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(space_, body.body_);
    const cpVect p = cpBodyGetPosition(body.body_);
    body.nodePosition_ = position;
    body.nodeAngle_ = angle;
    body.bodyX_ = p.x;
    body.bodyY_ = p.y;
    body.bodyAngle_ = cpBodyGetAngle(body.body_);
    body.synced_ = true;
}

void PhysicsWorld::writeBack(PhysicsBody& body, bool nodeMayHaveMoved) {
    Node* node = body.node_;
    if (!node || body.world_ != this || body.space_ != this) return;
    if (nodeMayHaveMoved) {
        // A callback moved the node: it wins over the step.
        const AffineTransform t = node->getNodeToWorldTransform();
        if (t.apply(node->getAnchorPointInPoints()) != body.nodePosition_ || angleOf(t) != body.nodeAngle_) {
            body.synced_ = false;
            followNode(body);
            return;
        }
    }
    // Static and kinematic bodies take their place from the node and never write to it.
    if (cpBodyGetType(body.body_) != CP_BODY_TYPE_DYNAMIC) return;
    const cpVect p = cpBodyGetPosition(body.body_);
    const double angle = cpBodyGetAngle(body.body_);
    // True when no sub-step ran or the body rested; the node then keeps its exact values.
    if (p.x == body.bodyX_ && p.y == body.bodyY_ && angle == body.bodyAngle_) return;

    AffineTransform parentToWorld;
    if (Node* parent = node->getParent()) parentToWorld = parent->getNodeToWorldTransform();
    Vec2 local = parentToWorld.inverted().apply(Vec2(float(p.x), float(p.y)));
    // Such a node's position leaves out the anchor offset: local (200,100) with the anchor at
    // (50,50) gives (150,50).
    if (node->isIgnoreAnchorPointForPosition()) local -= node->getAnchorPointInPoints();
    node->setPosition(local);
    if (angle != body.bodyAngle_) {
        // Node rotation is in degrees, relative to the parent, and runs opposite to the body's
        // angle: under an unrotated parent, a body at pi/2 gives -90.
        node->setRotation(float((angleOf(parentToWorld) - angle) * kRadiansToDegrees));
    }
    // Record where the node now stands, so that only a later move of its own moves the body.
    const AffineTransform t = node->getNodeToWorldTransform();
    body.nodePosition_ = t.apply(node->getAnchorPointInPoints());
    body.nodeAngle_ = angleOf(t);
    body.bodyX_ = p.x;
    body.bodyY_ = p.y;
    body.bodyAngle_ = angle;
}

// ---- contacts ----

unsigned char PhysicsWorld::onBegin(cpArbiter* arbiter, cpSpace*, void* data) {
    return static_cast<PhysicsWorld*>(data)->begin(arbiter) ? cpTrue : cpFalse;
}

// Decides whether two touching shapes collide; on false, Chipmunk ignores the pair until they
// separate. Reporting is independent of colliding, so listeners may hear of a pair that passes
// through, but their answer can only refuse a collision, not create one.
bool PhysicsWorld::begin(cpArbiter* arbiter) {
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();
    // A body that left during this step meets nothing more.
    if (bodyA->world_ != this || bodyB->world_ != this) return false;
    const bool collide = bodyA->collidesWith(*bodyB);
    if (!bodyA->reportsContactWith(*bodyB)) return collide;

    bool accepted = true;
    PhysicsContact contact(shapeA, shapeB);
    Director::getInstance()->getEventDispatcher()->visitListeners(
        EventListener::Type::PhysicsContact, [&](EventListener* heard) {
            auto* listener = static_cast<EventListenerPhysicsContact*>(heard);
            if (listener->onContactBegin) {
                // Tells update() that nodes may have moved during the step, so writeBack compares
                // them again.
                callbacksRan_ = true;
                // One refusal is enough; a later listener that accepts does not undo it.
                if (!listener->onContactBegin(contact)) accepted = false;
            }
            return true;
        });
    return collide && accepted;
}

}  // namespace engine
