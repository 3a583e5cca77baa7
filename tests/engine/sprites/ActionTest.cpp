/*
 * Drives engine actions on one node frame by frame and compares the node's state with
 * hand-computed values. The fixture fixes the frame length and puts a node into a running scene; a
 * test then starts actions with runAction, advances time with step() and reads the node back.
 * Property changes over time are covered by one table of cases that share the node, so its state
 * is reset between rows. The other tests look at combinations: concurrent moves, sequences,
 * spawns, repeats, early stops, removal of the node and following another node. Several of them
 * count frames exactly, so changing the frame delta would invalidate their step counts and
 * expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Frames of 0.1 s so that step counts read as tenths of a second.
class ActionTest : public engine::testing::EngineTest {
protected:
    // The base fixture is set up first, since the frame delta and the scene are requested from it.
    // The node is a child of the running scene, which RemoveSelf later relies on when it checks
    // the parent.
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.1f);
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

// One row of the table: arrange changes the freshly reset node, make builds the action, steps
// frames pass, and read extracts the single number compared with expected.
struct PropertyCase {
    const char* name;
    std::function<void(Node*)> arrange;
    // A factory rather than a ready action, so each action is created just before it runs and none
    // waits while earlier rows are stepping.
    std::function<Action*()> make;
    int steps;
    std::function<float(Node*)> read;
    float expected;
};

float posX(Node* n) {
    return n->getPosition().x;
}
float posY(Node* n) {
    return n->getPosition().y;
}
// Byte-sized channels are converted to float so that they fit the same reader signature and
// tolerance as positions and angles.
float opacity(Node* n) {
    return float(n->getOpacity());
}
float red(Node* n) {
    return float(n->getColor().r);
}
float blue(Node* n) {
    return float(n->getColor().b);
}

// Runs each row on the same node. Steps are tenths of a second, so for a one-second action 5 steps
// mean half way and 10 mean the end.
TEST_F(ActionTest, IntervalActionsReachTheirValuesOverTime) {
    const auto none = [](Node*) {};
    // The end point comes first, then the two control points. At t = 0.5 the weights are 3/8, 3/8
    // and 1/8, so x = 0 + 3.75 + 1.25 = 5 and y = 3.75 + 3.75 + 0 = 7.5.
    const BezierConfig arc{{10, 0}, {0, 10}, {10, 10}};
    // Some expectations hinge on rounding or range. Half of 255 is 127.5 and is read as 128; blue
    // 255 + 50 stays at 255, while red 255 - 100 gives 155. Angles are not wrapped: from 350 to 10
    // the short way is +20, so the middle is 360, and 30 - 90 stays -60.
    const PropertyCase cases[] = {
        {"MoveBy before any frame", none,
         [] {
             return MoveBy::create(1, {10, 20});
         },
         0, posX, 0},
        {"MoveBy first frame", none,
         [] {
             return MoveBy::create(1, {10, 20});
         },
         1, posY, 2},
        {"MoveBy half", none,
         [] {
             return MoveBy::create(1, {10, 20});
         },
         5, posX, 5},
        {"MoveBy past the end", none,
         [] {
             // 14 frames are 1.4 s, longer than the action, and the move must hold at its full
             // distance instead of extrapolating to 28.
             return MoveBy::create(1, {10, 20});
         },
         14, posY, 20},
        {"MoveTo half", [](Node* n) { n->setPosition(10, 0); },
         [] {
             return MoveTo::create(1, {30, 0});
         },
         5, posX, 20},
        {"MoveTo zero duration", none,
         [] {
             return MoveTo::create(0, {7, 0});
         },
         1, posX, 7},
        {"JumpBy top of the hop", none,
         [] {
             // A hop is a parabola, 4 * height * f * (1 - f), so half way through a single hop y =
             // 4 * 4 * 0.5 * 0.5 = 4.
             return JumpBy::create(1, {10, 0}, 4, 1);
         },
         5, posY, 4},
        {"JumpBy lands", none,
         [] {
             return JumpBy::create(1, {10, 0}, 4, 2);
         },
         10, posY, 0},
        {"JumpTo x", none,
         [] {
             return JumpTo::create(1, {-10, 0}, 4, 2);
         },
         10, posX, -10},
        {"BezierBy mid x", none, [=] { return BezierBy::create(1, arc); }, 5, posX, 5},
        {"BezierBy mid y", none, [=] { return BezierBy::create(1, arc); }, 5, posY, 7.5f},
        {"BezierTo ends on the point", [](Node* n) { n->setPosition(5, 5); },
         [=] { return BezierTo::create(1, arc); }, 10, posX, 10},
        {"ScaleTo half", none, [] { return ScaleTo::create(1, 3); }, 5,
         [](Node* n) { return n->getScaleX(); }, 2},
        {"ScaleTo per axis", none, [] { return ScaleTo::create(1, 3, 5); }, 10,
         [](Node* n) { return n->getScaleY(); }, 5},
        {"ScaleBy multiplies", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 1.5f); }, 10,
         [](Node* n) { return n->getScaleX(); }, 3},
        {"RotateTo half", none, [] { return RotateTo::create(1, 90); }, 5,
         [](Node* n) { return n->getRotation(); }, 45},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, 5, [](Node* n) { return n->getRotation(); }, 360},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -90); }, 10,
         [](Node* n) { return n->getRotation(); }, -60},
        {"SkewTo x", none, [] { return SkewTo::create(1, 20, 10); }, 5, [](Node* n) { return n->getSkewX(); },
         10},
        {"SkewBy y", [](Node* n) { n->setSkewY(5); }, [] { return SkewBy::create(1, 0, 10); }, 10,
         [](Node* n) { return n->getSkewY(); }, 15},
        {"FadeOut half", none, [] { return FadeOut::create(1); }, 5, opacity, 128},
        {"FadeIn from transparent", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); }, 10,
         opacity, 255},
        {"FadeTo", none, [] { return FadeTo::create(0.5f, 100); }, 5, opacity, 100},
        {"TintTo half", none, [] { return TintTo::create(1, 0, 0, 0); }, 5, red, 128},
        {"TintBy clamps", none, [] { return TintBy::create(1, -100, 0, 50); }, 10, blue, 255},
        {"TintBy subtracts", none, [] { return TintBy::create(1, -100, 0, 50); }, 10, red, 155},
        {"Speed doubles", none,
         [] {
             // Three frames are 0.3 s outside but 0.6 s for the inner move, hence 6 of 10.
             return Speed::create(MoveBy::create(1, {10, 0}), 2);
         },
         3, posX, 6},
        {"EaseIn rate 2", none,
         [] {
             // Easing bends the time, not the distance: 0.5 squared is 0.25, so 25 of 100. EaseOut
             // below uses the inverse exponent, 0.5 to the power 1/2, which gives 70.71.
             return EaseIn::create(MoveBy::create(1, {100, 0}), 2);
         },
         5, posX, 25},
        {"EaseOut rate 2", none,
         [] {
             return EaseOut::create(MoveBy::create(1, {100, 0}), 2);
         },
         5, posX, 70.710678f},
        {"EaseInOut rate 2 middle", none,
         [] {
             return EaseInOut::create(MoveBy::create(1, {100, 0}), 2);
         },
         5, posX, 50},
        {"EaseBackOut overshoots", none,
         [] {
             // With the usual back constant 1.70158 and u = 0.7 - 1 = -0.3, the curve is 1 + u * u
             // * (2.70158 * u + 1.70158) = 1.0802, so the node is beyond its target before it
             // settles.
             return EaseBackOut::create(MoveBy::create(1, {100, 0}));
         },
         7, posX, 108.02f},
        {"EaseSineOut", none,
         [] {
             return EaseSineOut::create(MoveBy::create(1, {100, 0}));
         },
         5, posX, 70.710678f},
        {"EaseBounceOut ends", none,
         [] {
             return EaseBounceOut::create(MoveBy::create(1, {100, 0}));
         },
         10, posX, 100},
    };
    for (const auto& c : cases) {
        // Many rows end before their action does. Without this stop the leftover action would keep
        // changing the node during the next row, whatever the resets below put back.
        node_->stopAllActions();
        node_->setPosition(0, 0);
        node_->setScale(1);
        node_->setRotation(0);
        node_->setSkewX(0);
        node_->setSkewY(0);
        node_->setOpacity(255);
        node_->setColor(Color3B::white());
        // Runs after the resets, which would otherwise overwrite the row's starting state, and
        // before runAction, so the action starts from it.
        c.arrange(node_);
        node_->runAction(c.make());
        step(c.steps);
        // The tolerance absorbs accumulated frame time and rounded literals such as 108.02, yet
        // still tells 128 from 127.5.
        EXPECT_NEAR(c.read(node_), c.expected, 0.05f) << c.name;
    }
}

TEST_F(ActionTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // std::function lets plain easing functions share the array with lambdas that bind the extra
    // parameter.
    const std::function<float(float)> curves[] = {
        [](float t) { return easing::easeIn(t, 2.5f); },
        [](float t) { return easing::easeOut(t, 2.5f); },
        [](float t) { return easing::easeInOut(t, 2.5f); },
        easing::sineIn,
        easing::sineOut,
        easing::sineInOut,
        easing::exponentialIn,
        easing::exponentialOut,
        easing::exponentialInOut,
        easing::backIn,
        easing::backOut,
        easing::backInOut,
        easing::bounceIn,
        easing::bounceOut,
        easing::bounceInOut,
        [](float t) { return easing::elasticIn(t, 0.3f); },
        [](float t) { return easing::elasticOut(t, 0.3f); },
        [](float t) { return easing::elasticInOut(t, 0.45f); },
        easing::quadraticIn,
        easing::quadraticOut,
        easing::quadraticInOut,
        easing::cubicIn,
        easing::cubicOut,
        easing::cubicInOut,
    };
    int index = 0;
    for (const auto& curve : curves) {
        // The bound is tight on purpose: a bare 2^(10(t - 1)) is about 0.00098 at t = 0 and would
        // fail, so such curves have to hit their end points exactly. The index identifies the
        // curve, as the entries carry no names.
        EXPECT_NEAR(curve(0.f), 0.f, 1e-5f) << "curve " << index;
        EXPECT_NEAR(curve(1.f), 1.f, 1e-5f) << "curve " << index;
        ++index;
    }
}

// Each action has to add its own change to the current position instead of writing an absolute
// one. Half way that is 10/2 + 5/2 = 7.5 in x and 20/2 = 10 in y; at the end x is 10 + 5 plus the
// 100 added from outside.
TEST_F(ActionTest, ConcurrentMovesAddUpAndKeepOutsideChanges) {
    node_->runAction(MoveBy::create(1, {10, 0}));
    node_->runAction(MoveBy::create(1, {0, 20}));
    node_->runAction(JumpBy::create(1, {5, 0}, 0, 1));
    step(5);
    EXPECT_TRUE(node_->getPosition().fuzzyEquals({7.5f, 10}, 1e-3f));
    node_->setPosition(node_->getPosition() + Vec2(100, 0));  // the game nudges it meanwhile
    step(5);
    EXPECT_TRUE(node_->getPosition().fuzzyEquals({115, 20}, 1e-3f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroLengthStepsOfASequenceRunInTheSameFrame) {
    std::vector<std::string> log;
    // The text is captured by value because the callback runs in a later frame, when the argument
    // no longer exists.
    auto note = [&](const std::string& what) {
        return CallFunc::create([&log, what] { log.push_back(what); });
    };
    // The first move ends at 0.3 s, and everything up to the next move has no length, so it all
    // happens in frame 3. The last move is relative to where Place put the node, which is why y
    // ends at 102.
    node_->runAction(Sequence::create(MoveBy::create(0.3f, {3, 0}), note("moved"), Place::create({100, 100}),
                                      DelayTime::create(0), note("placed"), MoveBy::create(0.2f, {0, 2}),
                                      note("done"), nullptr));
    step(2);
    EXPECT_TRUE(log.empty());
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "placed"}));
    EXPECT_TRUE(node_->getPosition().fuzzyEquals({100, 100}, 1e-4f));
    step(2);
    EXPECT_EQ(log.back(), "done");
    EXPECT_TRUE(node_->getPosition().fuzzyEquals({100, 102}, 1e-4f));

    // A sequence of instants only, and a lone zero delay, finish in their first frame, not before.
    int calls = 0;
    node_->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; }),
                                      Hide::create(), CallFunc::create([&] { ++calls; })));
    // runAction alone must not execute anything; even instant actions wait for the next frame.
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node_->isVisible());
    step(3);
    EXPECT_EQ(calls, 2);
}

// Two blinks in one second last 0.5 s each, hidden for the first 0.25 s and shown for the rest.
// Whether the action finishes or is stopped, the visibility from before it has to come back.
TEST_F(ActionTest, BlinkRestoresVisibility) {
    struct Case {
        bool visibleBefore;
        int stepsBeforeStop;  // -1: let it finish
    };
    for (Case c : {Case{true, -1}, Case{false, -1}, Case{true, 2}, Case{false, 3}}) {
        node_->stopAllActions();
        node_->setVisible(c.visibleBefore);
        Action* blink = node_->runAction(Blink::create(1, 2));
        step(2);  // t = 0.2: first half of the first blink, hidden
        EXPECT_FALSE(node_->isVisible());
        step(1);  // t = 0.3: shown
        EXPECT_TRUE(node_->isVisible());
        if (c.stepsBeforeStop >= 0) {
            // The row that starts hidden is the telling one: the node is shown at this moment, so
            // stopping has to hide it again.
            node_->stopAction(blink);
        } else {
            // 0.3 s have passed, so eight more frames reach 1.1 s, one frame beyond the end.
            step(8);
        }
        EXPECT_EQ(node_->isVisible(), c.visibleBefore);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

// Hide acts in frame 1, the toggles fall at 0.15 s and 0.25 s and Show at 0.35 s, so they are seen
// in frames 2, 3 and 4. Placing them between frame boundaries keeps rounding from moving a change
// into a neighbouring frame.
TEST_F(ActionTest, ShowHideToggle) {
    node_->runAction(Sequence::create(Hide::create(), DelayTime::create(0.15f), ToggleVisibility::create(),
                                      DelayTime::create(0.1f), ToggleVisibility::create(),
                                      DelayTime::create(0.1f), Show::create()));
    const bool expected[] = {false, true, false, true};
    for (bool visible : expected) {
        step(1);
        EXPECT_EQ(node_->isVisible(), visible);
    }
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOffWithCleanup) {
    // The scene lets go of the node when it is removed; this reference keeps it alive for the
    // checks that follow.
    RefPtr<Node> keep(node_);
    int afterRemoval = 0;
    node_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node_->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create()));
    node_->schedule([&](float) { ++afterRemoval; }, "tick");
    step(1);
    EXPECT_EQ(node_->getParent(), scene_);
    step(1);
    EXPECT_EQ(node_->getParent(), nullptr);
    EXPECT_FALSE(node_->isRunning());
    // Snapshots are taken after the removal, so the test does not depend on whether the tick or
    // the rotation still ran in that same frame. From here on neither may change.
    int ticks = afterRemoval;
    float rotation = node_->getRotation();
    step(5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(afterRemoval, ticks);
    EXPECT_EQ(node_->getRotation(), rotation);
}

TEST_F(ActionTest, CallFuncRunsOnceAndCanBeFiredDirectly) {
    int plain = 0;
    Node* received = nullptr;
    // The delay keeps the spawn running for five frames, which shows that the instant members fire
    // once and not in each of them.
    node_->runAction(Spawn::create(CallFunc::create([&] { ++plain; }),
                                   CallFuncN::create([&](Node* n) { received = n; }),
                                   DelayTime::create(0.5f)));
    step(6);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(received, node_);

    // Held as a stored callback: the holder sets the sender as target and fires it at once.
    RefPtr<CallFuncN> callback(CallFuncN::create([&](Node* n) { received = n; }));
    Node* sender = Node::create();
    callback->setTarget(sender);
    // The target has to be set first, because it is the node handed to the function. No step()
    // follows: the call itself must deliver it.
    callback->execute();
    EXPECT_EQ(received, sender);
}

// One run lasts 0.2 s. After 0.5 s two runs are complete and the third is half done; it ends at
// 0.6 s, and the remaining frames must not start a fourth.
TEST_F(ActionTest, RepeatsCountRunsAndCarryTime) {
    int counted = 0;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.2f, {1, 0}), CallFunc::create([&] { ++counted; })), 3));
    step(5);
    EXPECT_EQ(counted, 2);
    step(5);
    EXPECT_EQ(counted, 3);
    EXPECT_NEAR(node_->getPosition().x, 3, 1e-4f);

    int forever = 0;
    Action* loop = node_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++forever; }))));
    // 1 s divided into runs of 0.2 s gives exactly 5; losing time at each restart would lower the
    // count.
    step(10);
    EXPECT_EQ(forever, 5);
    node_->stopAction(loop);

    // A zero-length body repeats once per frame rather than spinning.
    int instant = 0;
    node_->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++instant; }))));
    step(4);
    EXPECT_EQ(instant, 4);

    // Repeat with zero-length body: all runs in one frame.
    int burst = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++burst; }), 3));
    step(1);
    EXPECT_EQ(burst, 3);
}

TEST_F(ActionTest, SpawnRunsTogetherForTheLongest) {
    node_->runAction(Spawn::create(MoveBy::create(1, {10, 0}), FadeOut::create(0.5f)));
    step(5);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_NEAR(node_->getPosition().x, 5, 1e-4f);
    // The fade is over but the move is not. The spawn counts as a single running action, whatever
    // the number of its members.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ReversedAndClonedSequencesReplay) {
    auto* forward = Sequence::create(MoveBy::create(0.2f, {4, 0}), RotateBy::create(0.2f, 30));
    // Three parts of 0.4 s make 12 frames: x goes 0, 4, 0, 4 and the rotation 0, 30, 0, 30. The
    // clone is needed because one action object cannot hold the progress of two places in the
    // sequence.
    node_->runAction(Sequence::create(forward, forward->reverse(), forward->clone()));
    step(12);
    EXPECT_TRUE(node_->getPosition().fuzzyEquals({4, 0}, 1e-4f));
    EXPECT_NEAR(node_->getRotation(), 30, 1e-3f);
}

TEST_F(ActionTest, FollowKeepsTheNodeCentred) {
    Node* world = Node::create();
    Node* hero = Node::create();
    scene_->addChild(world);
    world->addChild(hero);
    hero->setPosition(500, 800);
    world->runAction(Follow::create(hero));
    step(1);
    // The window is 720 by 1280, so its centre is (360, 640); subtracting the hero's position puts
    // the hero there.
    EXPECT_EQ(world->getPosition(), Vec2(360 - 500, 640 - 800));

    // The unbounded follow would otherwise stay active and also write the world's position.
    world->stopAllActions();
    world->runAction(Follow::create(hero, Rect(0, 0, 1000, 1000)));
    // Unbounded, x would be 360 - 990 = -630; the boundary limits it to -280. The result for y is
    // 140 and does not depend on the hero.
    hero->setPosition(990, 10);
    step(1);
    // x stops at the boundary's right edge; the boundary is shorter than the window, so y centres it.
    EXPECT_EQ(world->getPosition(), Vec2(720 - 1000, (1280 - 1000) / 2));
}

}  // namespace
