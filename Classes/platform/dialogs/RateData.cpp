/*
 * Decides when to ask the player for a rating, from a few values mirrored in the user-defaults
 * store. The constructor loads them, and each change updates the field and the store together, so
 * the queries read memory alone. Days are compared as year and day of the year, and an invalid
 * date equals nothing, which makes a never-stored day count as not today.
 */
#include "platform/dialogs/RateData.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ValueCodec.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"

RateData* RateData::instance = nullptr;

RateDate RateDate::today() {
    const engine::LocalTime now = engine::Clock::localTime();
    RateDate date;
    date.valid = true;
    date.year = now.year;
    date.day = now.dayOfYear;
    return date;
}

RateDate RateDate::parse(const std::string& text) {
    RateDate date;
    if (text.empty()) return date;
    const std::vector<std::string> pieces = split(text, ",");
    if (pieces.size() < 2) return date;
    // "2024,31" gives day 31 of 2024, which is 1 February as days count from 0. Pieces after the
    // second are ignored, and atoi turns a piece that is not a number into 0, still as a valid
    // date.
    date.valid = true;
    date.year = std::atoi(pieces[0].c_str());
    date.day = std::atoi(pieces[1].c_str());
    return date;
}

std::string RateDate::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", year, day);
    return text;
}

RateData* RateData::getInstance() {
    if (!instance) {
        instance = new RateData();
        engine::ResetRegistry::add("RateData", [] { RateData::destroyInstance(); });
    }
    return instance;
}

void RateData::destroyInstance() {
    RateData* old = instance;
    // Forgets just the object; the stored values stay and are loaded again by the next
    // getInstance.
    instance = nullptr;
    if (old) old->release();
}

RateData::RateData() {
    auto& store = engine::UserDefault::getInstance();
    isRateDone = store.getBoolForKey(kKeyDone, false);
    ignoreTimes = store.getIntegerForKey(kKeyIgnoreTimes, 0);
    todaySongsPlayed = store.getIntegerForKey(kKeyTodaySongs, 0);
    latestPlayedDate = RateDate::parse(store.getStringForKey(kKeyLatestPlayedDate));
    showDate = RateDate::parse(store.getStringForKey(kKeyShowDate));
}

void RateData::setIgnoreTimes(int times) {
    ignoreTimes = times;
    engine::UserDefault::getInstance().setIntegerForKey(kKeyIgnoreTimes, times);
}

void RateData::setIsRateDone(bool done) {
    isRateDone = done;
    engine::UserDefault::getInstance().setBoolForKey(kKeyDone, done);
}

void RateData::setTodaySongsPlayed(int count) {
    todaySongsPlayed = count;
    engine::UserDefault::getInstance().setIntegerForKey(kKeyTodaySongs, count);
}

void RateData::playOneSongToday() {
    const RateDate today = RateDate::today();
    // A date never stored is unequal to today, so the very first result takes the new-day path and
    // sets the count to 0.
    if (latestPlayedDate == today) {
        setTodaySongsPlayed(todaySongsPlayed + 1);
        return;
    }
    latestPlayedDate = today;
    setTodaySongsPlayed(0);
    engine::UserDefault::getInstance().setStringForKey(kKeyLatestPlayedDate, today.toString());
}

void RateData::setTodayRateShowed() {
    showDate = RateDate::today();
    engine::UserDefault::getInstance().setStringForKey(kKeyShowDate, showDate.toString());
}

bool RateData::isTodayRateShowed() const {
    return showDate == RateDate::today();
}

// Call it after playOneSongToday, which restarts the count on a new day; until then the previous
// day's count is tested. An ignoreTimes of 2 still passes and 3 does not; a count of 5 is reached
// with the sixth result.
bool RateData::isPromptDue() const {
    if (isRateDone) return false;
    if (ignoreTimes > 2) return false;
    if (todaySongsPlayed < 5) return false;
    return showDate != RateDate::today();
}
