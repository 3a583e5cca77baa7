// Nodes, listeners and scenes that end themselves from inside their own callbacks.
#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class LifetimeTest : public engine::testing::EngineTest {};

TEST_F(LifetimeTest, NodeRemovesItselfFromItsOwnTimer) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule(
        [node, &runs](float) {
            // Counted before the removal, because that may free the node and this closure along
            // with it.
            ++runs;
            node->removeFromParent();
        },
        0.f, "bye");
    // An interval of 0 makes the timer due in each frame, so without the removal three steps would
    // count 3.
    step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(LifetimeTest, NodeRemovesItselfFromItsOwnUpdate) {
    Scene* scene = runScene();
    struct Self : Node {
        // Points at the test's own counter, which can still be read after the node is gone.
        int* runs;
        void update(float) override {
            ++*runs;
            removeFromParent();
        }
    };
    // Node::create would make a plain Node, so init and autorelease are called by hand. The
    // scene's reference then keeps the node alive until it removes itself.
    auto* node = new Self();
    int runs = 0;
    node->runs = &runs;
    node->init();
    node->autorelease();
    scene->addChild(node);
    node->scheduleUpdate();
    step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(LifetimeTest, ClaimerRemovesItsNodeOnTouchEnded) {
    Scene* scene = runScene();
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The node is captured as a raw pointer, so this must not run again once the node has left the
    // scene.
    listener->onTouchEnded = [node](Touch*, Event*) { node->removeFromParent(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    tap({5, 5});
    step(2);
    // The listener should have ended with its node. Were it still registered, this second tap
    // would call removeFromParent on a node that may already be freed.
    tap({5, 5});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LifetimeTest, ClaimerRemovesItsNodeOnTouchBegan) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ended = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node](Touch*, Event*) {
        node->removeFromParent();
        // Claims the touch although the node has just gone. The move and the lift that follow
        // belong to a claimer that no longer exists, so onTouchEnded must stay silent.
        return true;
    };
    listener->onTouchEnded = [&ended](Touch*, Event*) { ++ended; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    touchDown({5, 5});
    touchMove({6, 6});
    touchUp({6, 6});
    step(1);
    EXPECT_EQ(ended, 0);
}

TEST_F(LifetimeTest, SequenceEndingInRemoveSelfAndCallFunc) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // Removing the node stops its actions, yet the call placed behind RemoveSelf must still run
    // exactly once, so the sequence has to survive the cleanup it causes. Advancing 0.5 s leaves
    // ample time after the 0.1 s delay.
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&calls] { ++calls; })));
    advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LifetimeTest, CallFuncRemovesItsNodeMidSequence) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // The node goes in the first action, so the move behind it is left without a target and must
    // not be started on it.
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     MoveBy::create(0.2f, Vec2(10, 0))));
    advance(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(LifetimeTest, ReplaceSceneFromTouchOfTheOldScene) {
    Scene* scene = runScene();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Replaces the scene that the running callback's own listener is attached to.
    listener->onTouchEnded = [](Touch*, Event*) { Director::getInstance()->replaceScene(Scene::create()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    tap({5, 5});
    step(2);
    // The pointers are compared and the old scene is not used, since it may be freed by now.
    EXPECT_NE(director()->getRunningScene(), scene);
}

TEST_F(LifetimeTest, TimerRemovesAnotherNodeWhoseTimerIsDueInTheSameFrame) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bRuns = 0;
    a->scheduleOnce([b](float) { b->removeFromParent(); }, 0.f, "a");
    b->schedule([&bRuns](float) { ++bRuns; }, 0.f, "b");
    step(3);
    // The order of the two timers within the first frame is left open: b has run 0 times if a went
    // first, and once if b did.
    EXPECT_LE(bRuns, 1);
}

}  // namespace

namespace {

TEST_F(LifetimeTest, NodeMovedBetweenParentsWithoutCleanupKeepsItsActionsTimersAndListeners) {
    Scene* scene = runScene();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    // The RefPtr keeps the node alive while it has no parent between the two removals and
    // additions.
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 100));
    first->addChild(node.get());
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    int ticks = 0, touches = 0;
    node->schedule([&ticks](float) { ++ticks; }, 0.f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts and claims in one expression: the incremented count is above 0, so the result is
    // true.
    listener->onTouchBegan = [&touches](Touch*, Event*) { return ++touches > 0; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node.get());
    advance(0.5f);
    const int ticksBefore = ticks;
    // Without cleanup the timer, the move and the listener are kept but stand still while the node
    // is outside the scene, so the five steps add no ticks.
    node->removeFromParentAndCleanup(false);
    step(5);
    EXPECT_EQ(ticks, ticksBefore);
    second->addChild(node.get());
    // Half of the 1 s move was played before the node was detached, about 30 of 60; this second
    // covers the rest and the move stops at its end.
    advance(1.f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.f);
    EXPECT_GT(ticks, ticksBefore);
    // The callback makes no hit test of its own, so the tap counts although the node now stands at
    // x 60.
    tap({5, 5});
    EXPECT_EQ(touches, 1);

    node->removeFromParent();  // with cleanup: all of it ends
    first->addChild(node.get());
    node->runAction(MoveBy::create(0.f, Vec2(0, 0)));
    // After a removal with cleanup, adding the node again brings nothing back: both counts must
    // stay where they are.
    const int ticksAfter = ticks;
    step(3);
    tap({5, 5});
    EXPECT_EQ(ticks, ticksAfter);
    EXPECT_EQ(touches, 1);
}

}  // namespace
