// The world as nodes see it: bodies follow and move their nodes, join and leave with them, and
// step the same way at any frame rate.
#include <cmath>
#include <cstring>

#include "PhysicsTestSupport.h"

namespace engine {
namespace {

class WorldTest : public PhysicsTest {};

TEST_F(WorldTest, DynamicBodyMovesItsNodeWithinAMovingParent) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 100.f);
    scene_->addChild(parent);
    PhysicsBody* body = PhysicsBody::createCircle(10.f);
    Node* node = place(body, Vec2(50.f, 50.f), parent);
    step();
    EXPECT_FLOAT_EQ(body->getPosition().x, 150.f);

    body->setVelocity(Vec2(60.f, 0.f));
    // At 60 units a second for one second the body travels 60 in the world. The parent stands
    // still, so the node's local x goes from 50 to 110.
    advance(1.f);
    EXPECT_NEAR(node->getPositionX(), 110.f, 0.01f);  // in the parent's space
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.01f);

    parent->setPosition(100.f, 300.f);  // an ancestor that moves carries the body
    // The body's world y becomes 300 + 50 = 350. The node's own y must stay 50: the parent's move
    // goes into the body and must not come back as a change of the node's place within the parent.
    step();
    EXPECT_NEAR(body->getPosition().y, 350.f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 0.01f);
}

TEST_F(WorldTest, MovedOrTurnedNodeMovesItsBodyStaticOrDynamic) {
    // The first box stays in the scene, so the second is moved right on top of it. That one is
    // static and is not pushed out of the overlap; with the order turned round, the contact could
    // shift the dynamic box off the expected place.
    for (bool dynamic : {true, false}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        PhysicsBody* body = PhysicsBody::createBox(Size(20.f, 20.f));
        body->setDynamic(dynamic);
        // Without gravity nothing but the node moves the dynamic box, so its place can be checked
        // as tightly as the static one's.
        body->setGravityEnable(false);
        Node* node = place(body, Vec2(10.f, 10.f));
        step();
        node->setPosition(200.f, 300.f);
        node->setRotation(30.f);
        step();
        EXPECT_NEAR(body->getPosition().x, 200.f, 1e-3f);
        EXPECT_NEAR(body->getPosition().y, 300.f, 1e-3f);
        EXPECT_NEAR(body->getRotation(), 30.f, 1e-3f);
        EXPECT_NEAR(node->getRotation(), 30.f, 1e-3f);
    }
}

TEST_F(WorldTest, StaticBodyMovedByItsNodeStillStopsABall) {
    world_->setGravity(Vec2(0.f, -1000.f));
    Node* ground = place(PhysicsBody::createEdgeBox(Size(720.f, 100.f), {}, 3.f), Vec2(360.f, 0.f));
    // This step lets the world take in the ground at its first place, so the next line moves a
    // body already known to it. The top edge is at 0 + 50 = 50 here and at -300 + 50 = -250
    // afterwards.
    step();
    ground->setPositionY(-300.f);  // slid down as the ground of a climbing game does
    // A ground left behind at its old place would catch the ball at 50 + 20 = 70. Falling the 330
    // units to -230 takes about 0.8 of the 2 seconds, which leaves time to come to rest.
    Node* ball = place(PhysicsBody::createCircle(20.f), Vec2(360.f, 100.f));
    advance(2.f);
    EXPECT_NEAR(ball->getPositionY(), -250.f + 20.f, 3.f);
}

TEST_F(WorldTest, GravitySwitchesPerBody) {
    world_->setGravity(Vec2(0.f, -1000.f));
    EXPECT_EQ(world_->getGravity(), Vec2(0.f, -1000.f));
    PhysicsBody* floating = PhysicsBody::createCircle(10.f);
    floating->setGravityEnable(false);
    Node* still = place(floating, Vec2(100.f, 600.f));
    Node* falling = place(PhysicsBody::createCircle(10.f), Vec2(300.f, 600.f));
    advance(0.5f);
    // Compared exactly: with no gravity and no velocity the body has to leave the node's value
    // untouched, without even a rounding error.
    EXPECT_EQ(still->getPositionY(), 600.f);
    EXPECT_NEAR(falling->getPositionY(), 600.f - 0.5f * 1000.f * 0.25f, 3.f);

    floating->setGravityEnable(true);  // a first tap: gravity on and a kick upwards
    floating->setVelocity(Vec2(0.f, 500.f));
    advance(0.5f);
    // The kick gives 500 * 0.5 = 250 up and gravity takes back half of 1000 * 0.25 = 125, so the
    // node ends at 725. The velocity is then 500 - 1000 * 0.5 = 0, the top of the jump.
    EXPECT_NEAR(still->getPositionY(), 600.f + 250.f - 125.f, 3.f);
    EXPECT_NEAR(floating->getVelocity().y, 0.f, 1.f);
}

