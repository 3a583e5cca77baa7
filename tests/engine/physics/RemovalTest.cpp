// Changing the world from inside a contact callback: the changes wait for the end of the step, and
// nothing freed is touched afterwards (this program runs under AddressSanitizer).
#include "PhysicsTestSupport.h"

namespace engine {
namespace {

class RemovalTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        freshScene();
    }

    // A new running physics scene with gravity and a ground 100 high along the bottom.
    void freshScene() {
        scene_ = runScene(Scene::createWithPhysics());
        world_ = scene_->getPhysicsWorld();
        world_->setGravity(Vec2(0.f, -1000.f));
        ground_ = place(PhysicsBody::createEdgeBox(Size(720.f, 100.f), {}, 3.f), Vec2(360.f, 50.f));
        ground_->getPhysicsBody()->setTag(1);
    }

    // A ball that lands on the ground after a few frames.
    Node* dropBall(float x, Node* parent = nullptr) {
        PhysicsBody* body = PhysicsBody::createCircle(20.f);
        body->setTag(2);
        return place(body, Vec2(x, 140.f), parent);
    }

    Node* ground_ = nullptr;
};

TEST_F(RemovalTest, NodesRemovedInsideACallbackTakeTheirBodiesOut) {
    struct Case {
        const char* name;
        int balls;         // landing in the same step
        bool removeOwner;  // the layer whose listener is called goes too
    };
    const Case cases[] = {
        {"one ball removes itself", 1, false},
        {"each of three balls in one step", 3, false},
        {"the listener's own layer goes with its balls", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        Node* layer = Node::create();
        scene_->addChild(layer);
        for (int i = 0; i < c.balls; ++i) dropBall(100.f + 200.f * float(i), layer);
        int heard = 0;
        listen(
            [&](PhysicsContact& contact) {
                ++heard;
                for (PhysicsShape* shape : {contact.getShapeA(), contact.getShapeB()}) {
                    Node* node = shape->getBody()->getNode();
                    if (node && shape->getBody()->getTag() == 2) node->removeFromParent();  // last reference
                }
                if (c.removeOwner) layer->removeFromParent();
                return true;
            },
            layer);
        advance(1.f);
        EXPECT_GE(heard, 1);
        EXPECT_EQ(world_->getBodies().size(), 1u);  // the ground alone
        EXPECT_EQ(world_->getBodies()[0].get(), ground_->getPhysicsBody());
        step(10);
    }
}

TEST_F(RemovalTest, BodiesAddedOrSwappedInsideACallbackJoinAfterTheStep) {
    Node* ball = dropBall(360.f);
    Node* added = nullptr;
    size_t bodiesDuringCallback = 0;
    listen([&](PhysicsContact&) {
        if (added) return true;
        added = dropBall(100.f);
        ball->setPhysicsBody(PhysicsBody::createCircle(10.f));
        bodiesDuringCallback = world_->getBodies().size();
        return true;
    });
    advance(1.f);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(bodiesDuringCallback, 4u);  // the old ball body still leaving
    EXPECT_EQ(world_->getBodies().size(), 3u);
    EXPECT_EQ(added->getPhysicsBody()->getWorld(), world_);
    EXPECT_NEAR(added->getPositionY(), 100.f + 1.5f + 20.f, 2.f);  // it fell and landed too
}

TEST_F(RemovalTest, SceneReplacedFromACallbackEndsItsWorldSafely) {
    dropBall(360.f);
    dropBall(500.f);
    int heard = 0;
    RefPtr<Scene> next = Scene::createWithPhysics();
    listen([&](PhysicsContact&) {
        ++heard;
        Director::getInstance()->replaceScene(next.get());
        return true;
    });
    advance(1.f);
    EXPECT_GE(heard, 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
    step(30);
}

TEST_F(RemovalTest, BodyOfADestroyedNodeIsForgotten) {
    RefPtr<PhysicsBody> body = PhysicsBody::createCircle(5.f);
    {
        Node* node = Node::create();
        node->setPhysicsBody(body.get());
        EXPECT_EQ(body->getNode(), node);
    }
    step();  // the pool drops the node
    EXPECT_EQ(body->getNode(), nullptr);
    Node* other = place(body.get(), Vec2(10.f, 500.f));
    EXPECT_EQ(body->getNode(), other);
}

}  // namespace
}  // namespace engine
