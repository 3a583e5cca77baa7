/*
 * Checks the rules by which song records are loaded, saved, unlocked, drawn and sorted. records()
 * writes a catalogue and returns the SongRecordManager, which loads it together with the saved
 * "song_record_<id>" texts, so texts wanted at load have to be saved earlier. The manager then
 * keeps the records in memory, and tests can delete a saved text to see whether a call writes it
 * again. Another catalogue in the same test needs both SongRecordManager and SongManager destroyed
 * first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameData.h"
#include "SongTestSupport.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "song/SongRecordManager.h"

namespace {

class SongRecordTest : public SongsTest {
protected:
    // These are shared by the whole process, so records, a level, a fixed clock or random state
    // left behind would reach the next test.
    void TearDown() override {
        SongRecordManager::destroyInstance();
        GameData::destroyInstance();
        engine::Clock::reset();
        engine::Random::reset();
        SongsTest::TearDown();
    }

    // A catalogue of (id, lock type, unlock value, hot) songs.
    SongRecordManager* records(const std::vector<std::array<int, 4>>& songs) {
        // Builds the JSON by hand, with the place in the vector as index. The songs share one file
        // name and the same score, tiles and new values.
        std::string list;
        for (size_t i = 0; i < songs.size(); ++i) {
            const auto& s = songs[i];
            list += (i ? "," : "") + std::string(R"({"index":)") + std::to_string(i) + R"(,"id":)" +
                    std::to_string(s[0]) + R"(,"name":"s.data","lock_type":)" + std::to_string(s[1]) +
                    R"(,"unlock_val":)" + std::to_string(s[2]) + R"(,"hot":)" + std::to_string(s[3]) +
                    R"(,"score":40,"tiles":30,"new":true,"nameEN":"Song )" + std::to_string(s[0]) + "\"}";
        }
        writeEncoded("data/song_list.data", R"({"song_list":[)" + list + "]}");
        // Loads just when no manager exists; otherwise the caller gets the old one with its old
        // records.
        return SongRecordManager::getInstance();
    }

    engine::UserDefault& defaults() { return engine::UserDefault::getInstance(); }
};

TEST_F(SongRecordTest, RecordsCopyTheCatalogue) {
    SongRecordManager* manager = records({{5, SONG_UNLOCK_GOLD, 200, 3}, {6, SONG_UNLOCK_FREE, 0, 0}});
    ASSERT_EQ(manager->getRecordCount(), 2);
    SongRecordModel* record = manager->getRecord(5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getIndex(), 0);
    EXPECT_EQ(record->getUnlockType(), SONG_UNLOCK_GOLD);
    EXPECT_EQ(record->getUnlockVal(), 200);
    EXPECT_EQ(record->getHotVal(), 3);
    EXPECT_EQ(record->getMaxScore(), 40);
    EXPECT_EQ(record->getMaxTiles(), 30);
    EXPECT_TRUE(record->getIsNew());
    EXPECT_EQ(record->getTitle(), "Song 5");
    EXPECT_EQ(record->getBestScore(), 0);
    EXPECT_FALSE(record->getIsUnlcoked());
    EXPECT_EQ(manager->getRecord(7), nullptr);
    EXPECT_EQ(manager->getRecords().size(), 2u);
    EXPECT_EQ(manager->getRecoveryNumber(), 0);
    EXPECT_TRUE(manager->getRecoveryUnlock());
}

TEST_F(SongRecordTest, SavedTextsRestoreWhatTheyCan) {
    // Six pieces come out whatever went in. In "abc;-5x;1;;2" the pieces read 0, -5, 1, 0 and, as
    // 2 is not 1, 0 again; the missing crowns add the last 0. A space before a digit ends the
    // number, so " 7" is 0, and oversized values stop at the int limits.
    struct Case {
        const char* saved;
        const char* restored;  // as it would be saved again
    } cases[] = {
        {"1;250", "1;250;0;0;0;0"},
        {"0;10;0;1;0;0", "0;10;0;1;1;0"},  // played implies started
        {"1;153;1;0;1;2", "1;153;1;0;1;2"},
        {"1;2;1;0;1;3;9;9", "1;2;1;0;1;3"},
        {"abc;-5x;1;;2", "0;-5;1;0;0;0"},  // a flag counts only when it is 1
        {"+1; 7;1", "1;0;1;0;0;0"},
        {"1;99999999999;0;0;0;-99999999999", "1;2147483647;0;0;0;-2147483648"},
        {";;;;;", "0;0;0;0;0;0"},
        {"", "0;0;0;0;0;0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        SongRecordManager::destroyInstance();
        SongManager::destroyInstance();
        defaults().setStringForKey("song_record_3", c.saved);
        SongRecordManager* manager = records({{3, SONG_UNLOCK_GOLD, 100, 0}});
        EXPECT_EQ(manager->getRecord(3)->savedText(), c.restored);
    }
}

TEST_F(SongRecordTest, SavingRules) {
    defaults().setStringForKey("song_record_1", "1;150;0;0;0;2");
    SongRecordManager* manager = records({{1, SONG_UNLOCK_GOLD, 100, 0}});
    auto saved = [&] { return defaults().getStringForKey("song_record_1"); };
    // Removing the key leaves the record in memory alone, so a key found later proves that a call
    // wrote it.
    auto forget = [&] { defaults().deleteValueForKey("song_record_1"); };

    forget();
    EXPECT_FALSE(manager->saveBestScore(1, 120));
    EXPECT_FALSE(manager->saveBestScore(1, 150));
    EXPECT_FALSE(manager->saveCrownsNum(1, 2));
    EXPECT_FALSE(defaults().hasKey("song_record_1"));  // nothing written
    EXPECT_TRUE(manager->saveBestScore(1, 180));
    EXPECT_EQ(saved(), "1;180;0;0;0;2");
    EXPECT_TRUE(manager->saveCrownsNum(1, 3));
    EXPECT_EQ(saved(), "1;180;0;0;0;3");

    forget();
    EXPECT_TRUE(manager->saveUnlock(1, true));  // unchanged, written all the same
    EXPECT_EQ(saved(), "1;180;0;0;0;3");
    forget();
    // The result is true though nothing is written, unlike scores and crowns, which report false
    // when they are not raised.
    EXPECT_TRUE(manager->saveIsLike(1, false));  // unchanged: not written
    EXPECT_FALSE(defaults().hasKey("song_record_1"));
    EXPECT_TRUE(manager->saveIsLike(1, true));
    EXPECT_EQ(saved(), "1;180;1;0;0;3");

    forget();
    EXPECT_TRUE(manager->saveIsPlayStarted(1, false));  // never started: stored and saved
    EXPECT_EQ(saved(), "1;180;1;0;0;3");
    EXPECT_TRUE(manager->saveIsPlayStarted(1, true));
    EXPECT_TRUE(manager->saveIsPlayStarted(1, false));  // once on, never cleared
    EXPECT_EQ(saved(), "1;180;1;0;1;3");
    EXPECT_TRUE(manager->saveIsPlayed(1, true));
    EXPECT_TRUE(manager->getIsPlayed(1));

    for (bool result :
         {manager->saveBestScore(9, 1), manager->saveCrownsNum(9, 1), manager->saveIsLike(9, true),
          manager->saveUnlock(9, true), manager->saveIsPlayStarted(9, true), manager->saveIsPlayed(9, true),
          manager->getIsPlayed(9)}) {
        EXPECT_FALSE(result);
    }
    manager->saveRecord(nullptr);

    // What was saved is what the next launch reads.
    SongRecordManager::destroyInstance();
    defaults().reset();
    EXPECT_EQ(SongRecordManager::getInstance()->getRecord(1)->savedText(), "1;180;1;1;1;3");
}

TEST_F(SongRecordTest, UnlockedForTheLevel) {
    SongRecordManager* manager =
        records({{1, SONG_UNLOCK_LEVEL, 5, 0}, {2, SONG_UNLOCK_FREE, 9, 0}, {3, SONG_UNLOCK_GOLD, 0, 0}});
    SongRecordModel* level = manager->getRecord(1);
    GameData::getInstance()->setLevel(4);
    EXPECT_FALSE(level->checkIsUnlocked());
    GameData::getInstance()->setLevel(5);
    EXPECT_TRUE(level->checkIsUnlocked());
    // An argument takes the place of GameData's level. A free song ignores its value 9 even at
    // level 0, and a gold song stays shut at level 99 until its unlock is saved.
    EXPECT_TRUE(manager->getRecord(2)->checkIsUnlocked(0));
    EXPECT_FALSE(manager->getRecord(3)->checkIsUnlocked(99));
    manager->saveUnlock(3, true);
    EXPECT_TRUE(manager->getRecord(3)->checkIsUnlocked(0));
    EXPECT_EQ(manager->getUnlockSongsForLevel(5), std::vector<SongRecordModel*>{level});
    // Song 2 has the value 9 but is free, and song 1 opened earlier at 5, so level 9 finds
    // nothing.
    EXPECT_TRUE(manager->getUnlockSongsForLevel(9).empty());
}

TEST_F(SongRecordTest, RandomSongsComeOnlyFromPlayableOnes) {
    {
        SongRecordManager* manager = records({{1, SONG_UNLOCK_GOLD, 100, 0}, {2, SONG_UNLOCK_GIFT, 0, 0}});
        EXPECT_EQ(manager->getRadomUnlockSong(), -1);  // a priced song and a gift not yet given
        manager->saveUnlock(2, true);
        EXPECT_EQ(manager->getRadomUnlockSong(), 2);
    }
    SongRecordManager::destroyInstance();
    SongManager::destroyInstance();
    SongRecordManager* manager = records({{1, SONG_UNLOCK_GOLD, 100, 0},
                                          {2, SONG_UNLOCK_FREE, 0, 0},
                                          {3, SONG_UNLOCK_LEVEL, 0, 0},
                                          {4, SONG_UNLOCK_GIFT, 0, 0},
                                          {5, SONG_UNLOCK_LEVEL, 2, 0},
                                          {6, SONG_UNLOCK_VIDEO, 1, 0}});
    // Song 6 joins through its saved unlock, song 2 as free and song 3 as level 0; the gold song,
    // the gift and the level 2 song stay out.
    manager->saveUnlock(6, true);
    std::set<int> chosen;
    // Drawing is random, so 200 tries are collected in a set; if three candidates are drawn
    // evenly, a given one is missed with a chance of (2/3)^200.
    for (int i = 0; i < 200; ++i) chosen.insert(manager->getRadomUnlockSong());
    EXPECT_EQ(chosen, (std::set<int>{2, 3, 6}));

    SongRecordManager::destroyInstance();
    SongManager::destroyInstance();
    writeEncoded("data/song_list.data", R"({"song_list":[]})");
    EXPECT_EQ(SongRecordManager::getInstance()->getRadomUnlockSong(), -1);
}

TEST_F(SongRecordTest, HotListSortsAndCounts) {
    SongRecordManager* manager = records(
        {{1, 0, 0, 0}, {2, 0, 0, 5}, {3, 0, 0, 1}, {4, 0, 0, 2}, {5, 0, 0, 0}, {6, 0, 0, 9}, {7, 0, 0, 3}});
    std::vector<int> hot;
    for (auto* record : manager->getHotSongRecords()) hot.push_back(record->getID());
    // The four places go to 2, 3, 4 and 6 in catalogue order. Song 7, with 3, stays out while song
    // 3, with 1, is in, so these are not simply the four highest values.
    EXPECT_EQ(hot, (std::vector<int>{2, 3, 4, 6}));
    EXPECT_EQ(manager->getHotSongCount(), 4);

    manager->saveIsLike(4, true);
    manager->saveIsLike(7, true);
    manager->sortByLike();
    std::vector<int> order;
    for (auto* record : manager->getRecords()) order.push_back(record->getID());
    // The check stops at the two liked songs and leaves the order of the rest open.
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(order[1], 7);
    manager->sortByIndex();
    order.clear();
    for (auto* record : manager->getRecords()) order.push_back(record->getID());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    manager->saveBestScore(3, 70);
    manager->saveBestScore(6, 90);
    manager->saveIsPlayStarted(6, true);
    EXPECT_EQ(manager->getBestScore(), 90);
    // Song 3 has a score but was not started, so song 6 is the one counted.
    EXPECT_EQ(manager->getPlayedSongCount(), 1);
    manager->setRecordCount(100);  // a wrong count must not reach past the records
    EXPECT_EQ(manager->getRecords().size(), 7u);
    manager->sortByIndex();
    // A count of 50 must not stretch the list beyond the four songs that are there.
    manager->setHotSongCount(50);
    EXPECT_EQ(manager->getHotSongRecords().size(), 4u);
}

TEST_F(SongRecordTest, GamePlayAndRecoveryState) {
    SongRecordManager* manager = records({{1, 0, 0, 0}});
    engine::Clock::setUtcOffset(0);
    // The clock stands at 03:25:07 on the first day, which makes 12307 seconds since midnight.
    engine::Clock::setFixed(3 * 3600 + 25 * 60 + 7);
    manager->startGamePlay(1);
    EXPECT_EQ(manager->getPlayingSongId(), 1);
    EXPECT_EQ(manager->getGameStartTimeSeconds(), 3 * 3600 + 25 * 60 + 7);
    manager->finishGamePlay(1);
    // Finishing keeps the id of the song last played.
    EXPECT_EQ(manager->getPlayingSongId(), 1);

    manager->setRecoveryNumber(1010);
    manager->setRecoveryUnlock(false);
    EXPECT_EQ(defaults().getIntegerForKey("recoveryNumber"), 1010);
    SongRecordManager::destroyInstance();
    manager = SongRecordManager::getInstance();
    EXPECT_EQ(manager->getRecoveryNumber(), 1010);
    // The number was saved but the false was not: a new manager starts with true again.
    EXPECT_TRUE(manager->getRecoveryUnlock());
}

}  // namespace
