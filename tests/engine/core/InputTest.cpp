/*
 * Sends touches, keys and accelerometer readings through the dispatcher and checks which listeners
 * hear them and in what order. Most tests build named nodes with child(), attach noting listeners
 * with listen() and compare `heard` with the expected calls. A touch is offered from the topmost
 * listener down; one that returns true from onTouchBegan gets that finger's later events, and one
 * that also swallows hides the touch from those below. Nodes are ranked by drawing order, with
 * fixed priorities placed before or after them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using Heard = std::vector<std::string>;

class InputTest : public testing::EngineTest {
protected:
    // A one-by-one listener on `node` that notes every call as "<name>.<what>".
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                       bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The callbacks run long after this call has returned, so they keep their own copies of
        // `name` and `claim`.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            heard.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ".cancelled"); };
        // Without a node the listener is returned unregistered, so that the caller can add it with
        // a fixed priority.
        if (node) {
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        }
        return listener;
    }
    Node* child(Node* parent, int z, const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
    Heard heard;
};

TEST_F(InputTest, ClaimerAloneGetsMovesAndEnd) {
    Scene* scene = runScene();
    // The refuser is higher and is asked first. By returning false it gives up the rest of the
    // touch but leaves it open to the claimer below.
    listen(child(scene, 1, "refuser"), "refuser", false);
    listen(child(scene, 0, "claimer"), "claimer", true);
    touchDown({5, 5});
    touchMove({50, 50});
    touchUp({60, 60});
    EXPECT_EQ(heard, (Heard{"refuser.began", "claimer.began", "claimer.moved", "claimer.ended"}));
    touchMove({1, 1});  // the finger is up: nothing more
    EXPECT_EQ(heard.size(), 4u);
}

// `began` lists who is offered the touch, in order, when the listener named `swallower` swallows
// it. "none" matches no listener, so that case gives the full ranking.
struct SwallowCase {
    const char* swallower;
    Heard began;
};

TEST_F(InputTest, SwallowingHidesTheTouchFromEveryLowerListenerAcrossZOrders) {
    // Asked in reverse drawing order: a (z 1), b (z 0, added after p), p (z 0), q (p's child at
    // z -1, drawn before p), c (z -1), d (z INT_MIN), and the scene's own listener last of all.
    const SwallowCase cases[] = {
        {"none", {"a", "b", "p", "q", "c", "d", "scene"}},
        {"a", {"a"}},
        {"p", {"a", "b", "p"}},
        {"q", {"a", "b", "p", "q"}},
        {"d", {"a", "b", "p", "q", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swallower);
        // Each case starts on a new scene, so the listeners of the case before, tied to the old
        // scene's nodes, no longer take part.
        Scene* scene = runScene();
        std::string s = c.swallower;
        Node* p = child(scene, 0, "p");
        // Registered in scrambled order: registration must not decide the rank.
        listen(child(scene, INT_MIN, "d"), "d", true, s == "d");
        listen(scene, "scene", true, s == "scene");
        listen(child(p, -1, "q"), "q", true, s == "q");
        listen(child(scene, 1, "a"), "a", true, s == "a");
        listen(p, "p", true, s == "p");
        listen(child(scene, -1, "c"), "c", true, s == "c");
        listen(child(scene, 0, "b"), "b", true, s == "b");
        heard.clear();
        touchDown({1, 1});
        Heard began;
        // Cuts each note at its dot, so "a.began" becomes "a" and can be compared with the plain
        // names.
        for (auto& h : heard) began.push_back(h.substr(0, h.find('.')));
        EXPECT_EQ(began, c.began);
        // Lifts the finger so that the next case begins a new touch.
        touchUp({1, 1});
    }
}

TEST_F(InputTest, SwallowedMovesAndEndsStopAtTheClaimer) {
    Scene* scene = runScene();
    listen(child(scene, 2, "top"), "top", true, true);
    listen(child(scene, 1, "low"), "low", true, false);
    touchDown({0, 0});
    touchMove({1, 1});
    touchUp({1, 1});
    // "low" claims as well, yet it is not even asked, so the moves and the end have nowhere else
    // to go.
    EXPECT_EQ(heard, (Heard{"top.began", "top.moved", "top.ended"}));
}

TEST_F(InputTest, FixedPrioritiesRankAroundTheSceneGraph) {
    Scene* scene = runScene();
    EventListenerTouchOneByOne* after = listen(nullptr, "fixed+5");
    EventListenerTouchOneByOne* before = listen(nullptr, "fixed-5");
    EventListenerTouchOneByOne* first = listen(nullptr, "fixed-9");
    // Lower numbers are asked first: -9 and -5, then the scene graph, then 5. They are added out
    // of order to show that registration does not count. All four claim without swallowing, so
    // each of them is offered the touch.
    dispatcher()->addEventListenerWithFixedPriority(after, 5);
    dispatcher()->addEventListenerWithFixedPriority(before, -5);
    dispatcher()->addEventListenerWithFixedPriority(first, -9);
    listen(child(scene, 0, "node"), "node");
    EventListenerTouchOneByOne* zero = listen(nullptr, "zero");
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);  // reserved: refused
    EXPECT_FALSE(zero->isRegistered());
    touchDown({0, 0});
    EXPECT_EQ(heard, (Heard{"fixed-9.began", "fixed-5.began", "node.began", "fixed+5.began"}));
}

TEST_F(InputTest, ListenersRemovedDuringDispatchAreNotCalledAndAddedOnesWaitForTheNextEvent) {
    Scene* scene = runScene();
    // Declared ahead of the remover because its callback captures the variable by reference; the
    // listener itself is put in further down, before the first touch.
    EventListenerTouchOneByOne* victim = nullptr;
    auto* remover = EventListenerTouchOneByOne::create();
    EventListenerTouchOneByOne* added = nullptr;
    remover->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("remover.began");
        dispatcher()->removeEventListener(victim);
        dispatcher()->removeEventListener(remover);  // itself too
        if (!added) {
            added = listen(nullptr, "added");
            dispatcher()->addEventListenerWithFixedPriority(added, 1);
        }
        // Refusing lets the touch travel on, which is what shows that the victim is skipped and
        // the bystander still asked.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, child(scene, 5, "remover"));
    victim = listen(child(scene, 0, "victim"), "victim");
    listen(child(scene, -1, "bystander"), "bystander", false);
    touchDown({0, 0});
    EXPECT_EQ(heard, (Heard{"remover.began", "bystander.began"}));
    touchUp({0, 0});
    heard.clear();
    touchDown({0, 0}, 1);
    // The new listener sits at fixed priority 1, behind the scene graph. It could have been
    // reached during the first touch, but it is heard from the second one on.
    EXPECT_EQ(heard, (Heard{"bystander.began", "added.began"}));
}

TEST_F(InputTest, NodeListenersHearOnlyWhileTheNodeRunsAndIgnoreVisibility) {
    Scene* scene = runScene();
    Node* hidden = child(scene, 0, "hidden");
    hidden->setVisible(false);
    listen(hidden, "hidden");
    Node* loose = Node::create();
    // This node has no parent and has not entered, so its listener is registered but silent for
    // now.
    listen(loose, "loose");
    touchDown({0, 0});
    touchUp({0, 0});
    EXPECT_EQ(heard, (Heard{"hidden.began", "hidden.ended"}));

    heard.clear();
    // Pausing silences the listener where hiding did not. The node stays paused to the end of the
    // test, which is why "hidden" is missing from the last list too.
    hidden->pause();
    touchDown({0, 0});
    EXPECT_TRUE(heard.empty());
    touchUp({0, 0});

    // A node entered by hand, outside the running scene, is running and heard after the stage.
    loose->onEnter();
    listen(child(scene, 0, "staged"), "staged", false);
    heard.clear();
    touchDown({0, 0});
    EXPECT_EQ(heard, (Heard{"staged.began", "loose.began"}));
    // Pairs with the onEnter made by hand, so the node is not left running without a parent.
    loose->onExit();
}

TEST_F(InputTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
    Scene* scene = runScene();
    auto* swallower = EventListenerTouchOneByOne::create();
    swallower->setSwallowTouches(true);
    // Claims and swallows finger 0 and lets finger 1 pass, so the listener on the scene below
    // should get id 1 alone.
    swallower->onTouchBegan = [](Touch* touch, Event*) { return touch->getId() == 0; };
    dispatcher()->addEventListenerWithSceneGraphPriority(swallower, child(scene, 1, "top"));
    std::vector<int> ids;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) ids.push_back(t->getId());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    touchDown({0, 0}, 0);
    touchDown({5, 5}, 1);
    EXPECT_EQ(ids, (std::vector<int>{1}));
}

TEST_F(InputTest, TouchesKeepIdStartAndPreviousLocation) {
    Scene* scene = runScene();
    std::vector<Touch*> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    // The pointers are read after the last move, so the checks pick entries whose finger did not
    // move again: seen[1] is the final move of finger 3 and seen[2] that of finger 4.
    listener->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touchDown({10, 10}, 3);
    touchDown({100, 100}, 4);
    touchMove({20, 30}, 3);
    touchMove({25, 35}, 3);
    touchMove({110, 100}, 4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1]->getId(), 3);
    EXPECT_EQ(seen[1]->getLocation(), Vec2(25, 35));
    EXPECT_EQ(seen[1]->getPreviousLocation(), Vec2(20, 30));
    EXPECT_EQ(seen[1]->getStartLocation(), Vec2(10, 10));
    EXPECT_EQ(seen[2]->getId(), 4);
    // Finger 4 went from x 100 to x 110. The moves of finger 3 in between must not disturb its
    // previous location.
    EXPECT_EQ(seen[2]->getDelta(), Vec2(10, 0));
}

TEST_F(InputTest, KeyboardListenersGetTheGameKeyCodes) {
    Scene* scene = runScene();
    std::vector<int> released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    // A press leaves no entry, as this listener has a release callback and no other.
    keyPress(KeyCode::Back);
    keyRelease(KeyCode::Back);
    keyRelease(KeyCode::Menu);
    keyRelease(keyCodeForLetter('a'));
    keyRelease(keyCodeForLetter('S'));
    // 'a' gives 124 and 'S' gives 142, 18 places on, just as S comes 18 letters after A. Small and
    // capital letters therefore share one run of codes.
    EXPECT_EQ(released, (std::vector<int>{6, 18, 124, 142}));
}

TEST_F(InputTest, AccelerometerListenerCanBeRegistered) {
    Scene* scene = runScene();
    double x = 0;
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](const Acceleration& a, Event*) { x = a.x; }), scene);
    accelerate({0.5, 0, -1, 0});
    EXPECT_EQ(x, 0.5);
}

}  // namespace
}  // namespace engine
