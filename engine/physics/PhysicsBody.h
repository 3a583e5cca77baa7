#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct cpBody;
struct cpShape;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsWorld;

// How a shape weighs, bounces and grips. Two touching shapes bounce and grip by the product of
// their values.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

// True for 3 or more finite corners of a convex outline with some area, in either winding;
// collinear corners are allowed.
bool isConvexPolygon(const std::vector<Vec2>& points);

// One piece of a body's outline, in the body's space (points, origin at the body's position).
class PhysicsShape {
public:
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;
    ~PhysicsShape();

    PhysicsBody* getBody() const { return body_; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    PhysicsShape(PhysicsBody* body, cpShape* shape);

    PhysicsBody* body_;
    cpShape* shape_;
};

// A rigid body of the physics world, attached to one node.
//
// The body sits at its node's anchor point in world space and turns with it (an ancestor that
// moves carries it). While its node runs in a scene that has a physics world, the body is in that
// world; a removed node's body leaves it. A dynamic body moves under gravity and contacts and
// writes its place back to the node after each frame's physics; a node moved by code or actions
// moves its body before the next step. A static body never moves by itself.
//
// Masks: a pair of bodies is reported to contact listeners when (category A & contact test B) and
// (category B & contact test A) are both non-zero; it collides (is pushed apart) when
// (category A & collision B) and (category B & collision A) are both non-zero and no listener
// vetoed the contact. Every mask has all bits set by default. Two static bodies never meet.
class PhysicsBody : public Ref {
public:
    static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

    // Dynamic bodies with one shape each; the offset moves the shape off the body's origin.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {},
                                     const Vec2& offset = Vec2());
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {},
                                  const Vec2& offset = Vec2());
    // A convex outline (either winding); null for fewer than 3 points, a concave, flat or
    // non-finite outline.
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                      const Vec2& offset = Vec2());
    // Static bodies of lines `border` thick: the rim of a box centred on the origin, one segment.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                      float border = 1.f, const Vec2& offset = Vec2());
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material = {},
                                          float border = 1.f);
    // A dynamic body with no shape yet (the shape loader fills it).
    static PhysicsBody* create();

    ~PhysicsBody() override;

    // Adds a convex polygon shape (same rules as createPolygon); null when refused.
    PhysicsShape* addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                             const Vec2& offset = Vec2());
    const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }

    // The node it is attached to (null when none) and the world it is in (null when none).
    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Off: world gravity does not pull this body (it keeps its velocity).
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    // Off: contacts never turn the body.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // World space, the same point as the node's anchor once synchronised.
    Vec2 getPosition() const;
    // Degrees clockwise, like node rotations.
    float getRotation() const;
    float getMass() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    void setCategoryBitmask(uint32_t mask);
    uint32_t getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t mask);
    uint32_t getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(uint32_t mask);
    uint32_t getContactTestBitmask() const { return contactTest_; }

    // The mask rule above, for this body against `other`.
    bool reportsContactWith(const PhysicsBody& other) const;
    bool collidesWith(const PhysicsBody& other) const;

private:
    friend class Node;
    friend class PhysicsWorld;
    PhysicsBody() = default;
    static PhysicsBody* make(bool dynamic);
    void init(bool dynamic);
    PhysicsShape* addShape(cpShape* shape, const PhysicsMaterial& material);
    void updateFilters();
    void applyInertia();

    cpBody* body_ = nullptr;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;  // the world it belongs to (it may still be leaving another)
    PhysicsWorld* space_ = nullptr;  // the world whose space holds it now
    int tag_ = 0;
    uint32_t category_ = kAllBits;
    uint32_t collision_ = kAllBits;
    uint32_t contactTest_ = kAllBits;
    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;

    // Where the node and the body were when last synchronised (world space; angle in radians,
    // counter-clockwise), to tell who moved since.
    Vec2 nodePosition_;
    float nodeAngle_ = 0.f;
    bool synced_ = false;
    double bodyX_ = 0.0, bodyY_ = 0.0, bodyAngle_ = 0.0;
};

}  // namespace engine
