// The ball games' bodies against each other: which pairs are reported and which push apart.
#include <algorithm>
#include <string>

#include "PhysicsTestSupport.h"

namespace engine {
namespace {

// A faded barrier is one the ball has passed: its contact test drops the ball's bit.
enum class Kind { Ball, Ground, Barrier, FadedBarrier, BottomEdge, Gate };

// Height of the target's centre; movers start 200 above it.
constexpr float kTargetY = 400.f;

// Builds a body with the masks and tag of its kind. The tags are distinct powers of two, so the
// sum of two tags names the pair: 3 is ball and ground, 8 is two barriers. A pair is reported, or
// collides, when each body's mask contains a bit of the other's category. Ground and BottomEdge
// set no category and keep the default.
PhysicsBody* makeBody(Kind kind) {
    const PhysicsMaterial material{0.1f, 0.5f, 0.5f};
    PhysicsBody* body = nullptr;
    switch (kind) {
        case Kind::Ball:
            body = PhysicsBody::createCircle(30.f, material);
            body->setCategoryBitmask(1);
            body->setCollisionBitmask(1);
            body->setContactTestBitmask(3);
            body->setTag(2);
            break;
        case Kind::Ground:
            body = PhysicsBody::createEdgeBox(Size(720.f, 100.f), material, 3.f);
            // Leaves out bit 2, the category of barriers and gates, so these fall through the
            // ground while the ball (1) is held.
            body->setCollisionBitmask(0xfffd);
            body->setContactTestBitmask(1);
            body->setTag(1);
            break;
        case Kind::Barrier:
        case Kind::FadedBarrier:
            body = PhysicsBody::createBox(Size(80.f, 80.f), material);
            body->setCategoryBitmask(2);
            body->setCollisionBitmask(0xfffe);
            // 0xfffe lacks the ball's bit 1. The ball's own test mask 3 still matches category 2,
            // but one direction is not enough, so the pair goes unreported.
            body->setContactTestBitmask(kind == Kind::Barrier ? 3 : 0xfffe);
            body->setTag(4);
            break;
        case Kind::BottomEdge:
            body = PhysicsBody::createEdgeSegment(Vec2(-20.f, 0.f), Vec2(720.f, 0.f), material, 3.f);
            // Leaves out bits 1 and 2, so ball, barrier and gate all pass. The contact test of 1
            // still reports the ball.
            body->setCollisionBitmask(0xfffc);
            body->setContactTestBitmask(1);
            body->setTag(8);
            break;
        case Kind::Gate:
            body = PhysicsBody::createBox(Size(200.f, 2.f), material);
            // Shares the barrier's category and masks; the tag is what lets a listener tell them
            // apart.
            body->setCategoryBitmask(2);
            body->setCollisionBitmask(0xfffe);
            body->setContactTestBitmask(3);
            body->setTag(16);
            break;
    }
    return body;
}

class MaskRuleTest : public PhysicsTest {};

// A mover falls from above onto a resting target. Held: it ends up on top of the target.
TEST_F(MaskRuleTest, PairsReportAndCollideByTheirMasks) {
    struct Case {
        const char* name;
        Kind mover;
        Kind target;
        bool reported;
        bool held;
        bool listenerVetoesBarriers;
    };
    const Case cases[] = {
        {"ball rests on the ground", Kind::Ball, Kind::Ground, true, true, true},
        {"ball passes a barrier", Kind::Ball, Kind::Barrier, true, false, true},
        {"ball passes a gate", Kind::Ball, Kind::Gate, true, false, true},
        {"ball passes a faded barrier unreported", Kind::Ball, Kind::FadedBarrier, false, false, true},
        {"ball passes the bottom edge", Kind::Ball, Kind::BottomEdge, true, false, true},
        {"barriers vetoed by the listener", Kind::Barrier, Kind::Barrier, true, false, true},
        {"barriers collide when not vetoed", Kind::Barrier, Kind::Barrier, true, true, false},
        {"barrier and ground ignore each other", Kind::Barrier, Kind::Ground, false, false, true},
        {"barrier and bottom edge ignore each other", Kind::Barrier, Kind::BottomEdge, false, false, true},
        {"gate and ground ignore each other", Kind::Gate, Kind::Ground, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = runScene(Scene::createWithPhysics());
        // place() and listen() attach to scene_, so it has to follow the new scene before either
        // is called.
        scene_ = scene;
        scene->getPhysicsWorld()->setGravity(Vec2(0.f, -1000.f));
        std::vector<int> sums;
        listen([&](PhysicsContact& contact) {
            // Returning false vetoes the collision for this touch. The sum 8 can come only from
            // two bodies tagged 4.
            sums.push_back(tagSum(contact));
            return !(c.listenerVetoesBarriers && tagSum(contact) == 8);
        });
        PhysicsBody* target = makeBody(c.target);
        target->setDynamic(false);
        place(target, Vec2(360.f, kTargetY));
        PhysicsBody* mover = makeBody(c.mover);
        Node* moving = place(mover, Vec2(360.f, kTargetY + 200.f));
        mover->setVelocity(Vec2(0.f, -300.f));
        // With nothing in the way the mover would drop 300 * 1.5 + 0.5 * 1000 * 1.5² = 1575, far
        // below the limit of kTargetY - 200 checked for passing movers.
        advance(1.5f);

        const int sum = target->getTag() + mover->getTag();
        EXPECT_EQ(std::count(sums.begin(), sums.end(), sum) > 0, c.reported);
        // Nothing but the expected pair may be reported, so an unreported case must leave the list
        // empty.
        EXPECT_EQ(sums.size() == 0, !c.reported);
        if (c.held) {
            EXPECT_GT(moving->getPositionY(), kTargetY);
        } else {
            EXPECT_LT(moving->getPositionY(), kTargetY - 200.f);
        }
        if (!c.held) {
            // A passing mover overlaps the target for several steps but may be asked about once. A
            // held one can touch again, so it has no such limit.
            EXPECT_LE(sums.size(), 1u);
        }
    }
}

// Once vetoed, two touching barriers pass through each other until they part; the next touch
// asks again.
TEST_F(MaskRuleTest, VetoedPairStaysVetoedUntilItSeparates) {
    PhysicsBody* wall = makeBody(Kind::Barrier);
    wall->setDynamic(false);
    place(wall, Vec2(360.f, 640.f));
    PhysicsBody* mover = makeBody(Kind::Barrier);
    mover->setGravityEnable(false);
    Node* moving = place(mover, Vec2(160.f, 640.f));
    // The 80 wide boxes touch when their centres are 80 apart, at x = 280 after 1.2 s. At 1.5 s
    // the mover is at 310, still overlapping, and at 3.5 s it is at 510, past the point of
    // separation at 440.
    mover->setVelocity(Vec2(100.f, 0.f));
    int asked = 0;
    // Vetoes the first touch and allows later ones.
    listen([&](PhysicsContact&) { return ++asked > 1; });

    advance(1.5f);  // halfway through the wall
    EXPECT_EQ(asked, 1);
    // An unchanged speed shows that the vetoed overlap gave no push.
    EXPECT_FLOAT_EQ(mover->getVelocity().x, 100.f);
    advance(2.f);  // out the far side
    EXPECT_EQ(asked, 1);
    EXPECT_GT(moving->getPositionX(), 360.f + 80.f);

    mover->setVelocity(Vec2(-100.f, 0.f));  // back again: asked anew, allowed, stopped
    advance(2.f);
    EXPECT_EQ(asked, 2);
    // Unhindered, the mover would be back at 310. Stopped, it rests near 440, with one unit
    // allowed for overlap.
    EXPECT_GT(moving->getPositionX(), 360.f + 79.f);
}

// Two static bodies never meet, whatever their masks.
TEST_F(MaskRuleTest, StaticBodiesNeverMeet) {
    int asked = 0;
    // Counts every begin and vetoes none, as the comparison is true from the first call on.
    listen([&](PhysicsContact&) { return ++asked > 0; });
    PhysicsBody* a = PhysicsBody::createBox(Size(100.f, 100.f));
    a->setDynamic(false);
    place(a, Vec2(300.f, 300.f));
    place(PhysicsBody::createEdgeBox(Size(300.f, 300.f)), Vec2(300.f, 300.f));
    step(10);
    EXPECT_EQ(asked, 0);
}

// Checks the mask rule on its own, without a simulation. In the last row A's masks 2 match B's
// category 2, but B's masks 2 miss A's category 1, so both answers are false.
TEST_F(MaskRuleTest, MaskArithmeticFollowsBothWays) {
    struct Case {
        uint32_t catA, colA, testA, catB, colB, testB;
        bool reports, collides;
    };
    const Case cases[] = {
        {1, 1, 3, PhysicsBody::kAllBits, 0xfffd, 1, true, true},  // ball, ground
        {1, 1, 3, 2, 0xfffe, 3, true, false},                     // ball, barrier
        {2, 0xfffe, 3, 2, 0xfffe, 3, true, true},                 // barrier, barrier
        {2, 0xfffe, 3, PhysicsBody::kAllBits, 0xfffd, 1, false, false},
        {1, 2, 2, 2, 2, 2, false, false},  // each mask matches one way only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.catA << "/" << c.colA << "/" << c.testA << " vs " << c.catB
                                          << "/" << c.colB << "/" << c.testB);
        // No node holds these bodies, so the RefPtr does.
        RefPtr<PhysicsBody> a = PhysicsBody::createCircle(1.f);
        RefPtr<PhysicsBody> b = PhysicsBody::createCircle(1.f);
        a->setCategoryBitmask(c.catA), a->setCollisionBitmask(c.colA), a->setContactTestBitmask(c.testA);
        b->setCategoryBitmask(c.catB), b->setCollisionBitmask(c.colB), b->setContactTestBitmask(c.testB);
        EXPECT_EQ(a->reportsContactWith(*b), c.reports);
        // Asked from both sides, because the answer must not depend on which body comes first.
        EXPECT_EQ(b->reportsContactWith(*a), c.reports);
        EXPECT_EQ(a->collidesWith(*b), c.collides);
        EXPECT_EQ(b->collidesWith(*a), c.collides);
    }
}

}  // namespace
}  // namespace engine
