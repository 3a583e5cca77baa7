// The rate prompt's state across results, days, years and restarts.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "platform/dialogs/RateData.h"

namespace {

// With a UTC offset of 0, whole-day steps from 10:00 stay clear of midnight: one kDay more is
// 10:00 on 1 January 2026.
constexpr double kDec31of2025 = 1767175200;  // 10:00 UTC
constexpr double kDay = 86400;

// The fixture fixes the clock and the UTC offset, so the day under test does not depend on the
// machine. Tests move time with at(), add results, and use restart() to tell what is stored from
// what is only in memory.
class RateDataTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setUtcOffset(0);
        at(kDec31of2025);
    }
    void TearDown() override {
        engine::Clock::reset();
        EngineTest::TearDown();
    }
    static void at(double seconds) { engine::Clock::setFixed(seconds); }
    static RateData* rate() { return RateData::getInstance(); }
    static void results(int n) {
        for (int i = 0; i < n; ++i) rate()->playOneSongToday();
    }
    // Destroys only the object in memory. The next rate() call builds a new one from UserDefault,
    // which keeps its values.
    static void restart() { RateData::destroyInstance(); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};

// The count starts at 0, not 1: the first result of a day sets it to 0, the sixth brings it to 5,
// and 5 is where the prompt falls due.
TEST_F(RateDataTest, DueFromTheSixthResultOfADayAndOnlyOnceThatDay) {
    for (int i = 1; i <= 5; ++i) {
        rate()->playOneSongToday();
        EXPECT_FALSE(rate()->isPromptDue()) << "after result " << i;
    }
    rate()->playOneSongToday();
    EXPECT_TRUE(rate()->isPromptDue());
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 5);

    rate()->setTodayRateShowed();
    EXPECT_TRUE(rate()->isTodayRateShowed());
    EXPECT_FALSE(rate()->isPromptDue());
    restart();
    results(3);
    EXPECT_FALSE(rate()->isPromptDue()) << "shown today survives a restart";
    // The count is stored too: 5 before the restart and three more results give 8.
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 8);

    at(kDec31of2025 + kDay);  // 1 January: a new year, day 0
    rate()->playOneSongToday();
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 0) << "a new day starts the count again";
    EXPECT_FALSE(rate()->isTodayRateShowed());
    // Together with the first result this makes five, so the count is 4 and one more is needed.
    results(4);
    EXPECT_FALSE(rate()->isPromptDue());
    results(1);
    EXPECT_TRUE(rate()->isPromptDue());
    // Dates are stored as year and day of the year, counted from 0. The show date still names 31
    // December, because nothing has been shown in the new year.
    EXPECT_EQ(store().getStringForKey(RateData::kKeyLatestPlayedDate), "2026,0");
    EXPECT_EQ(store().getStringForKey(RateData::kKeyShowDate), "2025,364");
}

TEST_F(RateDataTest, TheSameDayOfTheYearInAnotherYearIsAnotherDay) {
    at(kDec31of2025 - 365 * kDay);  // 31 December 2024, day 365 of a leap year
    results(6);
    rate()->setTodayRateShowed();
    EXPECT_EQ(store().getStringForKey(RateData::kKeyShowDate), "2024,365");
    // 1 January 2025 and 1 January 2026 share day 0.
    at(kDec31of2025 - 364 * kDay);
    results(6);
    rate()->setTodayRateShowed();
    // If only the day number were compared, this would pass for the 1 January already played and
    // shown: the count would run on to 11 and no prompt would be due.
    at(kDec31of2025 + kDay);
    results(6);
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 5);
    EXPECT_TRUE(rate()->isPromptDue());
}

TEST_F(RateDataTest, DismissalsAndRatingEndThePrompting) {
    results(6);
    for (int times : {1, 2}) {
        rate()->setIgnoreTimes(times);
        EXPECT_TRUE(rate()->isPromptDue()) << times;
    }
    rate()->setIgnoreTimes(3);
    EXPECT_FALSE(rate()->isPromptDue());
    restart();
    EXPECT_EQ(rate()->getIgnoreTimes(), 3);
    EXPECT_FALSE(rate()->isPromptDue());

    // The dismissals go back to 0 so that only the done flag can hold the prompt back.
    rate()->setIgnoreTimes(0);
    rate()->setIsRateDone(true);
    restart();
    EXPECT_TRUE(rate()->getIsRateDone());
    EXPECT_FALSE(rate()->isPromptDue());
}

// A date needs a comma to be valid. Each number is read up to its first non-digit, so "20x5,3y"
// gives 20 and 3, an empty part gives 0, and anything after a second comma is ignored.
TEST_F(RateDataTest, StoredDatesThatAreNoDay) {
    struct Case {
        const char* text;
        bool valid;
        int year, day;
    };
    const Case cases[] = {
        {"", false, 0, 0},
        {"2025", false, 0, 0},
        {"2025,364", true, 2025, 364},
        {"2025,364,9", true, 2025, 364},
        {"20x5,3y", true, 20, 3},
        {",", true, 0, 0},
    };
    for (const Case& c : cases) {
        const RateDate date = RateDate::parse(c.text);
        EXPECT_EQ(date.valid, c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(date.year, c.year) << c.text;
            EXPECT_EQ(date.day, c.day) << c.text;
        }
    }
    // A broken stored day counts today's result as the first one, and shows are not suppressed.
    store().setStringForKey(RateData::kKeyLatestPlayedDate, "2025");
    store().setIntegerForKey(RateData::kKeyTodaySongs, 40);
    store().setStringForKey(RateData::kKeyShowDate, "garbage");
    restart();
    // The stored 40 is loaded as it stands despite the broken date. Only the next result finds no
    // matching day and starts again at 0.
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 40);
    EXPECT_FALSE(rate()->isTodayRateShowed());
    rate()->playOneSongToday();
    EXPECT_EQ(rate()->getTodaySongsPlayed(), 0);
}

}  // namespace
