/*
 * Builds the physics nodes of the ball games and gives each body its masks and tag, so that a
 * contact can be told by adding two tags. The ball goes through three stages: createBall makes it
 * with gravity off, startIdleBob moves it by actions, and kickBall ends those actions and hands it
 * to the physics. A node whose body could not be made is still returned, without one.
 */
#include "LittleGames/BallPhysics.h"

#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr float kFallbackBallSide = 56.f;
constexpr float kBobHeight = 25.f;
constexpr float kBobSeconds = 0.25f;
constexpr float kBobUpRate = 1.1f;
constexpr float kBobDownRate = 1.2f;
constexpr float kBobPause = 0.05f;
constexpr float kShadowX = 0.5f;
constexpr float kShadowY = 0.4f;
const engine::Rect kGroundSource(0, 0, 20, 20);
const engine::Rect kGroundCentre(1, 1, 18, 18);

int tagOf(engine::PhysicsShape* shape) {
    return shape && shape->getBody() ? shape->getBody()->getTag() : 0;
}

}  // namespace

namespace ballphysics {

engine::PhysicsMaterial material() {
    return engine::PhysicsMaterial{0.1f, 0.5f, 0.5f};
}

void setBallMasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(kBallCategory);
    body->setCollisionBitmask(kBallCollision);
    body->setContactTestBitmask(kBallContactTest);
    body->setTag(static_cast<int>(BodyTag::Ball));
}

void setGroundMasks(engine::PhysicsBody* body) {
    // The category has every bit set, and the collision mask 0xfffd lacks only bit value 2 of its
    // low 16 bits, the barrier category. So the ground is solid for the ball (category 1) but not
    // for barriers.
    body->setCategoryBitmask(engine::PhysicsBody::kAllBits);
    body->setCollisionBitmask(kGroundCollision);
    body->setContactTestBitmask(kEdgeContactTest);
    body->setTag(static_cast<int>(BodyTag::Ground));
}

void setBottomEdgeMasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(engine::PhysicsBody::kAllBits);
    // 0xfffc lacks both 1 and 2, so neither ball nor barrier is stopped here; the contact test
    // mask 1 still names the ball, whose crossing can be reported.
    body->setCollisionBitmask(kBottomEdgeCollision);
    body->setContactTestBitmask(kEdgeContactTest);
    body->setTag(static_cast<int>(BodyTag::BottomEdge));
}

void setBarrierMasks(engine::PhysicsBody* body) {
    // Neither collision mask holds the other's category (1 & 0xfffe and 2 & 1 are both 0), so ball
    // and barrier do not push each other, while both contact test masks are 3 and cover both
    // categories.
    body->setCategoryBitmask(kBarrierCategory);
    body->setCollisionBitmask(kBarrierCollision);
    body->setContactTestBitmask(kBarrierContactTest);
    body->setTag(static_cast<int>(BodyTag::Barrier));
    body->setGravityEnable(false);
}

void setGateMasks(engine::PhysicsBody* body) {
    setBarrierMasks(body);
    // Must follow setBarrierMasks, which writes the Barrier tag.
    body->setTag(static_cast<int>(BodyTag::Gate));
}

int tagSum(engine::PhysicsContact& contact) {
    // The order of the shapes does not matter. The tags are powers of two, so ball and gate give 2
    // + 16 = 18, a sum no other pair has.
    return tagOf(contact.getShapeA()) + tagOf(contact.getShapeB());
}

engine::Sprite* createBall() {
    engine::Sprite* ball = zox_CreateSprite(kBallImage);
    // A missing image gives an empty sprite, and a circle of radius 0 would be no body at all.
    if (!ball || ball->getContentSize().width <= 0.f) {
        engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "no ball image %s; a plain ball stands in",
                      kBallImage);
        if (!ball) ball = engine::Sprite::create();
        if (!ball) return nullptr;
        ball->setContentSize(engine::Size(kFallbackBallSide, kFallbackBallSide));
    }
    // Read after the fallback has set its size, since the shadow and the radius depend on it: a
    // side of 56 puts the shadow at (28, 22.4) and gives a radius of 28.
    const engine::Size size = ball->getContentSize();
    if (engine::Sprite* shadow = zox_CreateSprite(kBallShadowImage)) {
        shadow->setPosition(kShadowX * size.width, kShadowY * size.height);
        ball->addChild(shadow, -1);
    }
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(size.width / 2, material());
    if (body) {
        setBallMasks(body);
        body->setGravityEnable(false);
        body->setRotationEnable(false);
        ball->setPhysicsBody(body);
    }
    return ball;
}

engine::Node* createGround(const engine::Size& size, const engine::Color4B& colour) {
    engine::NineSliceSprite* ground =
        engine::NineSliceSprite::create(kGroundImage, kGroundSource, kGroundCentre);
    engine::Node* node = ground;
    if (ground) {
        ground->setContentSize(size);
    } else {
        engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "no ground image %s", kGroundImage);
        node = engine::Node::create();
        if (!node) return nullptr;
        node->setContentSize(size);
        // Centred by hand, so that the strip's position means its middle. This node has no image,
        // but it gets the same edge box, so the ball still lands on it.
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    node->setColor(engine::Color3B(colour.r, colour.g, colour.b));
    engine::PhysicsBody* body = engine::PhysicsBody::createEdgeBox(size, material(), kEdgeBorder);
    if (body) {
        setGroundMasks(body);
        node->setPhysicsBody(body);
    }
    return node;
}

engine::Node* createBottomEdge(float width) {
    engine::Node* edge = engine::Node::create();
    if (!edge) return nullptr;
    engine::PhysicsBody* body = engine::PhysicsBody::createEdgeSegment(
        engine::Vec2(-20.f, 0.f), engine::Vec2(width, 0.f), material(), kEdgeBorder);
    if (body) {
        setBottomEdgeMasks(body);
        edge->setPhysicsBody(body);
    }
    return edge;
}

void startIdleBob(engine::Node* ball) {
    if (!ball) return;
    // Each round takes 0.25 + 0.25 + 0.05 = 0.55 seconds and ends at the height where it began, so
    // the ball does not creep however long it waits.
    ball->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(kBobSeconds, engine::Vec2(0.f, kBobHeight)),
                                kBobUpRate),
        engine::EaseIn::create(engine::MoveBy::create(kBobSeconds, engine::Vec2(0.f, -kBobHeight)),
                               kBobDownRate),
        engine::DelayTime::create(kBobPause))));
}

void kickBall(engine::Node* ball, float speed) {
    if (!ball) return;
    // The endless bob must stop first, or it would go on moving the ball against its velocity.
    ball->stopAllActions();
    if (engine::PhysicsBody* body = ball->getPhysicsBody()) {
        body->setGravityEnable(true);
        // The velocity is replaced, not added to, so a tap gives the same kick whether the ball is
        // rising or falling.
        body->setVelocity(engine::Vec2(0.f, speed));
    }
}

}  // namespace ballphysics