TEST_F(WorldTest, RotationCanBeLockedAgainstContacts) {
    world_->setGravity(Vec2(0.f, -1000.f));
    place(PhysicsBody::createEdgeSegment(Vec2(-400.f, 0.f), Vec2(400.f, 0.f)), Vec2(360.f, 100.f));
    // The free run proves that this drop really turns the box; without it the locked check could
    // pass on a fall that never causes a turn.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        // A box dropped on one corner: it tips over unless locked.
        PhysicsBody* box = PhysicsBody::createBox(Size(60.f, 60.f));
        box->setRotationEnable(!locked);
        Node* node = place(box, Vec2(360.f, 300.f));
        // The lock holds off turns caused by contacts, not one set through the node, so a locked
        // box has to keep these 30 degrees through landing.
        node->setRotation(30.f);
        advance(2.f);
        if (locked) {
            EXPECT_NEAR(node->getRotation(), 30.f, 1e-3f);
        } else {
            EXPECT_GT(std::fabs(node->getRotation() - 30.f), 10.f);
        }
        // Taken out so that the next box falls on the edge and not on this one.
        node->removeFromParent();
    }
}

TEST_F(WorldTest, BodiesAreInTheWorldOnlyWhileTheirNodesRunInIt) {
    // The test keeps its own reference because it still questions this body after the holder has
    // swapped it for another.
    RefPtr<PhysicsBody> body = PhysicsBody::createCircle(10.f);
    Node* holder = Node::create();  // not on stage yet
    holder->setPhysicsBody(body.get());
    EXPECT_EQ(body->getNode(), holder);
    EXPECT_EQ(body->getWorld(), nullptr);
    scene_->addChild(holder);
    EXPECT_EQ(body->getWorld(), world_);
    EXPECT_EQ(world_->getBodies().size(), 1u);

    // A covered scene's bodies leave its world and come back with it.
    Director::getInstance()->pushScene(Scene::create());
    // Scene changes are checked after a step, whereas adding or removing a node, or swapping its
    // body, has to show in the world at once.
    step();
    EXPECT_EQ(body->getWorld(), nullptr);
    Director::getInstance()->popScene();
    step();
    EXPECT_EQ(body->getWorld(), world_);

    // Leaving the parent gives up the scene's reference. This one keeps the holder alive so that
    // it can be added again, later even to another scene.
    RefPtr<Node> keep(holder);
    holder->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world_->getBodies().empty());

    // Replacing the body takes the old one out; a plain scene has no world to join.
    scene_->addChild(holder);
    PhysicsBody* second = PhysicsBody::createCircle(5.f);
    holder->setPhysicsBody(second);
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(second->getWorld(), world_);
    holder->removeFromParent();
    Scene* plain = runScene(Scene::create());
    plain->addChild(holder);
    EXPECT_EQ(second->getWorld(), nullptr);
}

TEST_F(WorldTest, ListenersAreAskedInSceneGraphOrderWithTheContactsBodies) {
    Node* below = Node::create();
    Node* above = Node::create();
    // The node in front, with the higher order, has to be asked first. Its listener is registered
    // second, so order of registration would give the opposite result and fail the test.
    scene_->addChild(below, 0);
    scene_->addChild(above, 1);
    std::vector<std::string> heard;
    listen(
        [&](PhysicsContact& contact) {
            heard.push_back("below " + std::to_string(tagSum(contact)));
            return true;
        },
        below);
    listen(
        [&](PhysicsContact& contact) {
            heard.push_back("above " + std::to_string(tagSum(contact)));
            EXPECT_NE(contact.getShapeA()->getBody()->getNode(), nullptr);
            return true;
        },
        above);
    PhysicsBody* a = PhysicsBody::createCircle(20.f);
    a->setTag(2);
    PhysicsBody* b = PhysicsBody::createCircle(20.f);
    b->setTag(4);
    place(a, Vec2(100.f, 100.f));
    // The centres are 30 apart and the radii add up to 40, so the circles touch in the first step.
    // The tags sum to 6 whichever of the two is shape A.
    place(b, Vec2(130.f, 100.f));
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"above 6", "below 6"}));

    // A listener whose node left the stage hears nothing.
    heard.clear();
    above->removeFromParent();
    place(PhysicsBody::createCircle(20.f), Vec2(400.f, 400.f));
    place(PhysicsBody::createCircle(20.f), Vec2(420.f, 400.f));
    step();
    // Only the new, untagged pair is heard. The first two circles still overlap, but a contact
    // that goes on is not announced again.
    EXPECT_EQ(heard, (std::vector<std::string>{"below 0"}));
}

