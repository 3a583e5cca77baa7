/*
 * Checks how SongManager hands out a song as rows of tiles, each with the accompaniment that
 * starts during it. The fixture makes a song current, rewinds it and calls nextTile until it gives
 * null, turning every row into strings. The cases cover short notes sharing a row, rests that hold
 * a late second note in its place, and the difference between a song that is finished and a feed
 * that has merely stopped. The simpler walk through next is compared on similar tracks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SongTestSupport.h"

namespace {

// One row of the feed as text. Copying to strings matters because the accompaniment list is reused
// from one call to the next.
struct Row {
    std::string note;
    std::string pair;  // "" when nothing was merged
    std::string accompaniment;
};

class TileFeedTest : public SongsTest {
protected:
    // The song is kept in song_ so that it stays alive while the manager feeds it and tests can
    // look into its tree. The reset puts the feed at the first note.
    SongManager* feedSong(const std::string& json) {
        song_ = songFromJson(json);
        SongManager* manager = SongManager::getInstance();
        manager->setSong(song_.get());
        manager->reset();
        return manager;
    }

    // Every row until the feed gives null, as the tile fields take them.
    std::vector<Row> rows(SongManager* manager) {
        std::vector<Row> out;
        SongManager::NoteList accompaniment;
        // The bound keeps a feed that never returns null from hanging the test.
        for (int guard = 0; guard < 10000; ++guard) {
            // A new pair for every row means that a merged note cannot carry over into a later
            // row. Beats above zero are the sign that nextTile filled it.
            SongNoteModel pair;
            SongNoteModel* note = manager->nextTile(accompaniment, pair);
            if (!note) break;
            out.push_back(
                {describe(note), pair.getNoteBeats() > 0 ? describe(&pair) : "", describe(accompaniment)});
        }
        return out;
    }

    engine::RefPtr<SongModel> song_;
};

// The size check comes first because the loop indexes both vectors. A failed ASSERT leaves only
// this function, so the calling test goes on.
void expectRows(const std::vector<Row>& actual, const std::vector<Row>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(actual[i].note, expected[i].note);
        EXPECT_EQ(actual[i].pair, expected[i].pair);
        EXPECT_EQ(actual[i].accompaniment, expected[i].accompaniment);
    }
}

// A second note belongs to the row in which it starts. In the first case e[LM] lasts 12 beats, so
// f starts at beat 12, inside b's tile from 8 to 16, and a rest of 12 - 8 = 4 comes before it. A
// row in which nothing starts gets an empty list, not a rest. Two short notes merge only when they
// are neighbours and both are short.
TEST_F(TileFeedTest, AccompanimentStartsWhereItFalls) {
    struct Case {
        const char* name;
        std::string main;
        std::string second;
        std::vector<Row> rows;
    } cases[] = {
        // 16 base beats: 8 beats make one tile
        {"second notes split across tiles",
         "a[L],b[L],c[K]",
         "e[LM],f[M],g[L],h[L]",
         {{"a[L]", "", "e[LM]"}, {"b[L]", "", "rest:4 f[M]"}, {"c[K]", "", "g[L] h[L]"}}},
        {"a long second note outlasts the tiles after it",
         "a[L],b[L],c[L],d[L]",
         "e[KL],f[L]",
         {{"a[L]", "", "e[KL]"}, {"b[L]", "", ""}, {"c[L]", "", ""}, {"d[L]", "", "f[L]"}}},
        {"two short notes share a row and the accompaniment of both",
         "a[M],b[M],c[L]",
         "e[NM],f[N],g[L]",
         {{"a[M]", "b[M]", "e[NM] f[N]"}, {"c[L]", "", "g[L]"}}},
        {"a short note does not pair with a long one",
         "a[M],b[L],c[M]",
         "",
         {{"a[M]", "", ""}, {"b[L]", "", ""}, {"c[M]", "", ""}}},
        {"second notes after the last tile are never handed out",
         "a[K]",
         "e[K],f[K]",
         {{"a[K]", "", "e[K]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(rows(feedSong(onePeriodSong(c.main, c.second, 16))), c.rows);
    }
}

// The second tile starts at beat 16 and f at beat 24, after the 24 beats of e[KL], so the rest
// takes 8 beats. Its length is that share of the 32-beat tile: 2.0 * 8 / 32 = 0.5.
TEST_F(TileFeedTest, RestLengthIsItsShareOfTheTile) {
    SongManager* manager = feedSong(onePeriodSong("a[K],b[J]", "e[KL],f[L]"));
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    manager->nextTile(accompaniment, pair);
    SongNoteModel* second = manager->nextTile(accompaniment, pair);
    ASSERT_EQ(describe(second), "b[J]");
    ASSERT_EQ(describe(accompaniment), "rest:8 f[L]");
    EXPECT_FLOAT_EQ(accompaniment[0]->getTileLength(), 2.0f * 8 / 32);
    // The rest is made for this row and is not part of the song tree, so it has to go away with
    // the list.
    EXPECT_EQ(accompaniment[0]->getReferenceCount(), 1u);  // owned by the list alone
}

TEST_F(TileFeedTest, FixtureSongRowByRow) {
    SongManager* manager = feedSong(readTextFile(BRISVALE_TEST_DATA_DIR "/songs/fixture.json"));
    // In the second row the merged notes cover beats 16 to 32. The accompaniment c[L] g[K] ends at
    // 8 + 16 = 24, which gives the rest of 8 before e.
    const std::vector<Row> expected = {
        {"c1[K]", "", "c[L] g[K]"},
        {"(e1&g1)[L]", "d1[L]", "rest:8 e[L]"},
        {"e1[J]", "", "c[J]"},
        {"f1[K]", "", "A-0[I]"},
        {"g1[K]", "", ""},
        {"a1[L]", "", ""},  // last of its period: never paired with the next period's first
        {"O[L]", "", ""},
        {"c2~d2[M]", "", ""},
    };
    SongManager::NoteList accompaniment;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_FALSE(manager->getIsSongFinished());
        SongNoteModel pair;
        SongNoteModel* note = manager->nextTile(accompaniment, pair);
        EXPECT_EQ(describe(note), expected[i].note);
        EXPECT_EQ(pair.getNoteBeats() > 0 ? describe(&pair) : "", expected[i].pair);
        EXPECT_EQ(describe(accompaniment), expected[i].accompaniment);
    }
    EXPECT_TRUE(manager->getIsSongFinished());
    SongNoteModel pair;
    accompaniment.emplace_back(SongNoteModel::createByEmpty(1, 1.0f));
    // Drops the reference that came with the new note, leaving the list as its owner.
    accompaniment.front()->release();
    EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr);
    EXPECT_EQ(accompaniment.size(), 1u);  // left as it was

    // A second play after a rewind hands out exactly the same rows.
    manager->reset();
    std::vector<Row> replay = rows(manager);
    expectRows(replay, expected);
}

// The caller gets the merged note's data in its own object, so names, gliding flag, tile index,
// length and period must all be carried over, not just the beats.
TEST_F(TileFeedTest, PairIsAFullCopyOfTheMergedNote) {
    SongManager* manager = feedSong(onePeriodSong("a[L],b~c[L]", ""));
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    manager->nextTile(accompaniment, pair);
    SongNoteModel* merged = song_->getChapter(0)->getPeriod(0)->getMainNote(1);
    EXPECT_EQ(pair.noteNames, merged->noteNames);
    EXPECT_TRUE(pair.getIsGliding());
    EXPECT_EQ(pair.getTileIndex(), 1);
    EXPECT_EQ(pair.getTileLength(), 0.5f);
    EXPECT_EQ(pair.getPeriodModel(), merged->getPeriodModel());
    // The position moves past both merged notes, 8 + 8 = 16 beats, so the second one is not handed
    // out again. This also means the song is finished after a single call.
    EXPECT_EQ(song_->getChapter(0)->getPeriod(0)->getMainBeatsIndex(), 16);
    EXPECT_TRUE(manager->getIsSongFinished());
}

// The finished flag has to turn true with the last note itself, without needing another call that
// returns null. After that both nextTile and next give null.
TEST_F(TileFeedTest, FinishedRightAfterTheLastNote) {
    SongManager* manager = feedSong(onePeriodSong("a[K],b[K],c[K]", ""));
    SongManager::NoteList accompaniment;
    for (const char* expected : {"a[K]", "b[K]", "c[K]"}) {
        EXPECT_FALSE(manager->getIsSongFinished());
        SongNoteModel pair;
        EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), expected);
    }
    EXPECT_TRUE(manager->getIsSongFinished());
    SongNoteModel pair;
    EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr);
    EXPECT_EQ(manager->next(accompaniment), nullptr);
}

// A null row alone does not mean that a song was played. Without a current song, or with no main
// note to give, the feed returns null and the finished flag stays false.
TEST_F(TileFeedTest, NothingToFeed) {
    SongManager* manager = SongManager::getInstance();
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr);  // no current song

    const char* songs[] = {
        R"({})",
        R"({"chapters":[]})",
        R"({"chapters":[{"bpm":120,"baseBeats":32,"periods":[]}]})",
        R"({"chapters":[{"bpm":120,"baseBeats":32,"periods":[{"main":"","second":"c[L]"}]}]})",
    };
    for (const char* json : songs) {
        feedSong(json);
        EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr) << json;
        EXPECT_FALSE(manager->getIsSongFinished()) << json;
    }
}

// The track ",," holds no notes, and the feed does not step over such a period. The b[K] behind it
// is never reached, so the song never counts as finished, and a loop that waits only for that flag
// would not end.
TEST_F(TileFeedTest, AnEmptyPeriodStopsTheFeedThere) {
    SongManager* manager = feedSong(R"({"chapters":[{"bpm":120,"baseBeats":32,"periods":[
        {"main":"a[K]","second":""},{"main":",,","second":""},{"main":"b[K]","second":""}]}]})");
    expectRows(rows(manager), {{"a[K]", "", ""}});
    EXPECT_FALSE(manager->getIsSongFinished());
}

// With 32 base beats a and b are half tiles that nextTile would merge, but next gives them one at
// a time. It also leaves out rests: f starts at beat 12, 4 beats into b, and is still listed
// alone.
TEST_F(TileFeedTest, AutoPlayWalkHasNoPairsOrRests) {
    SongManager* manager = feedSong(onePeriodSong("a[L],b[L],c[K]", "e[LM],f[M],g[L],h[L]"));
    std::vector<std::string> walk;
    SongManager::NoteList accompaniment;
    while (SongNoteModel* note = manager->next(accompaniment)) {
        walk.push_back(describe(note) + " | " + describe(accompaniment));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"a[L] | e[LM]", "b[L] | f[M]", "c[K] | g[L] h[L]"}));
    EXPECT_TRUE(manager->getIsSongFinished());
}

}  // namespace
