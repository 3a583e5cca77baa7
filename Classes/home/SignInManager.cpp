/*
 * Keeps the sign-in state in memory, loads it from UserDefault on first use and writes each change
 * straight back. A claim compares today's local date with the last claim and so extends, restarts
 * or keeps the run of days. The gold reward rests on the same comparison, so it has to be read
 * before signIn() moves the last claim to today. The step and song lookups are static and use only
 * their arguments.
 */
#include "home/SignInManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "CSingleton.h"
#include "LogTags.h"
#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"

namespace {

// Gold per step; 0 means a song.
constexpr int kStepGold[SignInManager::kSteps] = {50, 0, 50, 100, 0, 100, 200};
// Gold of the song steps once the songs have run out.
constexpr int kStepGoldWithoutSongs[SignInManager::kSteps] = {50, 50, 50, 100, 100, 100, 200};
constexpr int kLastStep = SignInManager::kSteps - 1;  // song and gold together
constexpr int kFirstSongId = 88;
constexpr int kSongIdBase = 61;
constexpr int kMaxGoldReward = 500;
constexpr int kGoldPerDay = 50;

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A whole decimal integer, nothing else.
bool readInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports an out-of-range number through errno but does not clear it on success, so an
    // old error has to be wiped first.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

SignInManager::Date today() {
    const engine::LocalTime now = engine::Clock::localTime();
    return {now.year, now.month, now.day, now.dayOfYear};
}

}  // namespace

SignInManager* SignInManager::instance = nullptr;

SignInManager* SignInManager::getInstance() {
    if (!instance) {
        engine::ResetRegistry::add("SignInManager", [] { destroySingleton(instance); });
        instance = new SignInManager();
        instance->init();
    }
    return instance;
}

std::optional<SignInManager::Date> SignInManager::parseDate(const std::string& text) {
    const std::vector<std::string> pieces = split(text, ",");
    if (pieces.size() < 4) return std::nullopt;
    Date date;
    int* fields[] = {&date.year, &date.month, &date.day, &date.dayOfYear};
    for (int i = 0; i < 4; ++i)
        if (!readInt(pieces[i], *fields[i])) return std::nullopt;
    // The day of the year counts from 0, so 31 December is 364, or 365 in a leap year.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.dayOfYear < 0 ||
        date.dayOfYear > 365)
        return std::nullopt;
    return date;
}

void SignInManager::init() {
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    loginDays = defaults.getIntegerForKey(kLoginDaysKey, 0);
    signInDay = defaults.getIntegerForKey(kSignInDayKey, 0);
    signInSong = defaults.getIntegerForKey(kSignInSongKey, 0);
    const std::string latest = defaults.getStringForKey(kLatestLoginKey, "");
    lastSignInDate.reset();
    if (!latest.empty()) {
        // An unreadable date leaves no last claim, so today can be claimed and the run starts
        // again at 1.
        lastSignInDate = parseDate(latest);
        if (!lastSignInDate)
            engine::logAt(engine::LogLevel::Warning, logtag::kHome,
                          "sign-in: saved date \"%s\" is unreadable, counted as none", latest.c_str());
    }
}

bool SignInManager::isSignInDay() const {
    if (!lastSignInDate) return true;
    const Date now = today();
    return lastSignInDate->year != now.year || lastSignInDate->dayOfYear != now.dayOfYear;
}

bool SignInManager::followsLastClaim(const Date& now) const {
    if (!lastSignInDate) return false;
    const Date& last = *lastSignInDate;
    if (last.year == now.year && last.dayOfYear == now.dayOfYear - 1) return true;
    // Across New Year, day 364 of 2023 or day 365 of the leap year 2024 is followed by day 0 of
    // the next year.
    return last.year == now.year - 1 && now.dayOfYear == 0 &&
           last.dayOfYear == (isLeap(last.year) ? 365 : 364);
}

// A second call on the same day takes neither branch, so the run keeps its length; a missed day
// sets it back to 1.
void SignInManager::signIn() {
    const Date now = today();
    if (followsLastClaim(now)) {
        ++loginDays;
    } else if (isSignInDay()) {
        loginDays = 1;
    }
    lastSignInDate = now;
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    defaults.setIntegerForKey(kLoginDaysKey, loginDays);
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", now.year, now.month, now.day, now.dayOfYear);
    defaults.setStringForKey(kLatestLoginKey, text);
}

void SignInManager::setSignInDay(int value) {
    signInDay = value;
    engine::UserDefault::getInstance().setIntegerForKey(kSignInDayKey, value);
}

void SignInManager::setSignInSong(int value) {
    signInSong = value;
    engine::UserDefault::getInstance().setIntegerForKey(kSignInSongKey, value);
}

// A run of 3 that ended yesterday gives 3 * 50 + 50 = 200, and from a run of 9 on the cap of 500
// holds. Without a claim yesterday it is 50.
int SignInManager::getGoldRewardForSignIn() const {
    if (!followsLastClaim(today())) return kGoldPerDay;
    return std::min(kMaxGoldReward, loginDays * kGoldPerDay + kGoldPerDay);
}

bool SignInManager::stepGivesSong(int step, int songsGiven) {
    if (step < 0 || step >= kSteps || songsGiven >= kMaxSongs) return false;
    // The last step pays 200 gold and still gives a song, so a zero in the gold table is not the
    // only sign of one.
    return kStepGold[step] == 0 || step == kLastStep;
}

int SignInManager::stepGold(int step, int songsGiven) {
    if (step < 0 || step >= kSteps) return 0;
    return songsGiven >= kMaxSongs ? kStepGoldWithoutSongs[step] : kStepGold[step];
}

int SignInManager::songIdFor(int n) {
    // The first song stands outside the sequence: 1 gives 88, 2 gives 63 and 12 gives 73.
    return n == 1 ? kFirstSongId : n + kSongIdBase;
}
