/*
 * Wraps Chipmunk bodies and shapes in objects that own and free them. The create functions check
 * their geometry, get a cpBody through make and init, and pass each cpShape to addShape, which
 * sets the material, takes ownership and renews the collision filters. Refused geometry gives a
 * log line and null. User data on both Chipmunk objects points back to the wrapper. While a space
 * holds the body, a type change is handed to the world to run, and applyInertia follows it to
 * restore a usable mass and the rotation lock.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr const char* kLogTag = "Physics";
}  // namespace

namespace engine {
namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
// Far beyond any screen; keeps Chipmunk's mass and bounds arithmetic finite.
constexpr float kMaxCoordinate = 1e6f;

// NaN and infinity fail isfinite; a coordinate of exactly 1e6 in either direction still passes.
bool finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kMaxCoordinate &&
           std::fabs(v.y) <= kMaxCoordinate;
}

// A convex outline with some area, either winding; collinear corners are allowed.
bool isConvexOutline(const std::vector<Vec2>& points) {
    if (points.size() < 3) return false;
    for (const Vec2& p : points) {
        if (!finite(p)) return false;
    }
    const size_t n = points.size();
    double area = 0.0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % n];
        const Vec2& c = points[(i + 2) % n];
        // Shoelace sum, which gives twice the signed area: the unit square (0,0), (1,0), (1,1),
        // (0,1) adds 0 + 1 + 1 + 0 = 2. The sign depends on the winding, hence the fabs at the
        // end.
        area += double(a.x) * b.y - double(b.x) * a.y;
        // Cross product of the two edges meeting at b: positive for a left turn, negative for a
        // right one. Near-zero turns count as straight and leave sign alone, which is how
        // collinear corners and repeated points get through.
        const double turn = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
        const int s = turn > 1e-9 ? 1 : (turn < -1e-9 ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    // A convex outline turns all one way and goes round once.
    return sign != 0 && std::fabs(area) > 1e-6;
}

bool windsOnce(const std::vector<Vec2>& points) {
    // Convex turns that wrap twice (a star) sum to more than one full turn.
    double total = 0.0;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d1 = points[(i + 1) % n] - points[i];
        const Vec2 d2 = points[(i + 2) % n] - points[(i + 1) % n];
        // The atan2 of cross and dot product is the signed turn at one corner. A square makes four
        // turns of 90 degrees, 360 in all; a five-pointed star makes five of 144, 720 in all, and
        // is refused although all its turns go one way.
        total +=
            std::atan2(double(d1.x) * d2.y - double(d1.y) * d2.x, double(d1.x) * d2.x + double(d1.y) * d2.y);
    }
    return std::fabs(total) < 2 * 3.14159265358979323846 + 1e-3;
}

// Gravity switched off: integrate as if there were none.
void velocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    // Only the gravity argument is replaced; damping and applied forces still act through
    // Chipmunk's normal update.
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

}  // namespace

// The outline check must run first: it guarantees at least three finite points before the angles
// are summed.
bool isConvexPolygon(const std::vector<Vec2>& points) {
    return isConvexOutline(points) && windsOnce(points);
}

PhysicsShape::PhysicsShape(PhysicsBody* body, cpShape* shape) : body_(body), shape_(shape) {
    // Lets code that is handed only the cpShape find this wrapper again.
    cpShapeSetUserData(shape_, this);
}

PhysicsShape::~PhysicsShape() {
    cpShapeFree(shape_);
}

void PhysicsBody::init(bool dynamic) {
    dynamic_ = dynamic;
    // Unit mass until shapes bring theirs, so a shapeless body still integrates.
    body_ = dynamic ? cpBodyNew(1.0, 1.0) : cpBodyNewStatic();
    cpBodySetUserData(body_, this);
}

PhysicsBody::~PhysicsBody() {
    // The world keeps a reference while the body is in its space, so it has left by now.
    shapes_.clear();
    cpBodyFree(body_);
}

// The new body belongs to the autorelease pool, so a caller that wants to keep it must retain it.
PhysicsBody* PhysicsBody::make(bool dynamic) {
    auto* body = new PhysicsBody();
    body->init(dynamic);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::create() {
    return make(true);
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    // Written as a negated comparison so that NaN is refused too; infinity falls to the upper
    // limit.
    if (!(radius > 0.f) || radius > kMaxCoordinate || !finite(offset)) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: a circle needs a positive finite radius (got %g)",
              double(radius));
        return nullptr;
    }
    PhysicsBody* body = create();
    body->addShape(cpCircleShapeNew(body->body_, radius, cpv(offset.x, offset.y)), material);
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    const float w = size.width / 2.f, h = size.height / 2.f;
    // A size of 40 by 20 gives corners from (-20, -10) to (20, 10). The polygon check also covers
    // bad sizes: a zero width or height has no area and gives null.
    return createPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, material, offset);
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    RefPtr<PhysicsBody> body = create();
    if (!body->addPolygon(points, material, offset)) return nullptr;
    // The pool still holds its reference when the RefPtr lets go here, so the returned pointer
    // stays valid for the caller.
    return body.get();
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float border) {
    if (!finite(a) || !finite(b) || !(border >= 0.f) || border > kMaxCoordinate) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: an edge needs finite ends and border");
        return nullptr;
    }
    PhysicsBody* body = make(false);
    // Chipmunk takes a radius around the line, so half the border on each side makes the full
    // thickness: a border of 1 gives a radius of 0.5. A zero border is allowed.
    body->addShape(cpSegmentShapeNew(body->body_, cpv(a.x, a.y), cpv(b.x, b.y), border / 2.0), material);
    return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset) {
    const Vec2 half(size.width / 2.f, size.height / 2.f);
    if (!finite(half) || !finite(offset) || !(border >= 0.f) || border > kMaxCoordinate) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: an edge box needs a finite size and border");
        return nullptr;
    }
    PhysicsBody* body = make(false);
    const Vec2 corners[4] = {offset + Vec2(-half.x, -half.y), offset + Vec2(half.x, -half.y),
                             offset + Vec2(half.x, half.y), offset + Vec2(-half.x, half.y)};
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = corners[i];
        // The modulo joins the last corner to the first and closes the rim.
        const Vec2& q = corners[(i + 1) % 4];
        body->addShape(cpSegmentShapeNew(body->body_, cpv(p.x, p.y), cpv(q.x, q.y), border / 2.0), material);
    }
    return body;
}

PhysicsShape* PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                      const Vec2& offset) {
    // Judged as given, so that the shape-file reader and this agree on every outline.
    if (!isConvexPolygon(points) || !finite(offset)) {
        logAt(LogLevel::Warning, kLogTag,
              "PHYSICS: a polygon needs 3 or more finite corners of a convex outline with some area");
        return nullptr;
    }
    std::vector<cpVect> verts;
    verts.reserve(points.size());
    // The offset is built into the vertices, so the shape needs no transform. Chipmunk makes its
    // own convex hull from them, which is why either winding will do.
    for (const Vec2& p : points) verts.push_back(cpv(double(p.x) + offset.x, double(p.y) + offset.y));
    return addShape(cpPolyShapeNew(body_, int(verts.size()), verts.data(), cpTransformIdentity, 0.0),
                    material);
}

// Takes ownership of the cpShape, which is freed with its PhysicsShape. A density of 0, below 0 or
// NaN becomes the default 0.1, while a non-finite restitution or friction becomes 0.
PhysicsShape* PhysicsBody::addShape(cpShape* shape, const PhysicsMaterial& material) {
    // A massless moving body would integrate to NaN.
    float density = material.density;
    if (!std::isfinite(density) || !(density > 0.f)) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: density %g is not positive; using %g", double(density),
              double(PhysicsMaterial{}.density));
        density = PhysicsMaterial{}.density;
    }
    cpShapeSetDensity(shape, density);
    cpShapeSetElasticity(shape, std::isfinite(material.restitution) ? material.restitution : 0.f);
    cpShapeSetFriction(shape, std::isfinite(material.friction) ? material.friction : 0.f);
    shapes_.emplace_back(new PhysicsShape(this, shape));
    PhysicsShape* added = shapes_.back().get();
    updateFilters();
    if (space_) space_->refresh(this);
    return added;
}

// Must run after any change to a mask or to the shapes. With collision 0 and contact test 4 the
// filter mask is 4, so the pair still meets and can be reported without being pushed apart. The
// filter can also pass a pair that satisfies neither full rule, for instance when one direction
// matches by collision and the other only by contact test.
void PhysicsBody::updateFilters() {
    // Chipmunk meets every pair that may either report or collide; the begin callback sorts them.
    const cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, category_, collision_ | contactTest_);
    for (auto& shape : shapes_) cpShapeSetFilter(shape->shape_, filter);
}

void PhysicsBody::applyInertia() {
    // Both tests are needed: dynamic_ changes at once in setDynamic, but the Chipmunk type may
    // change later, and Chipmunk refuses a mass on a body that isn't dynamic.
    if (!dynamic_ || cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
    // Edges have no area and so no mass; a massless moving body would integrate to NaN.
    if (!(cpBodyGetMass(body_) > 0.0) || !std::isfinite(cpBodyGetMass(body_))) {
        cpBodySetMass(body_, 1.0);
        cpBodySetMoment(body_, 1.0);
    }
    if (!rotationEnabled_) {
        // An infinite moment keeps contacts from turning the body; the spin it already has must be
        // cleared separately.
        cpBodySetMoment(body_, INFINITY);
        cpBodySetAngularVelocity(body_, 0.0);
    }
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    // Reads dynamic_ when it runs, so if the flag flips again before then, the latest value wins.
    // The type is set before the inertia because Chipmunk recomputes the mass from the shapes when
    // a body becomes dynamic.
    auto apply = [this] {
        cpBodySetType(body_, dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
        applyInertia();
    };
    if (space_) {
        space_->whenUnlocked(apply);
    } else {
        apply();
    }
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravityEnabled_ = enable;
    cpBodySetVelocityUpdateFunc(body_, enable ? cpBodyUpdateVelocity : velocityWithoutGravity);
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    if (!enable) {
        applyInertia();
    } else if (dynamic_) {
        // Back to the moment the shapes give.
        cpFloat moment = 0.0;
        for (auto& shape : shapes_) moment += cpShapeGetMoment(shape->shape_);
        if (moment > 0.0) cpBodySetMoment(body_, moment);
    }
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    // A non-finite velocity is ignored and the old one stays, since NaN would spread into the
    // position at the next step.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const {
    const cpVect v = cpBodyGetVelocity(body_);
    return Vec2(float(v.x), float(v.y));
}

Vec2 PhysicsBody::getPosition() const {
    const cpVect p = cpBodyGetPosition(body_);
    return Vec2(float(p.x), float(p.y));
}

float PhysicsBody::getRotation() const {
    // Chipmunk angles are radians counter-clockwise, so the sign flips: a quarter turn of pi/2
    // reads as -90.
    return float(-cpBodyGetAngle(body_) * kRadiansToDegrees);
}

float PhysicsBody::getMass() const {
    return float(cpBodyGetMass(body_));
}

void PhysicsBody::setCategoryBitmask(uint32_t mask) {
    category_ = mask;
    updateFilters();
}

void PhysicsBody::setCollisionBitmask(uint32_t mask) {
    collision_ = mask;
    updateFilters();
}

void PhysicsBody::setContactTestBitmask(uint32_t mask) {
    contactTest_ = mask;
    updateFilters();
}

bool PhysicsBody::reportsContactWith(const PhysicsBody& other) const {
    // Both directions must match: category 1 with contact test 2 against category 2 with contact
    // test 1 reports, but if either contact test is 0 the pair doesn't.
    return (category_ & other.contactTest_) != 0 && (other.category_ & contactTest_) != 0;
}

bool PhysicsBody::collidesWith(const PhysicsBody& other) const {
    return (category_ & other.collision_) != 0 && (other.category_ & collision_) != 0;
}

}  // namespace engine
