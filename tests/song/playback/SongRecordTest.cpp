/*
 * Checks how SongRecordManager turns catalogue entries and saved texts into one record per song,
 * and when it writes them back. A test first writes the catalogue and any "song_record_<id>" text,
 * because the manager reads both when records() first builds it; from then on it works from
 * memory. Destroying the manager therefore stands for a new launch, and a changed catalogue needs
 * SongManager destroyed as well. The player's level comes from GameData and the time from now_.
 */
#include <gmock/gmock.h>

#include <set>

#include "GameData.h"
#include "PlaybackTestSupport.h"
#include "song/SongRecordManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SongRecordTest : public PlaybackTest {
protected:
    SongRecordManager* records() { return SongRecordManager::getInstance(); }
    std::string saved(int id) {
        return engine::UserDefault::getInstance().getStringForKey("song_record_" + std::to_string(id),
                                                                  "<none>");
    }
    void save(int id, const std::string& text) {
        engine::UserDefault::getInstance().setStringForKey("song_record_" + std::to_string(id), text);
    }
    static std::vector<int> ids(const std::vector<SongRecordModel*>& list) {
        std::vector<int> out;
        for (auto* record : list) out.push_back(record->getID());
        return out;
    }
};

TEST_F(SongRecordTest, SavedTextIsReadPieceByPiece) {
    // The pieces stand in the order unlocked, best score, liked, played, started, crowns. Each is
    // read as a leading integer: "1x", "01" and "+1" give 1, "yes" and " 1" give 0, and oversized
    // numbers stop at the int limits. A flag is on just for 1, so a leading 2 stays locked.
    // Missing pieces are 0 and pieces after the sixth are ignored.
    struct Case {
        const char* text;
        bool unlocked;
        int best;
        bool liked, played, started;
        int crowns;
    } cases[] = {
        {"1;153;1;0;1;2", true, 153, true, false, true, 2},
        {"1;250", true, 250, false, false, false, 0},
        {"0;10;0;1;0;0", false, 10, false, true, true, 0},  // played implies started
        {"", false, 0, false, false, false, 0},
        {";;;;;", false, 0, false, false, false, 0},
        {"2;-40;1x;01;+1;3;9;9", false, -40, true, true, true, 3},
        {"x;12abc;;yes;1", false, 12, false, false, true, 0},
        {"1;99999999999;1;1;1;-99999999999", true, 2147483647, true, true, true, -2147483647 - 1},
        {"garbage", false, 0, false, false, false, 0},
        {" 1;2", false, 2, false, false, false, 0},
    };
    std::vector<CatalogueSong> catalogue;
    for (size_t i = 0; i < std::size(cases); ++i) {
        catalogue.push_back({static_cast<int>(i + 1), "c1[K]", ""});
        save(static_cast<int>(i + 1), cases[i].text);
    }
    writeCatalogue(catalogue);
    ASSERT_EQ(records()->getRecordCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.text);
        SongRecordModel* record = records()->getRecord(static_cast<int>(i + 1));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getIsUnlcoked(), c.unlocked);
        EXPECT_EQ(record->getBestScore(), c.best);
        EXPECT_EQ(record->getIsLiked(), c.liked);
        EXPECT_EQ(record->getIsPlayed(), c.played);
        EXPECT_EQ(record->getIsPlayStart(), c.started);
        EXPECT_EQ(record->getCrownsCount(), c.crowns);
    }
}

TEST_F(SongRecordTest, CatalogueFactsAreCopied) {
    // Song 3 has lock type 1, value 300 and hot value 5; song 4 leaves hot at 0. The index is the
    // place in the list and not the id, so they get 0 and 1.
    writeCatalogue({{3, "c1[K]", "", 1, 300, 5}, {4, "c1[K]", "", 2, 6}});
    SongRecordModel* record = records()->getRecord(3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getIndex(), 0);
    EXPECT_EQ(record->getUnlockType(), SONG_UNLOCK_GOLD);
    EXPECT_EQ(record->getUnlockVal(), 300);
    EXPECT_EQ(record->getHotVal(), 5);
    EXPECT_EQ(record->getTitle(), "Song 3");
    EXPECT_EQ(records()->getRecord(4)->getIndex(), 1);
    EXPECT_EQ(records()->getRecord(5), nullptr);
}

TEST_F(SongRecordTest, SavesWriteTheWholeRecordOnlyWhenTheyShould) {
    writeCatalogue({{1, "c1[K]", ""}});
    save(1, "0;150;0;0;0;2");
    EXPECT_FALSE(records()->saveBestScore(1, 120));
    EXPECT_EQ(saved(1), "0;150;0;0;0;2");
    EXPECT_TRUE(records()->saveBestScore(1, 180));
    EXPECT_EQ(saved(1), "0;180;0;0;0;2");
    // Equal is not enough: 2 crowns on top of 2 are refused, 3 are taken.
    EXPECT_FALSE(records()->saveCrownsNum(1, 2));
    EXPECT_TRUE(records()->saveCrownsNum(1, 3));
    EXPECT_TRUE(records()->saveIsLike(1, true));
    EXPECT_TRUE(records()->saveUnlock(1, true));
    EXPECT_EQ(saved(1), "1;180;1;0;0;3");

    // An unlock that changes nothing is still written.
    save(1, "tampered");
    EXPECT_TRUE(records()->saveUnlock(1, true));
    // The text is built from the record in memory, so the broken one is replaced and not parsed.
    EXPECT_EQ(saved(1), "1;180;1;0;0;3");

    EXPECT_TRUE(records()->saveIsPlayStarted(1, false));  // not started yet: stores false
    EXPECT_TRUE(records()->saveIsPlayStarted(1, true));
    EXPECT_TRUE(records()->saveIsPlayStarted(1, false));  // never cleared again
    EXPECT_TRUE(records()->getRecord(1)->getIsPlayStart());
    EXPECT_EQ(saved(1), "1;180;1;0;1;3");

    // Song 9 is not in the catalogue; saves for it report false and must not create a key.
    for (bool result : {records()->saveBestScore(9, 1), records()->saveCrownsNum(9, 1),
                        records()->saveIsLike(9, true), records()->saveUnlock(9, true),
                        records()->saveIsPlayStarted(9, true), records()->saveIsPlayed(9, true)}) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(saved(9), "<none>");
    records()->saveRecord(nullptr);

    // A fresh start reads back what was saved.
    SongRecordManager::destroyInstance();
    engine::UserDefault::getInstance().reset();
    EXPECT_EQ(records()->getRecord(1)->getBestScore(), 180);
    EXPECT_EQ(records()->getBestScore(), 180);
    // The saved text has played 0 and started 1, so a started song is enough to be counted.
    EXPECT_EQ(records()->getPlayedSongCount(), 1);
}