// Places, then turns, of a pile falling onto a ground in `scene`, after `run` has stepped it.
std::vector<float> runPile(Scene* scene, const std::function<void()>& run) {
    scene->getPhysicsWorld()->setGravity(Vec2(0.f, -1000.f));
    auto* ground = Node::create();
    ground->setPosition(360.f, 50.f);
    ground->setPhysicsBody(PhysicsBody::createEdgeBox(Size(600.f, 100.f), {}, 3.f));
    scene->addChild(ground);
    std::vector<Node*> nodes;
    for (int i = 0; i < 40; ++i) {
        Node* node = Node::create();
        // Eight columns 41 apart and five rows 45 apart, wide enough that nothing overlaps at the
        // start; each row is shifted by 3 so that columns do not stand straight. Body 10 is in
        // column 2 of row 1, at x = 200 + 82 + 3 = 285 and y = 345.
        node->setPosition(200.f + float(i % 8) * 41.f + float(i / 8) * 3.f, 300.f + float(i / 8) * 45.f);
        node->setPhysicsBody(i % 2 ? PhysicsBody::createBox(Size(30.f, 30.f))
                                   : PhysicsBody::createCircle(18.f));
        scene->addChild(node);
        nodes.push_back(node);
    }
    run();
    std::vector<float> out;
    for (Node* n : nodes) {
        out.push_back(n->getPositionX());
        out.push_back(n->getPositionY());
        out.push_back(n->getRotation());
    }
    return out;
}

TEST_F(WorldTest, RunsAreTheSameBitForBitAndAtAnyFrameRate) {
    auto run = [&](int fps) {
        // The rate is set before the scene is built, and each run gets a new scene with its own
        // world, so nothing carries over between runs.
        setFrameDelta(1.f / float(fps));
        Scene* scene = runScene(Scene::createWithPhysics());
        return runPile(scene, [&] { advance(2.f); });
    };
    const std::vector<float> first = run(60);
    const std::vector<float> again = run(60);
    const std::vector<float> slower = run(30);
    ASSERT_EQ(first.size(), again.size());
    // Comparing bytes allows no tolerance: a difference in the last bit of one float fails.
    EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(float)), 0);
    // This holds only if the world moves in time steps that do not depend on the frame's length.
    // Feeding the frame delta straight into the simulation would round differently and break it.
    EXPECT_EQ(std::memcmp(first.data(), slower.data(), first.size() * sizeof(float)), 0);
    // The pile did settle onto the ground rather than stay put.
    EXPECT_LT(first[1], 250.f);
}

TEST_F(WorldTest, EdgeBodyMadeDynamicFallsWithoutNaN) {
    world_->setGravity(Vec2(0.f, -1000.f));
    // With a border of 0 the segment has no area, so a mass worked out from area would be zero,
    // and dividing by it is how NaN could get into the position.
    for (float border : {0.f, 3.f}) {
        SCOPED_TRACE(border);
        PhysicsBody* edge = PhysicsBody::createEdgeSegment(Vec2(-50.f, 0.f), Vec2(50.f, 0.f), {}, border);
        edge->setDynamic(true);
        Node* node = place(edge, Vec2(360.f, 600.f));
        advance(0.5f);
        EXPECT_TRUE(std::isfinite(node->getPositionY()));
        EXPECT_NEAR(node->getPositionY(), 600.f - 125.f, 3.f);
        node->removeFromParent();
    }
}

TEST_F(WorldTest, BodyHandedToAnotherNodeLeavesTheFirst) {
    Node* first = place(PhysicsBody::createCircle(10.f), Vec2(100.f, 100.f));
    step();  // the pool lets go: the first node holds the only reference
    Node* second = place(nullptr, Vec2(300.f, 300.f));
    // The body has to be kept alive while it changes hands: if the first node let go before the
    // second took hold, its last reference would be gone.
    second->setPhysicsBody(first->getPhysicsBody());
    EXPECT_EQ(first->getPhysicsBody(), nullptr);
    ASSERT_NE(second->getPhysicsBody(), nullptr);
    EXPECT_EQ(second->getPhysicsBody()->getNode(), second);
    step();
    // The body takes the place of its new node instead of dragging that node to 100.
    EXPECT_NEAR(second->getPhysicsBody()->getPosition().x, 300.f, 1e-3f);
}

TEST_F(WorldTest, AnInstalledPhysicsStepTakesThePlaceOfTheWorlds) {
    PhysicsBody* body = PhysicsBody::createCircle(10.f);
    Node* node = place(body, Vec2(100.f, 100.f));
    body->setVelocity(Vec2(60.f, 0.f));
    int hooked = 0;
    director()->setPhysicsStep([&](Scene* running, float) {
        EXPECT_EQ(running, scene_);
        ++hooked;
    });
    step(6);
    EXPECT_EQ(hooked, 6);
    // The body has a velocity, yet the node stays exactly where it was, since the hook does not
    // step the world.
    EXPECT_EQ(node->getPositionX(), 100.f);
    director()->setPhysicsStep(nullptr);
    step(6);
    // Six frames at 60 units a second give 6 units. The six hooked frames are not made up for, or
    // the node would be at 112.
    EXPECT_NEAR(node->getPositionX(), 106.f, 1e-3f);
}

}  // namespace
}  // namespace engine
