/*
 * Drives the scheduler by hand with chosen frame lengths and checks which callbacks run, in what
 * order and with what elapsed time. Timers are identified by a target address plus a key, so
 * scheduling the same pair again changes the existing timer. Most tests call update() directly;
 * those using step() run whole engine frames instead. The callbacks also change the schedule while
 * it is being walked, which must neither skip the change nor run new timers early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class SchedulerTest : public testing::EngineTest {
protected:
    // A plain object as target, as the game's managers use.
    int owner = 0;
    std::vector<float> fired;
    // The default key makes repeated calls address one and the same timer of owner.
    void scheduleRecorded(float interval, unsigned int repeat, float delay, const std::string& key = "t") {
        scheduler()->schedule([this](float dt) { fired.push_back(dt); }, &owner, interval, repeat, delay,
                              false, key);
    }
};

struct TimingCase {
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    float frame;
    int frames;
    std::vector<float> expected;  // elapsed time handed to each call
};

TEST_F(SchedulerTest, TimersFireByIntervalRepeatAndDelay) {
    const float f = 0.1f;
    // repeat counts the runs after the first, so 2 gives three calls. With interval f, repeat 1
    // and delay 3f, the timer fires on frame 3 with 0.3, on frame 4 with 0.1, and stays silent for
    // the other four frames.
    const TimingCase cases[] = {
        {"interval 0 runs every frame", 0, Scheduler::kRepeatForever, 0, f, 3, {f, f, f}},
        {"interval of two frames", 2 * f, Scheduler::kRepeatForever, 0, f, 5, {2 * f, 2 * f}},
        {"shorter than a frame: once per frame with the elapsed time",
         0.01f,
         Scheduler::kRepeatForever,
         0,
         f,
         2,
         {f, f}},
        {"longer frame than interval still fires once",
         0.1f,
         Scheduler::kRepeatForever,
         0,
         0.35f,
         2,
         {0.35f, 0.35f}},
        {"repeat 2 runs three times", 0, 2, 0, f, 6, {f, f, f}},
        {"delay before the first run", f, 1, 3 * f, f, 8, {3 * f, f}},
        {"once after a delay", 0, 0, 2 * f, f, 5, {2 * f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        scheduleRecorded(c.interval, c.repeat, c.delay);
        for (int i = 0; i < c.frames; ++i) scheduler()->update(c.frame);
        // Must stop the test on a mismatch, since the loop below indexes expected by the size of
        // fired.
        ASSERT_EQ(fired.size(), c.expected.size());
        for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.expected[i], 1e-5);
        // Without this the next case would reuse the timer under the same key, along with the time
        // it had gathered.
        scheduler()->unscheduleAllForTarget(&owner);
    }
}

TEST_F(SchedulerTest, SixtyFramesOfASixtiethMakeOneSecond) {
    scheduleRecorded(1.f, Scheduler::kRepeatForever, 0);
    step(59);
    EXPECT_TRUE(fired.empty());
    // Sixty rounded float steps need not add up to exactly 1, yet the timer has to fire on this
    // frame and not one later.
    step(1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, TimerRescheduledFromItsOwnCallbackKeepsRunningWithTheNewInterval) {
    int calls = 0;
    std::function<void(float)> tick = [&](float) {
        // Counted before rescheduling, so the delays are 0.1, then 0.2, then 0.4. The calls
        // therefore fall on updates 1, 3 and 7, and after update 6 only 0.3 of the 0.4 has passed.
        ++calls;
        // A one-shot that schedules itself again, a little later each time.
        scheduler()->schedule(tick, &owner, 0, 0, 0.2f * calls, false, "self");
    };
    scheduler()->schedule(tick, &owner, 0, 0, 0.1f, false, "self");
    EXPECT_EQ(scheduler()->getTimerCount(), 1u);
    const float f = 0.1f;
    for (int i = 0; i < 1; ++i) scheduler()->update(f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 2; ++i) scheduler()->update(f);
    EXPECT_EQ(calls, 2);
    for (int i = 0; i < 3; ++i) scheduler()->update(f);
    EXPECT_EQ(calls, 2);
    scheduler()->update(f);
    EXPECT_EQ(calls, 3);
    // The one-shot that has just fired is gone; what remains is its successor under the same key.
    EXPECT_EQ(scheduler()->getTimerCount(), 1u);
}

TEST_F(SchedulerTest, RepeatedSchedulingUpdatesInsteadOfAddingOrRestarting) {
    scheduleRecorded(0.3f, Scheduler::kRepeatForever, 0);
    scheduler()->update(0.2f);
    scheduleRecorded(0.3f, Scheduler::kRepeatForever, 0);  // the time gathered stays
    // 0.2 kept from before plus 0.1 reaches the interval. A restarted timer would stand at 0.1 and
    // not fire.
    scheduler()->update(0.1f);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(scheduler()->getTimerCount(), 1u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    std::vector<std::string> calls;
    int other = 0;
    scheduler()->schedule(
        [&](float) {
            calls.push_back("a");
            scheduler()->unschedule("a", &owner);
            // b is due in this same update, but cancelling it here must already keep it from
            // running.
            scheduler()->unscheduleAllForTarget(&other);
            scheduler()->unschedule("never scheduled", &owner);
            // This address holds no object, so the scheduler may compare it but must not
            // dereference it.
            scheduler()->unschedule("a", reinterpret_cast<void*>(0x1));
        },
        &owner, 0, false, "a");
    scheduler()->schedule([&](float) { calls.push_back("b"); }, &other, 0, false, "b");
    scheduler()->update(0.1f);
    scheduler()->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(scheduler()->isScheduled("a", &owner));
    EXPECT_EQ(scheduler()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, ScheduledDuringAFrameFirstCountsInTheNextOne) {
    int late = 0;
    // Interval, repeat and delay of 0 make the outer timer a one-shot: it fires in the first
    // update and adds "late" once, so late ends at 1.
    scheduler()->schedule(
        [&](float) { scheduler()->schedule([&](float) { ++late; }, &owner, 0, false, "late"); }, &owner, 0, 0,
        0, false, "first");
    scheduler()->update(0.1f);
    EXPECT_EQ(late, 0);
    scheduler()->update(0.1f);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    // Registered first, yet expected last, because updates go before timers. Among the updates the
    // lower number runs first, and equal priorities keep their order of registration.
    scheduler()->schedule([&](float) { calls.push_back("timer"); }, &a, 0, false, "t");
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { calls.push_back("5"); });
    scheduler()->scheduleUpdate(&b, -3, false, [&](float) { calls.push_back("-3"); });
    scheduler()->scheduleUpdate(&c, 5, false, [&](float) { calls.push_back("5 later"); });
    scheduler()->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"-3", "5", "5 later", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetKeepsTheTimeItHadLeft) {
    scheduleRecorded(0.3f, Scheduler::kRepeatForever, 0);
    scheduler()->update(0.2f);
    scheduler()->pauseTarget(&owner);
    for (int i = 0; i < 10; ++i) scheduler()->update(0.2f);
    EXPECT_TRUE(fired.empty());
    scheduler()->resumeTarget(&owner);
    scheduler()->update(0.1f);
    ASSERT_EQ(fired.size(), 1u);
    // 0.2 before the pause plus 0.1 after it; the 2 seconds spent paused are not handed to the
    // callback.
    EXPECT_NEAR(fired[0], 0.3f, 1e-5);
}

TEST_F(SchedulerTest, NodeCleanupCancelsEverythingOfTheNode) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "a");
    node->scheduleOnce([&](float) { ++calls; }, 1, "b");
    node->scheduleUpdate();
    // The node stays in the running scene, so it is cleanup() itself that has to cancel the
    // timers. The 100 frames outlast the one second that "b" would have waited.
    node->cleanup();
    step(100);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(scheduler()->isUpdateScheduled(node));
}

}  // namespace
}  // namespace engine
