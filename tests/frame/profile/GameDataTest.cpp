// The player profile: what it loads from the store, how it counts games and gold, and what it
// writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData.h"
#include "ValueCodec.h"
#include "engine/services/Clock.h"
#include "support/ProfileTestSupport.h"

namespace {

// Codes a plain text the way the profile keeps it, so tests can plant values in the store and
// compare what was saved.
std::string b64(const std::string& text) {
    return vunaSaveData(text.data(), static_cast<uint32_t>(text.size()));
}

// "plays" holding `total` games, all in the first counter.
std::string playsWithTotal(int total) {
    std::string text = std::to_string(total);
    // Starts at 1 because the total is already the first piece: a total of 3 gives "3;0;0;..."
    // with kPlayCounters pieces.
    for (int i = 1; i < GameData::kPlayCounters; ++i) text += ";0";
    return b64(text);
}

class GameDataTest : public ProfileTest {
protected:
    // A new process: the profile and the store are read again from the file.
    static GameData* restart() {
        // The old instance goes first, then the store is read again, so getInstance builds the
        // profile from what was really saved. Earlier pointers to the profile are dead after this,
        // which is why tests assign data anew.
        GameData::destroyInstance();
        store().reset();
        return GameData::getInstance();
    }
};

TEST_F(GameDataTest, FreshProfileHasItsDefaults) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getGoldNum(), 0);
    EXPECT_EQ(data->getLevel(), 1);
    EXPECT_TRUE(data->getIsVoiceEnable());
    EXPECT_TRUE(data->getIsShowFullGameOver());
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), 0);
    EXPECT_EQ(data->getCurrentLevelPlayedTimes(), 0);
    EXPECT_EQ(data->getLevelUpNeedTimes(), 2);
    for (int i = 0; i < GameData::kPlayCounters; ++i) EXPECT_EQ(data->getGamesPlayed(i), 0);
    EXPECT_EQ(data->getAdNum(), 2);
    EXPECT_EQ(data->getvideoAddCoins(), 50);
    EXPECT_EQ(data->getcoinLimit(), 100);
    EXPECT_EQ(data->getscoreFactor(), 10);
}

TEST_F(GameDataTest, LevelIsDerivedFromTheGamesPlayed) {
    struct Case {
        int total, level, inLevel;
    };
    // Totals sit on both sides of a level's edge: level 10 begins at 54, so 97 games are 43 into
    // it, and the 98th opens level 11 at 0. Level 99 has no end, so its count runs on: 300000 -
    // 275174 = 24826.
    const Case cases[] = {
        {0, 1, 0},     {1, 1, 1},    {2, 2, 0},          {54, 10, 0},     {97, 10, 43},        {98, 11, 0},
        {142, 11, 44}, {146, 12, 0}, {275173, 98, 9899}, {275174, 99, 0}, {300000, 99, 24826},
    };
    for (const Case& c : cases) {
        store().setStringForKey("plays", playsWithTotal(c.total));
        GameData* data = restart();
        EXPECT_EQ(data->getGamesPlayedTotalTimes(), c.total);
        EXPECT_EQ(data->getLevel(), c.level) << c.total;
        EXPECT_EQ(data->getCurrentLevelPlayedTimes(), c.inLevel) << c.total;
    }
}

TEST_F(GameDataTest, CountersAreSavedAndSummedAcrossRestarts) {
    GameData* data = GameData::getInstance();
    data->addGamePlayed(3);
    data->addGamePlayed(3);
    data->addGamePlayed(35);
    // Out-of-range indices count in the total and the level, in no counter.
    data->addGamePlayed(40);
    // Neither 40 nor -1 may touch memory outside the counters, whose last index is 35.
    data->addGamePlayed(-1);
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), 5);

    data = restart();
    EXPECT_EQ(data->getGamesPlayed(3), 2);
    EXPECT_EQ(data->getGamesPlayed(35), 1);
    // The total is not stored on its own but summed from the counters, 2 + 1 = 3, so the two games
    // without a counter are gone after a restart.
    EXPECT_EQ(data->getGamesPlayedTotalTimes(), 3);
    const std::string plays = vunaParseData(store().getStringForKey("plays"));
    // The position of a piece is the counter's index, so reordering the pieces would assign saved
    // games to other counters.
    EXPECT_EQ(plays, "0;0;0;2;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1");
    // One event for each of the five calls, including the two with indices out of range.
    EXPECT_EQ(textsOf(kGeneral, "doEventByName"), std::vector<std::string>(5, "over_page"));
}