TEST_F(SongRecordTest, RandomSongIsAlwaysPlayable) {
    writeCatalogue({{1, "c1[K]", "", 1, 300},  // gold, locked
                    {2, "c1[K]", "", 4, 0},    // gift, not given: never, even at value 0
                    {3, "c1[K]", "", 2, 0},    // level 0
                    {4, "c1[K]", "", 2, 3},    // level reached but not unlocked
                    {5, "c1[K]", "", 1, 200},  // gold, bought
                    {6, "c1[K]", "", 4, 0}});  // gift, given
    save(5, "1");
    save(6, "1");
    // Level 10 is past the 3 that song 4 asks for, yet song 4 is not drawn: reaching the level is
    // not enough for the draw.
    GameData::getInstance()->setLevel(10);
    std::set<int> chosen;
    for (int i = 0; i < 200; ++i) chosen.insert(records()->getRadomUnlockSong());
    EXPECT_EQ(chosen, (std::set<int>{3, 5, 6}));
}

TEST_F(SongRecordTest, NoPlayableSong) {
    writeCatalogue({{1, "c1[K]", "", 1, 300}, {2, "c1[K]", "", 4, 0}});
    EXPECT_EQ(records()->getRadomUnlockSong(), -1);
    SongRecordManager::destroyInstance();
    SongManager::destroyInstance();
    writeCatalogue({});
    EXPECT_EQ(records()->getRecordCount(), 0);
    EXPECT_EQ(records()->getRadomUnlockSong(), -1);
}

TEST_F(SongRecordTest, LevelSongs) {
    writeCatalogue(
        {{1, "c1[K]", "", 2, 5}, {2, "c1[K]", "", 1, 5}, {3, "c1[K]", "", 2, 5}, {4, "c1[K]", "", 2, 6}});
    // The value has to equal the level and the lock has to be of the level kind: song 2 is priced
    // in gold and song 4 waits for 6. Level 7 finds nothing, though 5 and 6 lie below it.
    EXPECT_THAT(ids(records()->getUnlockSongsForLevel(5)), ElementsAre(1, 3));
    EXPECT_THAT(ids(records()->getUnlockSongsForLevel(7)), IsEmpty());
    GameData::getInstance()->setLevel(4);
    EXPECT_FALSE(records()->getRecord(1)->checkIsUnlocked());
    GameData::getInstance()->setLevel(5);
    EXPECT_TRUE(records()->getRecord(1)->checkIsUnlocked());
    EXPECT_FALSE(records()->getRecord(2)->checkIsUnlocked()) << "a gold price is not a level";
}

TEST_F(SongRecordTest, HotListSortsAndRecovery) {
    writeCatalogue({{1, "c1[K]", "", 0, 0, 1},
                    {2, "c1[K]", "", 0, 0, 0},
                    {3, "c1[K]", "", 0, 0, 2},
                    {4, "c1[K]", "", 0, 0, 3},
                    {5, "c1[K]", "", 0, 0, 4},
                    {6, "c1[K]", "", 0, 0, 9}});
    EXPECT_EQ(records()->getHotSongCount(), 4);
    // Songs 1, 3, 4 and 5 would fill the four places; song 6, with 9, takes the place of song 1,
    // with 1, and the others stay put.
    EXPECT_THAT(ids(records()->getHotSongRecords()), ElementsAre(6, 3, 4, 5));

    records()->saveIsLike(2, true);
    records()->saveIsLike(5, true);
    records()->sortByLike();
    // The songs not liked lose their catalogue order: the result is that of swapping 2 with 1 and
    // then 5 with 1, which leaves 1 in fifth place.
    EXPECT_THAT(ids(records()->getRecords()), ElementsAre(2, 5, 3, 4, 1, 6));
    records()->sortByIndex();
    EXPECT_THAT(ids(records()->getRecords()), ElementsAre(1, 2, 3, 4, 5, 6));

    EXPECT_TRUE(records()->getRecoveryUnlock());
    records()->setRecoveryNumber(110);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("recoveryNumber", 0), 110);
    engine::Clock::setUtcOffset(0);
    // Three whole days drop out, leaving 05:06:07, or 18367 seconds since midnight; the zero
    // offset keeps the machine's time zone out of it.
    now_ = 86400.0 * 3 + 3600 * 5 + 60 * 6 + 7;
    records()->startGamePlay(4);
    EXPECT_EQ(records()->getPlayingSongId(), 4);
    EXPECT_EQ(records()->getGameStartTimeSeconds(), 5 * 3600 + 6 * 60 + 7);
}

}  // namespace
