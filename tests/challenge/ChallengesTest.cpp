/*
 * Writes small challenge lists and saved records into the writable directory and checks what
 * ChallengesManager makes of them: parsed entries, locks, lookups, likes and best scores. A new
 * manager instance reads the catalogue, so a test puts the file and the stored keys in place
 * before its first manager() call, and calls destroyInstance() when a later change has to be read.
 * The last two tests call plain functions for gold rewards and mode keys and need no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameData.h"
#include "ValueCodec.h"
#include "challenge/ChallengesManager.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

namespace {

// One valid entry (mode "GM_Endless"); `extra` members come first, so they win over the defaults.
std::string entry(const std::string& idText, const std::string& extra = "") {
    const std::string n = idText;
    // `extra` has to end with a comma, because "id" follows it directly. The id text goes in bare,
    // so entry("2.5") makes a well-formed object with a fractional id.
    return "{" + extra + "\"id\": " + n + ", \"index\": " + n + ", \"nameEN\": \"E" + n +
           "\", \"nameCN\": \"C" + n + "\", \"nameTW\": \"T" + n +
           "\", \"gameMode\": \"GM_Endless\", \"leaderboard\": {\"android\": \"lb" + n + "\"}}";
}

std::string entry(int id, const std::string& extra = "") {
    return entry(std::to_string(id), extra);
}

std::string encoded(const std::string& text) {
    return vunaSaveData(text.data(), static_cast<uint32_t>(text.size()));
}

class ChallengesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Catalogue reads go to the directory that writeCatalogue fills, not to the packaged list.
        setResourceRoot(writablePath());
        engine::FileUtils::getInstance().createDirectory(writablePath() + "data");
    }
    void writeCatalogue(const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(
            text, writablePath() + "data/challenge_list.json"));
    }
    void writeList(const std::string& entries) { writeCatalogue("{\"challenge_list\": [" + entries + "]}"); }
    ChallengesManager* manager() { return ChallengesManager::getInstance(); }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};

TEST_F(ChallengesTest, EntriesReadAsTheFileSaysWithTheirDefaults) {
    // The first entry has no "id" and still counts: its id becomes 0, which also names its icons.
    writeList(
        "{\"nameEN\": \"A\", \"nameCN\": \"a\", \"nameTW\": \"b\", \"gameMode\": \"GM_2048\","
        " \"leaderboard\": {\"android\": \"lbA\"}}," +
        entry(3,
              "\"hot\": 1, \"rec\": \"true\", \"new\": true, \"menuLock\": false, \"menu\": 4,"
              " \"collection\": 5, \"subset\": 6, ") +
        "," + entry(4, "\"hot\": true, \"menuLock\": false, ") + "," + entry(5, "\"menuLock\": true, "));
    // Stored before the manager first loads. Challenge 4 says "menuLock": false, so its lock can
    // come from this key alone.
    store().setBoolForKey("Lock4", true);

    ASSERT_EQ(manager()->getRecordCount(), 4);
    ChallengeModel* first = manager()->getRecords()[0];
    EXPECT_EQ(first->getID(), 0);
    EXPECT_EQ(first->getIcon(), "img/challenge_icon/0.png");
    EXPECT_EQ(first->getHomeIcon(), "img/challenge_icon/home_0.png");
    EXPECT_EQ(first->getGameMode(), "GM_2048");
    EXPECT_EQ(first->getChallengeMode(), GM_2048);
    EXPECT_EQ(first->getLeaderboardID(), "lbA");
    EXPECT_TRUE(first->getIsMenuLock());  // no "menuLock"
    EXPECT_FALSE(first->getIsHot());

    ChallengeModel* third = manager()->getRecords()[1];
    EXPECT_EQ(third->getNameEN(), "E3");
    EXPECT_EQ(third->getNameCN(), "C3");
    EXPECT_EQ(third->getNameTW(), "T3");
    EXPECT_EQ(third->getIcon(), "img/challenge_icon/3.png");
    EXPECT_FALSE(third->getIsHot());        // 1 is not true
    EXPECT_FALSE(third->getIsRecommend());  // neither is "true"
    EXPECT_TRUE(third->getIsNew());
    EXPECT_FALSE(third->getIsMenuLock());  // false and no Lock3
    EXPECT_EQ(third->getIsMenu(), 4);
    EXPECT_EQ(third->getCollection(), 5);
    EXPECT_EQ(third->getSubset(), 6);

    EXPECT_TRUE(manager()->getRecords()[2]->getIsHot());
    EXPECT_TRUE(manager()->getRecords()[2]->getIsMenuLock());  // Lock4 set
    EXPECT_TRUE(manager()->getRecords()[3]->getIsMenuLock());

    ASSERT_EQ(manager()->getHotCount(), 1);
    EXPECT_EQ(manager()->getHotChallenges()[0]->getID(), 4);
    ASSERT_EQ(manager()->getNewCount(), 1);
    EXPECT_EQ(manager()->getNewChallenges()[0]->getID(), 3);
    EXPECT_EQ(manager()->getTopRecord(), 15);
}

TEST_F(ChallengesTest, UnusableEntriesAreSkippedAndAtMost36Kept) {
    // Of these eight items two survive, 1 and 5. The others are a number, an array, an id given as
    // text, a fractional id, a numeric game mode and a leaderboard without "android".
    std::string list =
        "7, [], " + entry(1) + ", {\"id\": \"2\", \"nameEN\": \"x\"}, " + entry("2.5") +
        ", {\"id\": 3, \"nameEN\": \"a\", \"nameCN\": \"b\", \"nameTW\": \"c\", \"gameMode\": 4,"
        " \"leaderboard\": {\"android\": \"z\"}}, " +
        entry(4, "\"leaderboard\": {\"ios\": \"y\"}, ") + ", " + entry(5, "\"menu\": \"9\", ");
    // Forty more valid entries make 42 in total. After 1 and 5 there are 34 places left, so ids 10
    // to 43 fit and 44 to 49 are dropped; index 35 therefore holds 43.
    for (int id = 10; id < 50; ++id) list += ", " + entry(id);
    writeList(list);

    ASSERT_EQ(manager()->getRecordCount(), ChallengesManager::kMaxRecords);
    EXPECT_EQ(manager()->getRecords()[0]->getID(), 1);
    EXPECT_EQ(manager()->getRecords()[1]->getID(), 5);
    EXPECT_EQ(manager()->getRecords()[1]->getIsMenu(), 0);  // wrongly typed number ignored
    EXPECT_EQ(manager()->getRecords()[2]->getID(), 10);
    EXPECT_EQ(manager()->getRecords()[35]->getID(), 43);
    // A record count set from outside never exposes empty places.
    manager()->setRecordCount(99);
    EXPECT_EQ(manager()->getRecordCount(), ChallengesManager::kMaxRecords);
}

TEST_F(ChallengesTest, UnreadableCataloguesGiveAnEmptyCatalogue) {
    // Broken text, a wrong root, a missing or wrongly typed list and a list without usable entries
    // must all end like the missing file below: with no first challenge to fall back to, lookups
    // give null and saves report false.
    for (const char* text : {"", "{\"challenge_list\": [", "[]", "{}", "{\"challenge_list\": {}}",
                             "{\"challenge_list\": []}", "{\"challenge_list\": [1, 2]}"}) {
        SCOPED_TRACE(text);
        writeCatalogue(text);
        ChallengesManager::destroyInstance();
        EXPECT_EQ(manager()->getRecordCount(), 0);
        EXPECT_EQ(manager()->getRecord(0), nullptr);
        EXPECT_EQ(manager()->getRecord(GM_Endless), nullptr);
        EXPECT_FALSE(manager()->saveIsLiked(0, true));
        EXPECT_FALSE(manager()->saveBestScore(0, 10, false));
    }
    engine::FileUtils::getInstance().removeFile(writablePath() + "data/challenge_list.json");
    store().setIntegerForKey(ChallengesManager::kTopRecordKey, 3);
    ChallengesManager::destroyInstance();
    EXPECT_EQ(manager()->getRecordCount(), 0);
    EXPECT_EQ(manager()->getTopRecord(), 15);  // the saved one is read only with a catalogue
}

TEST_F(ChallengesTest, SavedRecordsAreAppliedLegacyOnlyWhenTheNewKeyIsEmpty) {
    writeList(entry(1) + "," + entry(2) + "," + entry(3) + "," + entry(4) + "," + entry(7) + "," + entry(8));
    // A record reads "liked;best". Further fields are ignored (0;350;9 gives 350), a liked field
    // of "x" counts as false, digits are read up to the first other character (12abc gives 12),
    // and a missing score is 0.
    store().setStringForKey("cha_rd_sec_1", encoded("1;0"));
    store().setStringForKey("cha_rd_sec_2", encoded("0;350;9"));
    store().setStringForKey("cha_rd_sec_3", encoded("x;12abc"));
    store().setStringForKey("cha_rd_sec_4", encoded("1"));
    // Legacy records are plain text, without encoded(). Challenge 7 has no new key and takes this
    // one; challenge 8 has both, and its 0;5 wins as a whole over 1;999.
    store().setStringForKey("challenge_record_7", "1;640");
    store().setStringForKey("cha_rd_sec_8", encoded("0;5"));
    store().setStringForKey("challenge_record_8", "1;999");

    struct Case {
        int id;
        bool liked;
        int best;
    } cases[] = {{1, true, 0}, {2, false, 350}, {3, false, 12}, {4, true, 0}, {7, true, 640}, {8, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(manager()->getRecord(c.id)->getIsLiked(), c.liked);
        EXPECT_EQ(manager()->getRecord(c.id)->getBestScore(), c.best);
    }

    // Changing the like writes the full record under the new key, so the 640 taken from the legacy
    // key moves along. The legacy string stays as it was.
    EXPECT_TRUE(manager()->saveIsLiked(7, false));
    EXPECT_EQ(GameData::getInstance()->loadStringDataByKey("cha_rd_sec_7", ""), "0;640");
    EXPECT_EQ(store().getStringForKey("challenge_record_7"), "1;640");
    // Read back after a restart from the new key.
    ChallengesManager::destroyInstance();
    store().reset();
    // The untouched legacy record still says liked, so false proves that the new key was the one
    // read.
    EXPECT_FALSE(manager()->getRecord(7)->getIsLiked());
    EXPECT_EQ(manager()->getRecord(7)->getBestScore(), 640);
}

TEST_F(ChallengesTest, LookupsFallBackToTheFirstChallenge) {
    writeList(entry(5) + "," + entry(6, "\"gameMode\": \"GM_Timed\", ") + "," + entry(6));
    EXPECT_EQ(manager()->getRecord(6)->getChallengeMode(), GM_Timed);  // first match in file order
    EXPECT_EQ(manager()->getRecord(99)->getID(), 5);
    // An eGameMode argument picks the overload that searches by mode, an int the one that searches
    // by id. Both fall back to the first entry when nothing matches.
    EXPECT_EQ(manager()->getRecord(GM_Timed)->getID(), 6);
    EXPECT_EQ(manager()->getRecord(GM_None)->getID(), 5);
    // Saving uses the same fallback: id 99 does not exist, so the call succeeds and the like lands
    // on challenge 5.
    EXPECT_TRUE(manager()->saveIsLiked(99, true));
    EXPECT_TRUE(manager()->getRecord(5)->getIsLiked());
}

TEST_F(ChallengesTest, BestScoreIsSavedOnlyWhenBetter) {
    writeList(entry(1));
    // Where lower is better, a best of 0 or below counts as no score yet, so 900 replaces both 0
    // and -5. Otherwise the new value must strictly beat the old one: 900 against 900 is not saved
    // in either direction.
    struct Case {
        int best;
        int value;
        bool lowerIsBetter;
        bool saved;
    } cases[] = {{0, 900, true, true},    {1000, 900, true, true}, {800, 900, true, false},
                 {900, 900, true, false}, {899, 900, false, true}, {900, 900, false, false},
                 {-5, 900, true, true},   {0, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best << " " << c.value << " " << c.lowerIsBetter);
        ChallengeModel* model = manager()->getRecord(1);
        // Model and stored record both start from the case's best, so a refused save shows as a
        // stored string that has not changed.
        model->setBestScore(c.best);
        manager()->saveRecord(model);
        EXPECT_EQ(manager()->saveBestScore(1, c.value, c.lowerIsBetter), c.saved);
        const int expected = c.saved ? c.value : c.best;
        EXPECT_EQ(model->getBestScore(), expected);
        EXPECT_EQ(GameData::getInstance()->loadStringDataByKey("cha_rd_sec_1", ""),
                  "0;" + std::to_string(expected));
    }
}

TEST(ChallengeRules, RewardedGolds) {
    // In mode 2 the flag selects fixed steps that fall as the score grows, from 50 at 9999 to 10
    // at 20000. Without it the score is divided by the factor and the limit is not applied: 5000 /
    // 10 pays 500 under a limit of 100. Mode 0 rounds up, 123 / 10 giving 13, and mode 16 is held
    // to the limit. A factor of 0 or -10 pays the same 13 as a factor of 10.
    struct Case {
        int mode;
        int score;
        bool flag;
        int factor;
        int limit;
        int golds;
    } cases[] = {
        {2, 9999, true, 10, 100, 50},  {2, 10000, true, 10, 100, 30},  {2, 19999, true, 10, 100, 20},
        {2, 20000, true, 10, 100, 10}, {2, 57, false, 10, 100, 5},     {2, 5000, false, 10, 100, 500},
        {0, 123, true, 10, 100, 13},   {16, 5000, true, 10, 100, 100}, {15, 250, true, 10, 100, 3},
        {5, 42, true, 10, 100, 42},    {5, 0, true, 10, 100, 0},       {5, 42, false, 10, 100, 42},
        {30, 7, true, 10, 100, 7},     {9, 101, true, 20, 100, 1},     {1, 2000000000, true, 1, 100, 100},
        {0, 123, true, 0, 100, 13},    {0, 123, true, -10, 100, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.score << " " << c.flag << " " << c.factor);
        EXPECT_EQ(ChallengesManager::rewardedGolds(static_cast<eGameMode>(c.mode), c.score, c.flag, c.factor,
                                                   c.limit),
                  c.golds);
    }
}

// Keys match exactly, so another letter case or a trailing blank makes a key unknown. Unknown and
// empty keys give 0, the same value as GM_Tavoro, while a null pointer gives 13.
TEST(ChallengeRules, ModeKeys) {
    const struct {
        const char* key;
        int mode;
    } cases[] = {
        {"GM_Tavoro", 0},  {"GM_Endless", 1}, {"GM_Rotate", 12},  {"GM_Candle", 14}, {"GM_Chicken", 25},
        {"CM_Crossy", 20}, {"gm_endless", 0}, {"GM_Endless ", 0}, {"", 0},           {nullptr, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(null)");
        EXPECT_EQ(StringToEnum(c.key), c.mode);
    }
}

}  // namespace
