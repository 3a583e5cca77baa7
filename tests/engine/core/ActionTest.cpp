/*
 * Runs Progress actions on a node and checks, frame by frame, when they start, which values they
 * receive and when they let go of their target. The fixture puts a fresh node on stage, a test
 * hands it actions and moves time with step(), then reads the values back from the action's `seen`
 * list. getTarget() doubles as the sign of a running action: it is the node while the action is
 * held and null once it has ended or been stopped.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Actions are held in RefPtr here: a finished action is released.
class ActionTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, NewActionFirstStepsInTheNextFrameAndEndsOnExactlyOne) {
    // A quarter is exact in binary, so four frames add up to exactly 1. The fifth step shows that
    // nothing more arrives after the end.
    setFrameDelta(0.25f);
    RefPtr<Progress> progress = Progress::create(1);
    node->runAction(progress.get());
    EXPECT_EQ(progress->getTarget(), node);  // started at once
    EXPECT_TRUE(progress->seen.empty());
    step(5);
    EXPECT_EQ(progress->seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(progress->getTarget(), nullptr);  // stopped when done
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationCompletesAtItsFirstStep) {
    RefPtr<Progress> progress = Progress::create(0);
    node->runAction(progress.get());
    step();
    EXPECT_EQ(progress->seen, (std::vector<float>{1.f}));
}

TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped) {
    RefPtr<Progress> a = Progress::create(1);
    a->setTag(3);
    node->runAction(a.get());
    node->runAction(Progress::create(1));
    EXPECT_EQ(node->getActionByTag(3), a.get());
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(a->getTarget(), nullptr);
}

TEST_F(ActionTest, StoppingFromInsideAStepIsSafe) {
    RefPtr<Progress> other = Progress::create(1);
    RefPtr<Progress> stopper = Progress::create(1);
    // The stop comes while the node's actions are being stepped. `other` was added second, so it
    // must be skipped in this same frame.
    stopper->onUpdate = [&](float) { node->stopAllActions(); };
    node->runAction(stopper.get());
    node->runAction(other.get());
    step(3);
    EXPECT_EQ(stopper->seen.size(), 1u);
    EXPECT_TRUE(other->seen.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausingATargetHoldsOnlyItsActions) {
    Node* other = Node::create();
    node->getParent()->addChild(other);
    RefPtr<Progress> held = Progress::create(1);
    RefPtr<Progress> free = Progress::create(1);
    node->runAction(held.get());
    other->runAction(free.get());
    actionManager()->pauseTarget(node);
    step(3);
    EXPECT_TRUE(held->seen.empty());
    EXPECT_EQ(free->seen.size(), 3u);
    actionManager()->resumeTarget(node);
    step();
    EXPECT_EQ(held->seen.size(), 1u);
}

TEST_F(ActionTest, AnActionAlreadyRunningIsNotRunAgain) {
    Node* other = Node::create();
    node->getParent()->addChild(other);
    RefPtr<Progress> progress = Progress::create(1);
    node->runAction(progress.get());
    // Both repeats are ignored: a second entry would step the action twice a frame, and the call
    // on `other` would move its target.
    node->runAction(progress.get());
    other->runAction(progress.get());
    step();
    EXPECT_EQ(progress->seen.size(), 1u);
    EXPECT_EQ(progress->getTarget(), node);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionOnANodeOffStageWaitsUntilItEnters) {
    Node* loose = Node::create();
    RefPtr<Progress> progress = Progress::create(1);
    loose->runAction(progress.get());
    step(3);
    EXPECT_TRUE(progress->seen.empty());
    // Joining a running parent brings the node on stage. The three earlier frames are not made up
    // for, so one step gives one value.
    node->addChild(loose);
    step();
    EXPECT_EQ(progress->seen.size(), 1u);
}

}  // namespace
}  // namespace engine
