/*
 * Runs per-frame updates and timers for targets known by address. Each target has one TargetEntry
 * owning its timers and update record; index_ finds it by address, and updates_ lists the update
 * records by priority. The unschedule calls only mark records as cancelled. settle and purge free
 * them, and both hold back while update is running, so pointers used by its loops stay valid.
 * Frame numbers stamped on records keep something scheduled within a frame from running in that
 * same frame.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Frame deltas summed in floating point drift; a timer due within this much counts as due.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

struct Scheduler::Timer {
    std::string key;
    SchedulerCallback callback;
    double interval = 0;
    double delay = 0;
    // Summed as a double to limit rounding over many small deltas.
    double elapsed = 0;
    unsigned int repeat = kRepeatForever;
    unsigned int executed = 0;
    bool useDelay = false;
    bool cancelled = false;
    // The frame in which it was scheduled; update skips the timer while that is still the current
    // frame.
    uint64_t born = 0;
    // Raised by every schedule call, which lets tickTimer notice that a callback rescheduled its
    // own timer.
    unsigned int generation = 0;
};

// Owned by a TargetEntry, while updates_ holds a plain pointer to it; that pointer has to go
// before the record is freed.
struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    SchedulerCallback callback;
    bool cancelled = false;
    uint64_t born = 0;
    uint64_t arrival = 0;
};

struct Scheduler::TargetEntry {
    // Null marks an entry that exists only to keep a replaced update record alive; it is not in
    // index_.
    void* target = nullptr;
    bool paused = false;
    std::vector<std::unique_ptr<Timer>> timers;
    std::unique_ptr<UpdateEntry> update;

    // Cancelled records count as absent, since they may linger until the running update ends.
    bool empty() const {
        if (update && !update->cancelled) return false;
        return std::all_of(timers.begin(), timers.end(), [](const auto& t) { return t->cancelled; });
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::entryFor(const void* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

Scheduler::TargetEntry* Scheduler::obtainEntry(void* target, bool paused) {
    if (TargetEntry* entry = entryFor(target)) {
        // An entry whose last timer was cancelled is as good as new.
        if (entry->empty()) entry->paused = paused;
        return entry;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    // The entry lives on the heap, so this pointer stays valid when targets_ grows.
    TargetEntry* raw = entry.get();
    targets_.push_back(std::move(entry));
    index_[target] = raw;
    return raw;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!target || !callback) return;
    TargetEntry* entry = obtainEntry(target, paused);
    // The search also finds cancelled timers not yet freed, so a key dropped and scheduled again
    // during an update revives its old record.
    auto it = std::find_if(entry->timers.begin(), entry->timers.end(),
                           [&](const auto& t) { return t->key == key; });
    Timer* timer = nullptr;
    if (it != entry->timers.end()) {
        timer = it->get();
        if (timer->cancelled) {
            // A revived timer starts over and waits a frame like a new one, whereas a live timer
            // keeps its gathered time and its born frame.
            timer->elapsed = 0;
            timer->born = frame_;
            timer->cancelled = false;
        }
    } else {
        entry->timers.push_back(std::make_unique<Timer>());
        timer = entry->timers.back().get();
        timer->key = key;
        timer->born = frame_;
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->executed = 0;
    // The delay replaces the interval for the next firing only: delay 0.5 with interval 2 fires
    // after 0.5 seconds, then every 2.
    timer->useDelay = delay > 0.f;
    ++timer->generation;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (auto& timer : entry->timers) {
        if (timer->key == key) timer->cancelled = true;
    }
    settle(entry);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return !t->cancelled && t->key == key; });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback update) {
    if (!target || !update) return;
    TargetEntry* entry = obtainEntry(target, paused);
    // With the priority unchanged, only the callback is swapped, so the target keeps its place in
    // the order and does not miss a frame.
    if (entry->update && !entry->update->cancelled && entry->update->priority == priority) {
        entry->update->callback = std::move(update);
        return;
    }
    if (entry->update) {
        // Priority changed or revived: take it out of the ordered list and put it back.
        entry->update->cancelled = true;
        UpdateEntry* old = entry->update.release();
        // The old record may still be walked by a running update; keep it alive until purge.
        auto orphan = std::make_unique<TargetEntry>();
        orphan->update.reset(old);
        orphan->target = nullptr;
        targets_.push_back(std::move(orphan));
        dirty_ = true;
    }
    entry->update = std::make_unique<UpdateEntry>();
    UpdateEntry* record = entry->update.get();
    record->target = target;
    record->priority = priority;
    record->callback = std::move(update);
    record->born = frame_;
    record->arrival = arrivals_++;
    // The upper bound puts the record behind those of equal priority: adding 0 to priorities 0, 0,
    // 5 inserts it at index 2.
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), record,
        [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
    updates_.insert(pos, record);
    purge();
}

void Scheduler::unscheduleUpdate(const void* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry || !entry->update) return;
    entry->update->cancelled = true;
    settle(entry);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    TargetEntry* entry = entryFor(target);
    return entry && entry->update && !entry->update->cancelled;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (auto& timer : entry->timers) timer->cancelled = true;
    if (entry->update) entry->update->cancelled = true;
    settle(entry);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : targets_) {
        for (auto& timer : entry->timers) timer->cancelled = true;
        if (entry->update) entry->update->cancelled = true;
    }
    // Cancelling here bypasses settle, so the flag has to be set for purge to do its sweep.
    dirty_ = true;
    purge();
}

void Scheduler::pauseTarget(const void* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

void Scheduler::beginFrame() {
    // Records made after this call carry the new number. If it becomes 8, a timer scheduled next
    // is stamped 8, is skipped by the update of frame 8 and gathers time from frame 9.
    ++frame_;
    frameBegun_ = true;
}

void Scheduler::tickTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    double due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return;
    float elapsed = static_cast<float>(timer.elapsed);
    // Cleared before the callback, so a reschedule made inside it starts from zero gathered time.
    timer.elapsed = 0;
    timer.useDelay = false;
    unsigned int generation = timer.generation;
    // Copy: the callback may reschedule itself and replace the function being run.
    SchedulerCallback callback = timer.callback;
    callback(elapsed);
    // A callback that rescheduled this timer has set a new repeat and run count; this run must not
    // be charged against them.
    if (timer.cancelled || timer.generation != generation) return;
    // With repeat 2, executed reaches 1, 2, then 3, and the timer is cancelled after the third
    // run; with repeat 0, after the first.
    if (timer.repeat != kRepeatForever && ++timer.executed > timer.repeat) timer.cancelled = true;
}

void Scheduler::update(float dt) {
    // A preceding beginFrame has already advanced the number; advancing it again would let records
    // made since then run too early.
    if (!frameBegun_) ++frame_;
    frameBegun_ = false;
    const uint64_t frame = frame_;
    // A counter rather than a flag, so a nested update cannot free records the outer one is still
    // walking.
    ++updating_;

    // Index loops: callbacks may schedule more, which lands at the ends and waits a frame.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* record = updates_[i];
        if (record->cancelled || record->born == frame) continue;
        TargetEntry* entry = entryFor(record->target);
        // Looked up and checked for each record, so a target paused by an earlier callback is
        // skipped in this same frame.
        if (!entry || entry->paused) continue;
        // Copied because the callback may replace the stored function while it runs.
        SchedulerCallback callback = record->callback;
        callback(dt);
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        TargetEntry* entry = targets_[i].get();
        if (!entry->target) continue;
        for (size_t j = 0; j < entry->timers.size(); ++j) {
            // Tested before each timer, because one timer's callback may pause its own target and
            // so hold back the rest.
            if (entry->paused) break;
            Timer& timer = *entry->timers[j];
            if (timer.cancelled || timer.born == frame) continue;
            tickTimer(timer, dt);
        }
    }

    --updating_;
    // tickTimer cancels finished timers without setting the flag, so it is set here to have them
    // swept.
    dirty_ = true;
    purge();
}

// Outside an update this may free the entry itself, so callers must not use the pointer
// afterwards.
void Scheduler::settle(TargetEntry* entry) {
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    auto& timers = entry->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->cancelled; }),
                 timers.end());
    if (entry->update && entry->update->cancelled) {
        updates_.erase(std::find(updates_.begin(), updates_.end(), entry->update.get()));
        entry->update.reset();
    }
    if (timers.empty() && !entry->update) {
        // The index goes first, because erasing from targets_ destroys the entry whose target is
        // read here.
        index_.erase(entry->target);
        targets_.erase(
            std::find_if(targets_.begin(), targets_.end(), [&](const auto& e) { return e.get() == entry; }));
    }
}

void Scheduler::purge() {
    if (updating_ > 0 || !dirty_) return;
    dirty_ = false;
    // The plain pointers leave updates_ before the loop below frees the records they point to.
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry* u) { return u->cancelled; }),
        updates_.end());
    for (auto& entry : targets_) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->cancelled; }),
                     timers.end());
        if (entry->update && entry->update->cancelled) entry->update.reset();
    }
    // Rebuilding the list keeps the surviving targets in order; entries left behind are destroyed
    // along with the old vector.
    std::vector<std::unique_ptr<TargetEntry>> kept;
    kept.reserve(targets_.size());
    for (auto& entry : targets_) {
        if (!entry->target) continue;  // an orphaned update record
        if (entry->timers.empty() && !entry->update) {
            index_.erase(entry->target);
            continue;
        }
        kept.push_back(std::move(entry));
    }
    targets_.swap(kept);
}

// Frees every record directly instead of marking it; the frame and arrival numbers carry on
// counting.
void Scheduler::reset() {
    updates_.clear();
    index_.clear();
    targets_.clear();
    dirty_ = false;
    updating_ = 0;
    frameBegun_ = false;
}

size_t Scheduler::getTimerCount() const {
    size_t count = 0;
    for (auto& entry : targets_) {
        // Cancelled timers awaiting removal are left out, and per-frame updates are not counted.
        for (auto& timer : entry->timers) count += timer->cancelled ? 0 : 1;
    }
    return count;
}

}  // namespace engine
