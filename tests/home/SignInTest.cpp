/*
 * Checks a seven-step daily sign-in at three depths: the static parsing and reward rules, the
 * saved progress under a fixed clock, and the board driven by taps. The fixture pins the day to 5
 * March 2024 at UTC offset zero; tests then move the day, claim, and compare gold, unlocked songs
 * and counters. Progress lives in singletons and in the saved defaults, so the order of claims
 * within a test matters, and a relaunch rereads what was saved. Two counters run side by side:
 * claims made, which picks the step, and consecutive login days, which a gap resets.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

// Local noon of a calendar day, the clock's offset being UTC.
double noon(int year, int month, int day) {
    // The braces zero the minutes and seconds. Years count from 1900 and months from 0, so March
    // 2024 becomes 124 and 2. timegm reads the fields as UTC, so the time zone of the host cannot
    // move the result to another day.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return static_cast<double>(timegm(&t));
}

class SignInTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        engine::Clock::setUtcOffset(0);
        // The zero-based day of the year for this date is 31 + 29 + 4 = 64, the last field of the
        // saved dates expected below.
        setDay(2024, 3, 5);
    }
    // The fixed clock is static state that would outlive the fixture, so it is released here.
    void TearDown() override {
        engine::Clock::reset();
        EngineTest::TearDown();
    }
    static void setDay(int year, int month, int day) { engine::Clock::setFixed(noon(year, month, day)); }
    static SignInManager* manager() { return SignInManager::getInstance(); }
    static engine::UserDefault& defaults() { return engine::UserDefault::getInstance(); }
    // A later run of the game: the manager reads what was saved.
    static void relaunch() { SignInManager::getInstance()->init(); }

    SignInDialog* openBoard() {
        engine::Scene* scene = runScene();
        auto* board = SignInDialog::create();
        EXPECT_NE(board, nullptr);
        scene->addChild(board, 501);
        // Thirty frames pass before the board is handed back, so callers tap it after its opening
        // steps have run.
        step(30);
        return board;
    }
    // Opens the board, claims today's cell and lets the dialog close by itself.
    void claimToday() {
        SignInDialog* board = openBoard();
        engine::Node* today = findByName(SignInDialog::kTodayName, board);
        // A failed ASSERT leaves just this helper, which is why it returns void; the calling test
        // carries on.
        ASSERT_NE(today, nullptr);
        tap(centreOf(today));
        step(3);
        // The extra tenth of a second puts the time past the delay instead of right on it.
        advance(SignInDialog::kAutoCloseDelay + 0.1f);
        EXPECT_EQ(findByName(SignInDialog::kTodayName), nullptr);
    }
    // Half the content size is the centre in the node's own coordinates; the conversion then
    // accounts for where its parents place it.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static bool unlocked(int id) { return SongRecordManager::getInstance()->getRecord(id)->getIsUnlcoked(); }
};

TEST(SignInDates, SavedDatesAreReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Four numeric fields are required and extra ones are ignored. Ranges are checked field by
    // field: month 1 to 12, day up to 31, day of year 0 to 365. The last row passes although 5
    // March is day 64, so the fields are not compared with one another.
    const Case cases[] = {
        {"2024,3,5,64", true},
        {"2024,3,5,64,9", true},
        {"2024,3,5", false},
        {"2024", false},
        {"", false},
        {",,,", false},
        {"20x4,3,5,64", false},
        {"2024,13,5,64", false},
        {"2024,0,5,64", false},
        {"2024,3,32,64", false},
        {"2024,3,5,366", false},
        {"2024,3,5,-1", false},
        {"2024,3,5,365", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SignInManager::parseDate(c.text).has_value(), c.valid);
    }
    const auto date = SignInManager::parseDate("2024,3,5,64");
    // Reading an empty optional is undefined, so the test stops here if parsing failed.
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 2024);
    EXPECT_EQ(date->month, 3);
    EXPECT_EQ(date->day, 5);
    EXPECT_EQ(date->dayOfYear, 64);
}

TEST(SignInSteps, GoldSongsAndTheSongIds) {
    // Steps are zero-based and the second argument is the number of songs already given. Below
    // twelve, steps 1 and 4 give a song and no gold, while step 6 gives both. At twelve, step 1
    // pays 50 and step 4 pays 100 instead, and step 6 keeps its 200.
    const int gold[] = {50, 0, 50, 100, 0, 100, 200};
    const bool song[] = {false, true, false, false, true, false, true};
    const int goldAfterSongs[] = {50, 50, 50, 100, 100, 100, 200};
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(SignInManager::stepGold(step, 0), gold[step]);
        EXPECT_EQ(SignInManager::stepGivesSong(step, 11), song[step]);
        EXPECT_EQ(SignInManager::stepGold(step, 12), goldAfterSongs[step]);
        EXPECT_FALSE(SignInManager::stepGivesSong(step, 12));
    }
    // The argument counts from one: the first song given is 88, as the second claim of the cycle
    // test below confirms.
    EXPECT_EQ(SignInManager::songIdFor(1), 88);
    EXPECT_EQ(SignInManager::songIdFor(2), 63);
    EXPECT_EQ(SignInManager::songIdFor(12), 73);
}

TEST_F(SignInTest, LoginDaysAcrossMonthAndYearEndsGapsAndAClockSetBack) {
    EXPECT_TRUE(manager()->isSignInDay());
    manager()->signIn();
    EXPECT_EQ(defaults().getStringForKey(SignInManager::kLatestLoginKey), "2024,3,5,64");
    EXPECT_EQ(defaults().getIntegerForKey(SignInManager::kLoginDaysKey), 1);
    EXPECT_FALSE(manager()->isSignInDay());
    // A repeated sign-in must leave the streak at 1, not raise it to 2.
    manager()->signIn();  // the same day again
    EXPECT_EQ(manager()->getContinuousSignInDays(), 1);

    struct Step {
        int year, month, day;
        int loginDays;
    };
    // Rows build on one another, so their order matters. 31 December is day 365 in 2024 but 364 in
    // 2025, and 1 January is day 0 after both, so the streak must know the length of the year. A
    // date earlier than the saved one starts again at 1.
    const Step steps[] = {
        {2024, 3, 6, 2},   {2024, 3, 31, 1},  {2024, 4, 1, 2},  {2024, 12, 31, 1},  // leap year: day 365
        {2025, 1, 1, 2},   {2025, 12, 31, 1}, {2026, 1, 1, 2},  {2025, 12, 30, 1},  // the clock set back
        {2025, 12, 31, 2}, {2024, 2, 28, 1},  {2024, 2, 29, 2}, {2024, 3, 1, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.year) + "-" + std::to_string(s.month) + "-" + std::to_string(s.day));
        setDay(s.year, s.month, s.day);
        EXPECT_TRUE(manager()->isSignInDay());
        manager()->signIn();
        EXPECT_EQ(manager()->getContinuousSignInDays(), s.loginDays);
        // Rereading the saved values shows that the streak and the closed day were stored, not
        // just held in memory.
        relaunch();
        EXPECT_EQ(manager()->getContinuousSignInDays(), s.loginDays);
        EXPECT_FALSE(manager()->isSignInDay());
    }
}

TEST_F(SignInTest, AShortOrDamagedSavedDateCountsAsNone) {
    // The first text names yesterday but lacks its fourth field. Were it accepted, the saved
    // streak of 6 would become 7; the expected 1 shows that the whole date was dropped.
    for (const char* text : {"2024,3,4", "2024,3,x,63", "garbage"}) {
        SCOPED_TRACE(text);
        defaults().setStringForKey(SignInManager::kLatestLoginKey, text);
        defaults().setIntegerForKey(SignInManager::kLoginDaysKey, 6);
        relaunch();
        EXPECT_FALSE(manager()->getLastSignInDate().has_value());
        EXPECT_TRUE(manager()->isSignInDay());
        manager()->signIn();
        EXPECT_EQ(manager()->getContinuousSignInDays(), 1);
        EXPECT_EQ(defaults().getStringForKey(SignInManager::kLatestLoginKey), "2024,3,5,64");
    }
    EXPECT_TRUE(logged("unreadable"));
}

TEST_F(SignInTest, AFreshBoardOffersStepOneAndDisablesTheOthers) {
    SignInDialog* board = openBoard();
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        MySprite* cell = board->getCell(k);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isEnabled(), k == 0);
    }
    EXPECT_EQ(board->getCell(0)->getName(), SignInDialog::kTodayName);
    // The tag carries the gold the cell pays.
    EXPECT_EQ(board->getCell(0)->getTag(), 50);
    EXPECT_NE(findByName(SignInDialog::kLightName, board->getCell(0)), nullptr);
    EXPECT_NE(findByName(SignInDialog::kIconName, board->getCell(6)), nullptr);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("signin_board");

    // Closing without a claim leaves the day open.
    tap(centreOf(board->getCloseButton()));
    step(3);
    EXPECT_EQ(findByName(SignInDialog::kTodayName), nullptr);
    EXPECT_TRUE(manager()->isSignInDay());
    EXPECT_EQ(manager()->getSignInDay(), 0);
}

TEST_F(SignInTest, ASevenDayCycleWithAMissedDayThenTheEighthClaimStartsAgain) {
    GameData::getInstance()->setGoldNum(0);
    struct Day {
        int day;  // of March 2024
        int gold;
        int song;  // unlocked by this claim, 0 for none
        int loginDays;
    };
    // A missed day resets the login days but not the step: the claim on the 5th is the fourth and
    // pays 100. The claim on the 9th is the eighth, so it pays the first step's 50 again. The gold
    // adds up to 550.
    const Day days[] = {
        {1, 50, 0, 1}, {2, 0, 88, 2},  {3, 50, 0, 3},   {5, 100, 0, 1},  // the 4th missed
        {6, 0, 63, 2}, {7, 100, 0, 3}, {8, 200, 64, 4}, {9, 50, 0, 5},
    };
    int total = 0;
    for (size_t i = 0; i < std::size(days); ++i) {
        const Day& d = days[i];
        SCOPED_TRACE(d.day);
        setDay(2024, 3, d.day);
        ASSERT_TRUE(manager()->isSignInDay());
        if (d.song) {
            // Checked before the claim, so that finding the song unlocked afterwards proves the
            // claim did it.
            EXPECT_FALSE(unlocked(d.song));
        }
        if (d.day == 8) {
            // The reveal of the last step: gold and song together.
            SignInDialog* board = openBoard();
            tap(centreOf(findByName(SignInDialog::kTodayName, board)));
            advance(2.f);
            test_support::Screenshot shot;
            ASSERT_TRUE(shot.ok());
            shot.save("signin_reveal");
            // From 1.5 s on a tap closes it.
            tap({360, 640});
            step(2);
            EXPECT_EQ(findByName(SignInDialog::kBackLayerName), nullptr);
        } else {
            claimToday();
        }
        total += d.gold;
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), total);
        if (d.song) {
            EXPECT_TRUE(unlocked(d.song));
        }
        // The claim counter is not wrapped after seven; it ends at 8.
        EXPECT_EQ(manager()->getSignInDay(), static_cast<int>(i) + 1);
        EXPECT_EQ(manager()->getContinuousSignInDays(), d.loginDays);
        EXPECT_FALSE(manager()->isSignInDay());
    }
    EXPECT_EQ(manager()->getSignInSong(), 3);
    EXPECT_EQ(defaults().getIntegerForKey(SignInManager::kSignInSongKey), 3);
    EXPECT_EQ(defaults().getIntegerForKey(SignInManager::kSignInDayKey), 8);
}

TEST_F(SignInTest, AfterTwelveSongsTheSongStepsPayGold) {
    // The counters are set before the board opens, because its cells are built from them.
    manager()->setSignInSong(12);
    manager()->setSignInDay(1);  // step 2 is today
    GameData::getInstance()->setGoldNum(0);
    SignInDialog* board = openBoard();
    EXPECT_EQ(findByName(SignInDialog::kIconName, board->getCell(6)), nullptr);
    EXPECT_EQ(board->getCell(1)->getTag(), 50);
    tap(centreOf(board->getCell(1)));
    step(3);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 50);
    EXPECT_EQ(manager()->getSignInSong(), 12);
    advance(6.f);

    manager()->setSignInDay(6);  // step 7
    // The claim above closed the 5th, so another claim needs a new day. It adds 200 to the 50
    // already paid.
    setDay(2024, 3, 6);
    board = openBoard();
    tap(centreOf(board->getCell(6)));
    step(3);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 250);
    EXPECT_EQ(manager()->getSignInSong(), 12);
}

TEST_F(SignInTest, ATapBeforeOneAndAHalfSecondsDoesNotClose) {
    SignInDialog* board = openBoard();
    tap(centreOf(findByName(SignInDialog::kTodayName, board)));
    advance(1.f);
    tap({360, 640});
    step(2);
    EXPECT_NE(findByName(SignInDialog::kBackLayerName), nullptr);
    // Together with the first second this makes 1.6 s, just past the 1.5 s limit.
    advance(0.6f);
    tap({360, 640});
    step(2);
    EXPECT_EQ(findByName(SignInDialog::kBackLayerName), nullptr);
    // The pending self-close does not fire later.
    advance(5.f);
}

TEST_F(SignInTest, TheRatePromptFollowsOnlyTheSecondClaimMadeInTheClosingDialog) {
    for (int i = 0; i < 6; ++i) RateData::getInstance()->playOneSongToday();
    // Without this precondition the checks for no prompt would pass for the wrong reason.
    ASSERT_TRUE(RateUsDialog::shouldShow());
    auto rateShown = [&] {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (dynamic_cast<RateUsDialog*>(child)) return true;
        return false;
    };
    claimToday();  // the first claim
    EXPECT_FALSE(rateShown());

    // Day two: a board closed without a claim asks nothing, a claim does.
    setDay(2024, 3, 6);
    // With the counter already at 2, closing the board must still show nothing: the count alone is
    // not enough. It is then put back to 1, so that the next claim is the second.
    manager()->setSignInDay(2);
    SignInDialog* board = openBoard();
    tap(centreOf(board->getCloseButton()));
    step(3);
    EXPECT_FALSE(rateShown());
    manager()->setSignInDay(1);
    claimToday();
    EXPECT_TRUE(rateShown());
}

}  // namespace
