/*
 * Drives the director through scene switches, a stopped loop, the resolution policies and one
 * traced frame. The probe scenes write their enter, exit, cleanup and destruction to one shared
 * journal, which is compared with the exact order expected. Replacing, pushing and popping are
 * requests that take effect in the next step(), at the switch after that frame's timers. So a test
 * clears the journal, makes its request, steps and then compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probes.h"
#include "engine/base/GameThread.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class DirectorTest : public testing::EngineTest {
protected:
    // All scenes of a test share one journal, so the order between two scenes shows as well as the
    // order within one.
    ProbeScene* scene(const std::string& name) { return ProbeScene::make(&journal, name); }
    Journal journal;  // outlives the scenes, which go at tear-down
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheSwitchAndReleasesTheOldScene) {
    ProbeScene* first = scene("first");
    runScene(first);
    EXPECT_EQ(journal, (Journal{"first.enter", "first.entered"}));

    journal.clear();
    bool sawOldScene = false;
    first->scheduleOnce(
        [&](float) {
            director()->replaceScene(scene("second"));
            // Read straight after the request, inside the same callback: the old scene must still
            // be the running one, as its own timer is being called.
            sawOldScene = director()->getRunningScene() == first;
        },
        0, "go");
    step();
    EXPECT_TRUE(sawOldScene);
    // The old scene is destroyed before the new one enters, so the two are not on stage together
    // at any point.
    EXPECT_EQ(journal,
              (Journal{"first.exit", "first.cleanup", "first.destroyed", "second.enter", "second.entered"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "second");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PopThenPushInOneCallbackNeverEntersTheSceneBelow) {
    runScene(scene("below"));
    director()->pushScene(scene("top"));
    step();
    journal.clear();

    // Both requests fall within one frame, so the switch sees just their outcome: "top" leaves and
    // "new" enters. A "below.enter" in the journal would mean the pop had been carried out by
    // itself first. The count of 2 is "below" and "new".
    director()->getRunningScene()->scheduleOnce(
        [&](float) {
            director()->popScene();
            director()->pushScene(scene("new"));
        },
        0, "swap");
    step();
    EXPECT_EQ(journal, (Journal{"top.exit", "top.cleanup", "top.destroyed", "new.enter", "new.entered"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(director()->getRunningScene()->getName(), "new");

    // The scene below is intact and comes back on the next pop.
    journal.clear();
    director()->popScene();
    step();
    EXPECT_EQ(journal, (Journal{"new.exit", "new.cleanup", "new.destroyed", "below.enter", "below.entered"}));
}

TEST_F(DirectorTest, CoveredSceneIsHeldOffStageAndComesBackWithItsTimersAndListeners) {
    ProbeScene* below = scene("below");
    runScene(below);
    int ticks = 0, touches = 0;
    below->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the count is above zero after the
    // increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    RefPtr<Progress> progress = Progress::create(10);
    below->runAction(progress.get());
    advance(0.05f);  // half an interval gathered

    journal.clear();
    director()->pushScene(scene("cover"));
    step();  // `below` still runs this frame's timers and actions; the push lands at the switch
    EXPECT_EQ(journal, (Journal{"below.exit", "cover.enter", "cover.entered"}));
    // Taken after the push has landed, because the frame that carried it out still moved the
    // action on.
    const size_t steps = progress->seen.size();
    EXPECT_FALSE(below->isRunning());
    // One second is ten of the timer's intervals, so a timer still running under the cover would
    // show at once.
    advance(1);
    tap({10, 10});
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(progress->seen.size(), steps);

    journal.clear();
    director()->popScene();
    step();
    EXPECT_EQ(journal,
              (Journal{"cover.exit", "cover.cleanup", "cover.destroyed", "below.enter", "below.entered"}));
    tap({10, 10});
    EXPECT_EQ(touches, 1);
    // The timer kept the time gathered before it was covered. Had it started again from zero, 0.05
    // s would fall short of its 0.1 s interval and no tick would come.
    advance(0.05f);  // the other half
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(progress->seen.size(), steps);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheApplication) {
    runScene(scene("only"));
    journal.clear();
    director()->popScene();
    // The pop is still just a request here; the end of the application comes at the switch too.
    EXPECT_FALSE(director()->isEnded());
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (Journal{"only.exit", "only.cleanup", "only.destroyed"}));
}

TEST_F(DirectorTest, StoppedLoopRunsNothingUntilStarted) {
    Scene* s = runScene();
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    step(5);
    EXPECT_EQ(ticks, 0);
    director()->startAnimation();
    // Two ticks for two frames: the five steps taken while stopped are dropped, not caught up.
    step(2);
    EXPECT_EQ(ticks, 2);
}

// What one policy should give for the same frame and design, in design units.
struct PolicyCase {
    ResolutionPolicy policy;
    Size winSize;
    Size visibleSize;
    Vec2 visibleOrigin;
};

TEST_F(DirectorTest, ResolutionPoliciesFitTheDesignIntoTheFrame) {
    // A 1080x2340 frame: 1.5x across, 1.828x down for a 720x1280 design.
    const float tallScale = 2340.f / 1280.f;
    // NoBorder takes the larger scale, 1.828, so 1080 pixels show 590.8 of the 720 units, and half
    // of the hidden 129.2 gives an origin of x 64.6. FixedWidth keeps 720 at scale 1.5 and
    // stretches the height to 2340 / 1.5 = 1560. FixedHeight keeps 1280 and narrows the width
    // itself to 590.8, so its origin stays at 0.
    const PolicyCase cases[] = {
        {ResolutionPolicy::ExactFit, {720, 1280}, {720, 1280}, {0, 0}},
        {ResolutionPolicy::ShowAll, {720, 1280}, {720, 1280}, {0, 0}},
        {ResolutionPolicy::NoBorder,
         {720, 1280},
         {1080 / tallScale, 1280},
         {(720 - 1080 / tallScale) / 2, 0}},
        {ResolutionPolicy::FixedWidth, {720, 1560}, {720, 1560}, {0, 0}},
        {ResolutionPolicy::FixedHeight, {1080 / tallScale, 1280}, {1080 / tallScale, 1280}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        director()->setFrameSize(1080, 2340);
        director()->setDesignResolutionSize(720, 1280, c.policy);
        EXPECT_NEAR(director()->getWinSize().width, c.winSize.width, 0.01);
        EXPECT_NEAR(director()->getWinSize().height, c.winSize.height, 0.01);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visibleSize.width, 0.01);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visibleSize.height, 0.01);
        EXPECT_TRUE(director()->getVisibleOrigin().fuzzyEquals(c.visibleOrigin, 0.01f));
    }
    // Show-all letterboxes: the frame's centre pixel is the design's centre, the top edge is y 1280.
    director()->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    // At scale 1.5 the design is 1280 * 1.5 = 1920 pixels high, leaving (2340 - 1920) / 2 = 210
    // for each bar. Frame points count down from the top, world points up from the bottom.
    GLView* view = director()->getOpenGLView();
    EXPECT_TRUE(view->convertFramePointToWorld({540, 1170}).fuzzyEquals({360, 640}, 0.01f));
    EXPECT_TRUE(view->convertFramePointToWorld({0, 210}).fuzzyEquals({0, 1280}, 0.01f));
}

TEST_F(DirectorTest, FrameWorkRunsInTheDocumentedOrder) {
    Journal order;
    struct Tracer : Renderer {
        Journal* order;
        void beginFrame() override { order->push_back("draw"); }
    } renderer;
    renderer.order = &order;
    // Marks the moment the autorelease pool is emptied: the pool holds the last reference, so the
    // destructor runs just then.
    struct Dropped : Ref {
        Journal* order;
        ~Dropped() override { order->push_back("pool"); }
    };

    Scene* s = runScene();
    director()->setRenderer(&renderer);
    director()->setInputPoller([&] { order.push_back("input"); });
    director()->setPhysicsStep([&](Scene*, float) { order.push_back("physics"); });
    s->schedule([&](float) { order.push_back("timer"); }, "timer");
    // The address of `order` merely serves as a key for this update, to be named again when it is
    // unscheduled.
    director()->getScheduler()->scheduleUpdate(&order, 0, false, [&](float) { order.push_back("update"); });
    auto* action = Progress::create(10);
    action->onUpdate = [&](float) { order.push_back("action"); };
    s->runAction(action);
    GameThread::post([&] {
        order.push_back("event");
        auto* dropped = new Dropped();
        dropped->order = &order;
        dropped->autorelease();
    });
    ProbeScene* next = ProbeScene::make(&journal, "next");
    // With a delay of 0 this fires in the traced frame, so the scene switch falls within the same
    // step.
    s->scheduleOnce([&](float) { director()->replaceScene(next); }, 0, "switch");

    step();
    // The renderer and `order` are locals of this test. The director and the scheduler must let go
    // of them before they go out of scope.
    director()->setRenderer(nullptr);
    director()->getScheduler()->unscheduleAllForTarget(&order);
    EXPECT_EQ(order, (Journal{"event", "input", "update", "timer", "action", "physics", "draw", "pool"}));
    EXPECT_EQ(journal.front(), "next.enter");
}

}  // namespace
}  // namespace engine
