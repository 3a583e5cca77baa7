/*
 * Answers what time it is, as seconds, milliseconds or calendar fields, from a replaceable source
 * and an optional UTC offset. Both settings sit in one shared state behind a mutex; a reader
 * copies what it needs under the lock and then works on the copy. The first use of that state also
 * registers Clock::reset with the reset registry.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    Clock::Source source;
    std::optional<long> utcOffset;
};

ClockState& state() {
    static ClockState shared;
    static bool registered = (ResetRegistry::add("Clock", [] { Clock::reset(); }), true);
    (void)registered;
    return shared;
}

double systemNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace

double Clock::now() {
    Source source;
    {
        // The lock covers only the copy: a source that itself calls Clock would deadlock on this
        // non-recursive mutex if it ran inside.
        std::lock_guard<std::mutex> lock(state().mutex);
        source = state().source;
    }
    return source ? source() : systemNow();
}

int64_t Clock::nowMillis() {
    // Floor goes towards the past below zero too: -0.0015 s gives -2, not -1.
    return static_cast<int64_t>(std::floor(now() * 1000.0));
}

LocalTime Clock::localTime() {
    return toLocalTime(now());
}

LocalTime Clock::toLocalTime(double seconds) {
    std::optional<long> offset;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        offset = state().utcOffset;
    }
    std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm fields{};
    if (offset) {
        // The shift is now in the number, so gmtime_r must follow; localtime_r would add the
        // machine's zone on top. An offset of 3600 turns 0 into 01:00.
        whole += *offset;
        gmtime_r(&whole, &fields);
    } else {
        localtime_r(&whole, &fields);
    }
    LocalTime local;
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.weekday = fields.tm_wday;
    local.dayOfYear = fields.tm_yday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    return local;
}

void Clock::setSource(Source source) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().source = std::move(source);
}

void Clock::setFixed(double seconds) {
    setSource([seconds] { return seconds; });
}

void Clock::setUtcOffset(std::optional<long> seconds) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().utcOffset = seconds;
}

void Clock::reset() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().source = nullptr;
    state().utcOffset.reset();
}

}  // namespace engine
