/*
 * Checks the small static services: random numbers, the clock, the device's language and country,
 * message boxes and the form of log lines. These keep their settings in shared state, so the tests
 * first inject a known seed, time, locale or hook and then compare exact results. Several tests
 * also call reset() halfway to show that the injected setting is gone afterwards.
 */
#include <set>

#include "ServicesFixture.h"

using engine::Clock;
using engine::Device;
using engine::LanguageType;
using engine::MessageBox;
using engine::Random;

using SmallServicesTest = ServicesTest;

// Ranges include both ends, bounds given in the wrong order are accepted, and a range of one value
// gives that value.
TEST_F(SmallServicesTest, RandomIsSeedableAndStaysInsideClosedRanges) {
    Random::seed(77);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::randomInt(0, 1000));
    // Seeding again with the same number must replay the same sequence.
    Random::seed(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::randomInt(0, 1000), first[i]);

    std::set<int> seen;
    // With 400 draws over five values, each value is practically certain to turn up, and the seed
    // makes the run repeatable.
    for (int i = 0; i < 400; ++i) {
        int value = Random::randomInt(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u) << "both ends are reachable";
    EXPECT_EQ(Random::randomInt(3, 3), 3);
    // Reversed bounds are used as if swapped, so 5 and 1 still give a number from 1 to 5.
    int swapped = Random::randomInt(5, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 5);

    for (int i = 0; i < 400; ++i) {
        double real = Random::randomReal(0.25, 0.5);
        ASSERT_GE(real, 0.25);
        ASSERT_LE(real, 0.5);
        float narrow = Random::randomReal(1.f, -1.f);
        ASSERT_GE(narrow, -1.f);
        ASSERT_LE(narrow, 1.f);
    }
    EXPECT_EQ(Random::randomReal(2.0, 2.0), 2.0);
}

TEST_F(SmallServicesTest, ClockReadsTheInjectedSourceInTheChosenZone) {
    // 2024-03-01 23:59:30 UTC, a Friday, day 60 of a leap year counted from 0.
    Clock::setFixed(1709337570.75);
    // The offset is in seconds east of UTC. It is set explicitly so that the result does not
    // depend on the machine's time zone.
    Clock::setUtcOffset(0);
    EXPECT_DOUBLE_EQ(Clock::now(), 1709337570.75);
    // The fraction .75 survives as 750 milliseconds.
    EXPECT_EQ(Clock::nowMillis(), 1709337570750);
    engine::LocalTime utc = Clock::localTime();
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.day, 1);
    EXPECT_EQ(utc.weekday, 5);
    // Counted from 0: January's 31 days and February's 29 come before the first of March, which
    // makes it day 60.
    EXPECT_EQ(utc.dayOfYear, 60);
    EXPECT_EQ(Clock::secondsOfDay(), 23 * 3600 + 59 * 60 + 30);

    // One minute east of UTC is already the next day.
    Clock::setUtcOffset(60);
    engine::LocalTime east = Clock::localTime();
    EXPECT_EQ(east.month, 3);
    EXPECT_EQ(east.day, 2);
    EXPECT_EQ(east.dayOfYear, 61);
    // 23:59:30 plus 60 seconds is 00:00:30 of the next day, so the month stays and both day counts
    // go up by one.
    EXPECT_EQ(east.secondsOfDay(), 30);

    double ticking = 100.0;
    // The source moves on by half a second each time it is asked, so 100.5 and then 101.0 prove
    // that now() asks exactly once per call and keeps no old value.
    Clock::setSource([&] { return ticking += 0.5; });
    EXPECT_DOUBLE_EQ(Clock::now(), 100.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 101.0);

    Clock::reset();
    // 1.7e9 seconds after the epoch falls in November 2023, far above the injected 101.
    EXPECT_GT(Clock::now(), 1.7e9) << "back on the system clock";
}

