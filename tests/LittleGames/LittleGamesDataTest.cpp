/*
 * Checks the small games' settings object against the key-value store behind it: defaults, values
 * that outlive a restart, play counters, the ranked mode lists and the hero kinds. data() reaches
 * the settings object and store() the raw keys, so a test can write through one and read through
 * the other. restart() destroys the object, and the next data() call builds it again from the
 * store. Owned hero kinds are listed at that load, so flags written straight to the store need a
 * restart before the list shows them, while play counters show up at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"

namespace {

class LittleGamesDataTest : public AdBridgeTest {
protected:
    // Fetched afresh on each call, so no pointer is held across restart(). Being static, it can
    // also be used by the lambdas in the table below, which capture nothing.
    static LittleGames_GameData* data() { return LittleGames_GameData::getInstance(); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    // A new run of the game: the settings are loaded again from the store.
    static void restart() { LittleGames_GameData::destroyInstance(); }
};

TEST_F(LittleGamesDataTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(data()->getMaxModes(), 33);
    EXPECT_FALSE(data()->getJiaZai());
    EXPECT_TRUE(data()->getYuanYi());
    EXPECT_FALSE(data()->getColorSuiji());
    EXPECT_FALSE(data()->getColorSuijiCaise());
    EXPECT_TRUE(data()->getColorSuijiTo());
    EXPECT_FALSE(data()->getOverRandom());
    EXPECT_EQ(data()->getPopMenuNumber(), 0);
    EXPECT_FALSE(data()->getMusicSuiji());
    EXPECT_EQ(data()->getCountNumber(), 0);
    EXPECT_EQ(data()->getYuanyiNum(), 7);
    EXPECT_EQ(data()->getMaxStarNum(), 500);
    EXPECT_FLOAT_EQ(data()->getHeroSpeed(), 400.f);
    EXPECT_EQ(data()->getInterValSpecialNum(), 5);
    EXPECT_FALSE(data()->getisInHelpLayer());
    EXPECT_EQ(data()->getMaxHeroKind(), 10);
    EXPECT_EQ(data()->getHeroType(), 0);
    EXPECT_EQ(data()->getMaxPassCircle(), 0);
    EXPECT_EQ(data()->getCurPassCirclr(), 0);
    EXPECT_EQ(data()->getCurStarNum(), 0);
    EXPECT_EQ(data()->getSelHeroKind(), 0);
    EXPECT_EQ(data()->getSelColorIndex(), -1);
    EXPECT_EQ(data()->getCaiseIndex(), -1);
    EXPECT_FLOAT_EQ(data()->getSelColorM_colorList1x(), 0.f);
    EXPECT_EQ(data()->getReviveNums(), 0);
    EXPECT_EQ(data()->getTimeOne(), 0);
    // Kind 0 is owned from the start, with no flag in the store.
    EXPECT_EQ(data()->getHeroTypeVec(), std::vector<int>{0});
    // A mode that was not played has no counter yet and reads as 0.
    EXPECT_EQ(data()->getPlayTimes("playMode_05"), 0);
}

TEST_F(LittleGamesDataTest, StoredValuesSurviveARestartUnderTheirKeys) {
    // One entry per stored setting: its key, a setter and a check. The value set differs from the
    // default, countNumber for example taking 9 instead of 0, so a setting that was lost cannot
    // pass by falling back.
    const struct {
        const char* key;
        std::function<void()> set;
        std::function<bool()> readBack;
    } cases[] = {
        {"JiaZai", [] { data()->setJiaZai(true); }, [] { return data()->getJiaZai(); }},
        {"yuanYi", [] { data()->setYuanYi(false); }, [] { return !data()->getYuanYi(); }},
        {"colorSuiji", [] { data()->setColorSuiji(true); }, [] { return data()->getColorSuiji(); }},
        {"colorSuijiCaise", [] { data()->setColorSuijiCaise(true); },
         [] { return data()->getColorSuijiCaise(); }},
        {"colorSuijiTo", [] { data()->setColorSuijiTo(false); }, [] { return !data()->getColorSuijiTo(); }},
        {"overRandom", [] { data()->setOverRandom(true); }, [] { return data()->getOverRandom(); }},
        {"popMenuNumber", [] { data()->setPopMenuNumber(2); },
         [] { return data()->getPopMenuNumber() == 2; }},
        {"musicSuiji", [] { data()->setMusicSuiji(true); }, [] { return data()->getMusicSuiji(); }},
        {"countNumber", [] { data()->setCountNumber(9); }, [] { return data()->getCountNumber() == 9; }},
        {"yuanyiNum", [] { data()->setYuanyiNum(3); }, [] { return data()->getYuanyiNum() == 3; }},
        {"_maxStarNum", [] { data()->setMaxStarNum(640); }, [] { return data()->getMaxStarNum() == 640; }},
        {"_heroType", [] { data()->setHeroType(4); }, [] { return data()->getHeroType() == 4; }},
        {"maxPassCircle", [] { data()->setMaxPassCircle(31); },
         [] { return data()->getMaxPassCircle() == 31; }},
        {"selHeroKind", [] { data()->setSelHeroKind(2); }, [] { return data()->getSelHeroKind() == 2; }},
        {"selColorIndex", [] { data()->setSelColorIndex(5); },
         [] { return data()->getSelColorIndex() == 5; }},
        {"caiseIndex", [] { data()->setCaiseIndex(1); }, [] { return data()->getCaiseIndex() == 1; }},
        {"selColorM_colorList1x", [] { data()->setSelColorM_colorList1x(-12.5f); },
         [] { return data()->getSelColorM_colorList1x() == -12.5f; }},
        {"selColorM_colorList2x", [] { data()->setSelColorM_colorList2x(0.25f); },
         [] { return data()->getSelColorM_colorList2x() == 0.25f; }},
        {"selColorM_colorList1y", [] { data()->setSelColorM_colorList1y(3.f); },
         [] { return data()->getSelColorM_colorList1y() == 3.f; }},
        {"selColorM_colorList2y", [] { data()->setSelColorM_colorList2y(-1.f); },
         [] { return data()->getSelColorM_colorList2y() == -1.f; }},
        {"timeOne", [] { data()->setTimeOne(77); }, [] { return data()->getTimeOne() == 77; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        restart();
        // Three things are checked after the set: the value in memory, the exact key name in the
        // store, and, once the object has been rebuilt, the value loaded from there. Changing a
        // key would lose what players have saved under it.
        c.set();
        EXPECT_TRUE(c.readBack());
        EXPECT_TRUE(store().hasKey(c.key));
        restart();
        EXPECT_TRUE(c.readBack());
    }
}

TEST_F(LittleGamesDataTest, MemoryOnlyValuesReturnToTheirFixedValuesAtTheNextLaunch) {
    data()->setHeroSpeed(250.f);
    data()->setInterValSpecialNum(2);
    data()->setisInHelpLayer(true);
    data()->setMaxHeroKind(4);
    data()->setCurPassCirclr(12);
    data()->setCurStarNum(3);
    data()->setReviveNums(2);
    // Also kept in memory alone, though the mode lists take their upper limit from it.
    data()->setMaxModes(20);
    EXPECT_FLOAT_EQ(data()->getHeroSpeed(), 250.f);
    // The price follows the revives already used: 300 after two and 100 after none, in line with
    // 100 * (revives + 1).
    EXPECT_EQ(data()->getNextReviveStar(), 300);
    restart();
    EXPECT_FLOAT_EQ(data()->getHeroSpeed(), 400.f);
    EXPECT_EQ(data()->getInterValSpecialNum(), 5);
    EXPECT_FALSE(data()->getisInHelpLayer());
    EXPECT_EQ(data()->getMaxHeroKind(), 10);
    EXPECT_EQ(data()->getCurPassCirclr(), 0);
    EXPECT_EQ(data()->getCurStarNum(), 0);
    EXPECT_EQ(data()->getReviveNums(), 0);
    EXPECT_EQ(data()->getMaxModes(), 33);
    EXPECT_EQ(data()->getNextReviveStar(), 100);
}

TEST_F(LittleGamesDataTest, PlayCountersArePlainIntegersPerMode) {
    data()->addPlayTimesOnce(5);
    data()->addPlayTimesOnce(5);
    data()->addPlayTimesOnce(12);
    // The mode number is padded to two digits, so mode 5 counts under playMode_05 and mode 12
    // under playMode_12.
    EXPECT_EQ(store().getIntegerForKey("playMode_05"), 2);
    EXPECT_EQ(store().getIntegerForKey("playMode_12"), 1);
    EXPECT_EQ(data()->getPlayTimes("playMode_05"), 2);
    data()->subPlayTimesOnce(12);
    // The second subtraction finds the counter at 0 and must leave it there.
    data()->subPlayTimesOnce(12);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getIntegerForKey("playMode_12", -1), 0);
    // A damaged counter at the largest int stays there.
    store().setIntegerForKey("playMode_07", INT_MAX);
    // One more would overflow a signed int, so the counter has to hold its value.
    data()->addPlayTimesOnce(7);
    EXPECT_EQ(store().getIntegerForKey("playMode_07"), INT_MAX);
}

TEST_F(LittleGamesDataTest, RankAndHotListsOfModes) {
    // Pairs of mode and number of plays, with a tie between 7 and 25 and two modes outside the
    // permitted range.
    const int plays[][2] = {{16, 9}, {7, 4}, {25, 4}, {3, 2}, {40, 50}, {31, 1}, {32, 99}};
    for (const auto& p : plays) {
        for (int i = 0; i < p[1]; ++i) data()->addPlayTimesOnce(p[0]);
    }
    // Modes 32 and 40 are not below maxModes - 1; ties keep the lower mode first.
    EXPECT_EQ(data()->getRank3List(), (std::vector<int>{16, 7, 25, 3, 31, 0}));

    engine::JavaBridge::getInstance().registerStaticMethod(
        kGeneral, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const std::vector<engine::JavaValue>& args) {
            const std::string key = std::get<std::string>(args.at(0));
            // The answers mix good and bad values: 9 is accepted, "x" is no number, the second 9
            // is a duplicate, 99 is beyond the modes and 15 is accepted. Other keys get an empty
            // string.
            if (key == "hotRank1") return engine::JavaValue(std::string("9"));
            if (key == "hotRank2") return engine::JavaValue(std::string("x"));
            if (key == "hotRank3") return engine::JavaValue(std::string("9"));
            if (key == "hotRank4") return engine::JavaValue(std::string("99"));
            if (key == "hotRank5") return engine::JavaValue(std::string("15"));
            return engine::JavaValue(std::string());
        });
    engine::Random::seed(3);
    const std::vector<int> hot = data()->getHot3List();
    ASSERT_EQ(hot.size(), 6u);
    // The accepted online values close up at the front in key order, so 15 from the fifth key
    // lands in the second place.
    EXPECT_EQ(hot[0], 9);
    EXPECT_EQ(hot[1], 15);
    // The four remaining places are drawn at random, so what is checked is the range 0 to 31 and
    // that no mode occurs twice, the online ones included.
    for (size_t i = 2; i < hot.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(hot[i], 0);
        EXPECT_LT(hot[i], 32);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(hot[i], hot[j]);
    }
}

TEST_F(LittleGamesDataTest, HeroKindsOwnedPricesAndPositions) {
    store().setBoolForKey("heroType_3", true);
    store().setBoolForKey("heroType_7", true);
    store().setBoolForKey("heroType_10", true);  // beyond the kinds
    restart();
    // With ten kinds the valid numbers are 0 to 9, so the flag for kind 10 is ignored. The list is
    // in rising order.
    EXPECT_EQ(data()->getHeroTypeVec(), (std::vector<int>{0, 3, 7}));
    EXPECT_TRUE(data()->isHeroTypeHadBuy(0));
    EXPECT_TRUE(data()->isHeroTypeHadBuy(3));
    EXPECT_FALSE(data()->isHeroTypeHadBuy(4));
    // The index is the place in the owned list, not the kind: 7 stands third in {0, 3, 7}. A kind
    // not in the list gives -1.
    EXPECT_EQ(data()->getHeroTypeIndex(7), 2);
    EXPECT_EQ(data()->getHeroTypeIndex(4), -1);

    // Buying sets the flag, and isHeroTypeHadBuy sees it at once. The list keeps its old content
    // until the reload, after which it is {0, 3, 4, 7} and kind 4 has index 2.
    data()->buyHeroType(4);
    EXPECT_TRUE(store().getBoolForKey("heroType_4"));
    EXPECT_TRUE(data()->isHeroTypeHadBuy(4));
    EXPECT_EQ(data()->getHeroTypeIndex(4), -1);  // the owned list stays as loaded
    restart();
    EXPECT_EQ(data()->getHeroTypeIndex(4), 2);

    // Kinds outside 0 to 9, here 10 and -1, get a price of ten million instead of reading past the
    // table.
    const struct {
        int kind;
        int price;
    } prices[] = {{0, 0}, {1, 500}, {2, 800}, {5, 1500}, {9, 2000}, {10, 10000000}, {-1, 10000000}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.kind);
        EXPECT_EQ(data()->getCoinByHeroType(p.kind), p.price);
    }
}

}  // namespace