TEST_F(GameDataTest, LevelsUpOneLevelAtATimeAndStopsAt99) {
    GameData* data = GameData::getInstance();
    // The result is true only for the game that raises the level; level 1 needs two games.
    EXPECT_FALSE(data->addGamePlayed(0));
    EXPECT_TRUE(data->addGamePlayed(0));  // 2 games: level 2
    EXPECT_EQ(data->getLevel(), 2);
    EXPECT_EQ(data->getCurrentLevelPlayedTimes(), 0);

    store().setStringForKey("plays", playsWithTotal(275173));
    data = restart();
    ASSERT_EQ(data->getLevel(), 98);
    EXPECT_TRUE(data->addGamePlayed(1));  // the 9,900th game of level 98
    EXPECT_EQ(data->getLevel(), 99);
    // 0 means that no further level follows, so code that divides by this number has to check for
    // it first.
    EXPECT_EQ(data->getLevelUpNeedTimes(), 0);
    EXPECT_FALSE(data->addGamePlayed(1));
    EXPECT_EQ(data->getLevel(), 99);

    data = restart();
    EXPECT_EQ(data->getLevel(), 99);
    // 275173 planted games and two added ones make 275175, one more than the 275174 at which level
    // 99 begins.
    EXPECT_EQ(data->getCurrentLevelPlayedTimes(), 1);
}

TEST_F(GameDataTest, LevelRewardsAndRevivePrices) {
    GameData* data = GameData::getInstance();
    // The reward is the level times a factor that grows with the level: 10 * 10 = 100, but 11 * 20
    // = 220, 25 * 30 = 750 and 99 * 100 = 9900.
    const std::pair<int, int> rewards[] = {{1, 10}, {9, 90}, {10, 100}, {11, 220}, {25, 750}, {99, 9900}};
    for (auto [level, gold] : rewards) {
        data->setLevel(level);
        EXPECT_EQ(data->getLevelUpRewardGolds(), gold) << level;
    }
    // Tiers outside 0 to 2 fall back to 50, the price of tier 0.
    const std::pair<int, int> prices[] = {{0, 50}, {1, 100}, {2, 200}, {3, 50}, {-1, 50}};
    for (auto [tier, price] : prices) EXPECT_EQ(data->getCoin(tier), price) << tier;

    data->setGoldNum(60);
    EXPECT_TRUE(data->hasEnoughGoldsForRelive(0));  // 0 means 50
    // Having exactly the price is enough.
    EXPECT_TRUE(data->hasEnoughGoldsForRelive(60));
    EXPECT_FALSE(data->hasEnoughGoldsForRelive(61));
}

TEST_F(GameDataTest, GoldIsClampedSavedEncodedAndReportsTheVideoGift) {
    GameData* data = GameData::getInstance();
    struct Step {
        int set, stored;
        bool addcoin;
    };
    // Each step starts from the gold left by the one before, so the order matters. Only 120 to 170
    // is a rise of exactly 50, the amount getvideoAddCoins gives; the rise of 100 and the fall of
    // 50 report nothing.
    const Step steps[] = {
        {-5, 0, false},    {120, 120, false}, {170, 170, true},
        {270, 270, false}, {220, 220, false}, {-1, 0, false},
    };
    for (const Step& step : steps) {
        // Clears the recorded calls, so that the count below belongs to this step alone.
        clearCalls();
        data->setGoldNum(step.set);
        EXPECT_EQ(data->getGoldNum(), step.stored);
        EXPECT_EQ(store().getStringForKey("golds"), b64(std::to_string(step.stored)));
        EXPECT_EQ(countOf(kFirebase, "trackEvent"), step.addcoin ? 1u : 0u) << step.set;
    }
    data->setGoldNum(345);
    EXPECT_EQ(restart()->getGoldNum(), 345);
}

TEST_F(GameDataTest, EncodedKeysRoundTripAndAbsentKeysGiveTheirDefault) {
    GameData* data = GameData::getInstance();
    // The key was never written, so the caller's default comes back unchanged.
    EXPECT_EQ(data->loadIntDataByKey("cha_rd_sec_7", 42), 42);
    EXPECT_EQ(data->loadStringDataByKey("cha_rd_sec_7", "1;0"), "1;0");

    data->saveDataByKeyValue("a", 1234);
    data->saveDataByKeyValue("b", -17);
    data->saveDataByKeyValue("c", std::string("12;1;x"));
    // Saving an empty text is different from not saving: loading gives the empty text below, not
    // the default.
    data->saveDataByKeyValue("d", std::string());
    EXPECT_EQ(data->loadIntDataByKey("a", 0), 1234);
    // Numbers are kept as coded text, so the same key can be read either way.
    EXPECT_EQ(data->loadStringDataByKey("a", ""), "1234");
    EXPECT_EQ(data->loadIntDataByKey("b", 0), -17);
    EXPECT_EQ(data->loadStringDataByKey("c", "?"), "12;1;x");
    // Reading as a number stops at the first character that doesn't fit, so "12;1;x" gives 12.
    EXPECT_EQ(data->loadIntDataByKey("c", 5), 12);
    EXPECT_EQ(data->loadStringDataByKey("d", "?"), "");
    EXPECT_NE(store().getStringForKey("a"), "1234");  // kept coded
}

