#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Gets the time in seconds since the callback last ran (or since it was scheduled).
using SchedulerCallback = std::function<void(float elapsed)>;

// Per-frame updates and timers of targets (nodes or plain objects, identified by address).
//
// Timing: a timer adds each frame's delta to its elapsed time and fires when that reaches its
// delay (first time, when there is one) or its interval; it fires at most once per frame and gets
// the whole elapsed time, which then starts again from zero. Interval 0 fires every frame.
// Anything scheduled during a frame is first counted in the next one.
class Scheduler {
public:
    // `repeat` counts the runs after the first: 0 runs once, kRepeatForever never stops.
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling a (target, key) already scheduled updates it in place: new callback, interval,
    // repeat and delay; the time it has already gathered is kept. `paused` applies only when the
    // target has nothing scheduled yet; otherwise the target keeps its current paused state.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
    }
    // Unknown keys or targets are ignored. Safe from inside any callback, the cancelled one included.
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One update per target, run every frame before the timers; lower priority runs first, equal
    // priorities in the order they were scheduled. Scheduling again changes priority and callback.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback update);
    // Calls target->update(dt).
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused = false) {
        scheduleUpdate(static_cast<void*>(target), priority, paused,
                       [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and update of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target gathers no time: its timers resume with the time they had left.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Marks the start of a frame: what is scheduled from now on waits for the next frame's update.
    // `update` begins a frame itself when nobody did.
    void beginFrame();
    void update(float dt);

    // Drops everything (a test fixture starting fresh).
    void reset();

    size_t getTimerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* entryFor(const void* target) const;
    TargetEntry* obtainEntry(void* target, bool paused);
    void tickTimer(Timer& timer, float dt);
    // Drops what was cancelled, now or after the running update.
    void settle(TargetEntry* entry);
    void purge();

    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const void*, TargetEntry*> index_;
    std::vector<UpdateEntry*> updates_;  // sorted by priority, then arrival
    uint64_t frame_ = 0;
    uint64_t arrivals_ = 0;
    bool frameBegun_ = false;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