// The country matters only for Chinese here: CN or no country gives Chinese, while TW, HK, SG and
// MO give the traditional form, in either letter case. French with TW stays French. Languages
// without a number of their own, such as "th", fall back to English.
TEST_F(SmallServicesTest, DeviceLanguageNumbers) {
    struct Case {
        const char* language;
        const char* country;
        LanguageType expected;
    };
    const Case cases[] = {
        {"en", "US", LanguageType::English},
        {"zh", "CN", LanguageType::Chinese},
        {"zh", "", LanguageType::Chinese},
        {"zh", "TW", LanguageType::ChineseTraditional},
        {"zh", "hk", LanguageType::ChineseTraditional},
        {"zh", "SG", LanguageType::ChineseTraditional},
        {"zh", "MO", LanguageType::ChineseTraditional},
        {"ZH-Hant", "TW", LanguageType::ChineseTraditional},
        {"fr", "TW", LanguageType::French},
        {"nb", "NO", LanguageType::Norwegian},
        {"tr", "TR", LanguageType::Turkish},
        {"be", "BY", LanguageType::Belarusian},
        {"vi", "VN", LanguageType::Vietnamese},
        {"th", "TH", LanguageType::English},
        {"xx", "", LanguageType::English},
        {"", "", LanguageType::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        EXPECT_EQ(Device::languageTypeFor(c.language, c.country), c.expected);
    }
    // The state left by the fixture's reset, before any code is set.
    EXPECT_EQ(Device::getLanguageType(), LanguageType::English);
    Device::setLanguageCode("ZH");
    Device::setCountryCode("tw");
    // The setters normalise letter case: the language to lower, the country to upper.
    EXPECT_EQ(Device::getLanguageCode(), "zh");
    EXPECT_EQ(Device::getCountryCode(), "TW");
    EXPECT_EQ(Device::getLanguageType(), LanguageType::ChineseTraditional);
}

TEST_F(SmallServicesTest, DeviceLocaleNames) {
    // The name is split at the underscore and the encoding after the dot is dropped.
    EXPECT_TRUE(Device::setLocale("pt_BR.UTF-8"));
    EXPECT_EQ(Device::getLanguageCode(), "pt");
    EXPECT_EQ(Device::getCountryCode(), "BR");
    EXPECT_TRUE(Device::setLocale("de"));
    EXPECT_EQ(Device::getLanguageCode(), "de");
    // A locale without a country clears the old one, so BR does not linger beside "de".
    EXPECT_EQ(Device::getCountryCode(), "");
    // Names that carry no language are refused with false and leave the earlier language
    // untouched.
    for (const char* none : {"", "C", "POSIX", "C.UTF-8"}) {
        EXPECT_FALSE(Device::setLocale(none)) << none;
        EXPECT_EQ(Device::getLanguageCode(), "de");
    }
    Device::setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    Device::reset();
    EXPECT_FALSE(Device::isAccelerometerEnabled());
    EXPECT_EQ(Device::getLanguageCode(), "en");
}

// One show() has three effects: an entry in the list, a log line and a call of the hook. An empty
// title is allowed and reaches the hook as it is.
TEST_F(SmallServicesTest, MessageBoxIsRecordedLoggedAndHandedToTheHook) {
    std::vector<std::string> hooked;
    MessageBox::setHook([&](const std::string& title, const std::string& message) {
        hooked.push_back(title + "|" + message);
    });
    MessageBox::show("setPlayerLevel", "function not exist!");
    MessageBox::show("", "saveTip");
    ASSERT_EQ(MessageBox::shown().size(), 2u);
    EXPECT_EQ(MessageBox::shown()[0].title, "setPlayerLevel");
    EXPECT_EQ(MessageBox::shown()[0].message, "function not exist!");
    EXPECT_EQ(hooked, (std::vector<std::string>{"setPlayerLevel|function not exist!", "|saveTip"}));
    EXPECT_EQ(logsContaining("function not exist!"), 1u);
    // Drops the hook as well as the list, so the next box is recorded as the first one while
    // hooked stays at two.
    MessageBox::reset();
    MessageBox::show("Error", "x");
    EXPECT_EQ(hooked.size(), 2u);
    EXPECT_EQ(MessageBox::shown().size(), 1u);
}

// A line is the level's first letter, a slash, the tag, a colon and the printf-style text.
TEST_F(ServicesTest, LogLinesCarryTheirLevelAndTag) {
    struct Case {
        engine::LogLevel level;
        const char* expected;
    };
    const Case cases[] = {
        {engine::LogLevel::Debug, "D/Songs: 3 notes"},
        {engine::LogLevel::Info, "I/Songs: 3 notes"},
        {engine::LogLevel::Warning, "W/Songs: 3 notes"},
        {engine::LogLevel::Error, "E/Songs: 3 notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Emptied for each level, since the check expects exactly one line at index 0.
        clearLog();
        engine::logAt(c.level, "Songs", "%d notes", 3);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_EQ(logLines()[0], c.expected);
    }
}