TEST_F(GameDataTest, CorruptStoredValuesLoadAsNumbersOrZero) {
    struct Case {
        const char* what;
        std::string golds, plays;
        int gold, total;
    };
    std::string manyPieces;
    // Forty pieces of 1, of which only the first 36 have a counter, so the total is 36.
    for (int i = 0; i < 40; ++i) manyPieces += "1;";
    // Damage costs as little as possible: "3z;;4" counts as 3 + 0 + 4 = 7, a negative piece counts
    // as 0, and sums stop at the largest int instead of wrapping. Three Base64 characters carry 18
    // bits, two whole bytes, so the cut "123" still reads as 12.
    const Case cases[] = {
        {"not Base64", "!!!", "%%%", 0, 0},
        {"text, no number", b64("abc"), b64("x;y"), 0, 0},
        {"number then junk", b64("77coins"), b64("3z;;4"), 77, 7},
        {"negative", b64("-40"), b64("-9;5"), 0, 5},
        {"past the int range", b64("99999999999999"), b64("2147483647;2147483647"), 2147483647, 2147483647},
        {"more than 36 pieces", b64("1"), b64(manyPieces), 1, 36},
        {"Base64 cut short", b64("123").substr(0, 3), b64("1;2;3").substr(0, 6), 12, 3},
    };
    for (const Case& c : cases) {
        store().setStringForKey("golds", c.golds);
        store().setStringForKey("plays", c.plays);
        GameData* data = restart();
        EXPECT_EQ(data->getGoldNum(), c.gold) << c.what;
        EXPECT_EQ(data->getGamesPlayedTotalTimes(), c.total) << c.what;
        EXPECT_GE(data->getLevel(), 1) << c.what;
        // The level has to stay in range even for the total that stopped at the largest int.
        EXPECT_LE(data->getLevel(), 99) << c.what;
    }
}

TEST_F(GameDataTest, SettingsArePersisted) {
    GameData* data = GameData::getInstance();
    // The setters write to the store themselves; no separate save call comes before the restart.
    data->setIsVoiceEnable(false);
    data->setChallengeRankType(1);
    data->setSongSelectVersion(3);
    data = restart();
    EXPECT_FALSE(data->getIsVoiceEnable());
    EXPECT_EQ(data->getChallengeRankType(), 1);
    EXPECT_EQ(data->getSongSelectVersion(), 3);
}

TEST_F(GameDataTest, ReturningPlayerCheck) {
    // Fixes where a day begins, so the result doesn't depend on the time zone of the machine.
    engine::Clock::setUtcOffset(0);
    const double day = 86400.0;
    const double jan31 = 1706659200.0 + 3600;  // 2024-01-31 01:00 UTC
    engine::Clock::setFixed(jan31);
    GameData* data = GameData::getInstance();
    EXPECT_FALSE(data->isRetain());
    // The first check notes the day, without leading zeros, and answers no; later checks compare
    // against this text.
    EXPECT_EQ(store().getStringForKey("refrenchRewardTimeRw"), "2024_1_31");
    engine::Clock::setFixed(jan31 + 20 * 3600);  // later the same day
    EXPECT_FALSE(data->isRetain());
    engine::Clock::setFixed(jan31 + day);  // the first of February: a later month
    // The day number falls from 31 to 1 here, so the month has to be compared before the day.
    EXPECT_TRUE(data->isRetain());
    engine::Clock::setFixed(jan31);  // the clock turned back: once returning, always returning
    EXPECT_TRUE(data->isRetain());

    // Someone who played before the check existed is a returning player at once.
    store().deleteValueForKey("reNum");
    store().deleteValueForKey("gxNum");
    // With both marks deleted, the three stored games are what sets this player apart from a new
    // one.
    store().setStringForKey("plays", playsWithTotal(3));
    EXPECT_TRUE(restart()->isRetain());

    // A first day that is missing or damaged.
    const std::pair<std::string, bool> stored[] = {
        {"", true}, {"2024", true}, {"2024_2", false}, {"x_y_z", true}};
    for (const auto& [text, retained] : stored) {
        // Puts back the state of a player who has a first day but hasn't returned yet, so the
        // stored text decides. The clock stands at 31 January 2024: "2024_2" lies in a month still
        // to come and gives no, while "2024" and "x_y_z" count as returning.
        store().setBoolForKey("reNum", false);
        store().setIntegerForKey("gxNum", 1);
        store().setStringForKey("refrenchRewardTimeRw", text);
        // No restart is needed, because the check reads the planted day from the store when
        // called.
        EXPECT_EQ(GameData::getInstance()->isRetain(), retained) << text;
    }
    // The fixed time applies to the whole process, so it has to be lifted before other tests run.
    engine::Clock::reset();
}

TEST_F(GameDataTest, FreeReliveDayIsNotedForToday) {
    engine::Clock::setUtcOffset(0);
    engine::Clock::setFixed(1706659200.0);  // 2024-01-31
    GameData* data = GameData::getInstance();
    EXPECT_FALSE(data->hasFreeRelivedToday());
    data->useFreeRelivedToday();
    EXPECT_TRUE(data->hasFreeRelivedToday());
    // This key separates its numbers with commas, unlike the underscores of the first day, so the
    // two texts need different parsing.
    EXPECT_EQ(store().getStringForKey("latest_relive"), "2024,1,31,30");
    engine::Clock::setFixed(1706659200.0 + 86400.0);
    // The note holds for its own day only; 86400 seconds later the free relive is available again
    // without anything being deleted.
    EXPECT_FALSE(data->hasFreeRelivedToday());
    engine::Clock::reset();
}

}  // namespace
