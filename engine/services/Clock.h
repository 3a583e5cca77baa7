#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Calendar fields of a moment in local time.
struct LocalTime {
    int year = 1970;    // full year, such as 2024
    int month = 1;      // 1 to 12
    int day = 1;        // day of the month, 1 to 31
    int weekday = 4;    // 0 for Sunday
    int dayOfYear = 0;  // 0 for the first of January
    int hour = 0;
    int minute = 0;
    int second = 0;

    int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

// Wall time and local calendar, read from a source that tests replace. Nothing else in the engine
// reads the system clock for the game.
class Clock {
public:
    // Seconds since 1970-01-01 UTC, with a fraction.
    using Source = std::function<double()>;

    static double now();
    // Whole milliseconds of `now`, truncated.
    static int64_t nowMillis();
    static LocalTime localTime();
    // Seconds since local midnight.
    static int secondsOfDay() { return localTime().secondsOfDay(); }

    // An empty source goes back to the system clock.
    static void setSource(Source source);
    // A clock that stands still at `seconds` until changed.
    static void setFixed(double seconds);
    // Local time as UTC shifted by this many seconds; none = the machine's time zone.
    static void setUtcOffset(std::optional<long> seconds);
    // System clock, machine time zone.
    static void reset();

    // The calendar fields of `seconds`, under the offset in force.
    static LocalTime toLocalTime(double seconds);
};

}  // namespace engine
