/*
 * Checks how song JSON turns into a tree of chapters, periods and notes, and what is left when
 * parts of the text cannot be used. The tests build JSON text, pass it through songFromJson and
 * then walk the tree from the song downwards. Bad input is handled at two levels: a faulty
 * chapter, period or note is left out while its neighbours stay, but text that is not one complete
 * JSON object is refused as a whole. Several tests also look in the captured log, because dropped
 * data has to be reported there.
 */
#include <gtest/gtest.h>

#include <string>

#include "SongTestSupport.h"

namespace {

// Puts the separator before every item but the first, so ("a", 3, ",") gives "a,a,a" and a count
// of 0 gives an empty string.
std::string repeatJoined(const std::string& item, int count, const char* separator) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? separator : "") + item;
    return text;
}

// Empty entries between commas and after the last one make no note, so the main track here holds
// two. At 120 bpm with 32 base beats, [J] lasts 32 beats: 32 * 60 / (32 * 120) = 0.5 seconds, and
// 32 / 16 = 2 tiles.
TEST_F(SongsTest, NotesGetPlayTimeTileLengthAndPosition) {
    auto song = songFromJson(onePeriodSong("c1[J],,(c1&e1)[L],", "g[K],e[L]"));
    ASSERT_EQ(song->getChapterLength(), 1);
    SongChapterModel* chapter = song->getChapter(0);
    EXPECT_EQ(chapter->getBPM(), 120);
    EXPECT_EQ(chapter->getBaseBeats(), 32.0f);
    EXPECT_EQ(chapter->getSong(), song.get());
    SongPeriodModel* period = chapter->getPeriod(0);
    EXPECT_EQ(period->getChapterModel(), chapter);
    ASSERT_EQ(period->getMainLength(), 2);
    ASSERT_EQ(period->getSecondLength(), 2);

    SongNoteModel* first = period->getMainNote(0);
    EXPECT_FLOAT_EQ(first->getPlayTime(), 0.5f);
    EXPECT_FLOAT_EQ(first->getTileLength(), 2.0f);
    EXPECT_EQ(first->getTileIndex(), 0);
    EXPECT_EQ(first->getPeriodModel(), period);
    SongNoteModel* chord = period->getMainNote(1);
    EXPECT_FLOAT_EQ(chord->getPlayTime(), 0.125f);
    EXPECT_FLOAT_EQ(chord->getTileLength(), 0.5f);
    // The index counts the notes kept in the track, not the comma positions, so the chord after
    // the empty entry is 1 rather than 2.
    EXPECT_EQ(chord->getTileIndex(), 1);
    EXPECT_EQ(period->getSecondNote(1)->getTileIndex(), 0);
    // Main and second notes share one numbering in getNote, where the second track begins at
    // kSecondTrackSlot.
    EXPECT_EQ(period->getNote(SongPeriodModel::kSecondTrackSlot), period->getSecondNote(0));
    EXPECT_EQ(period->getMainNote(2), nullptr);
}

TEST_F(SongsTest, FractionalBaseBeatsAndMissingMembers) {
    auto song = songFromJson(
        R"({"chapters":[{"bpm":60,"baseBeats":2.5,"periods":[{"main":"c1[N]"},{"second":"c1[N]"},{}]}]})");
    SongChapterModel* chapter = song->getChapter(0);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getBaseBeats(), 2.5f);
    ASSERT_EQ(chapter->getPeriodLength(), 3);
    EXPECT_FLOAT_EQ(chapter->getPeriod(0)->getMainNote(0)->getTileLength(), 1.6f);
    EXPECT_EQ(chapter->getPeriod(0)->getSecondLength(), 0);
    EXPECT_EQ(chapter->getPeriod(1)->getMainLength(), 0);
    EXPECT_TRUE(logged("\"second\""));
}

// Every level goes over its limit here: 11 chapters of 101 periods, with 205 main and 201 second
// notes in each period.
TEST_F(SongsTest, CapacitiesAreKeptAndTheRestIsDroppedAndLogged) {
    std::string period = R"({"main":")" + repeatJoined("c1[L]", 205, ",") + R"(","second":")" +
                         repeatJoined("e1[L]", 201, ",") + R"("})";
    std::string chapter = R"({"bpm":100,"baseBeats":32,"periods":[)" + repeatJoined(period, 101, ",") + "]}";
    auto song = songFromJson(R"({"chapters":[)" + repeatJoined(chapter, 11, ",") + "]}");
    EXPECT_EQ(song->getChapterLength(), SongModel::kMaxChapters);
    EXPECT_EQ(song->getChapter(SongModel::kMaxChapters), nullptr);
    for (int c = 0; c < song->getChapterLength(); ++c) {
        SongChapterModel* ch = song->getChapter(c);
        ASSERT_EQ(ch->getPeriodLength(), SongChapterModel::kMaxPeriods);
        // The last period that fits is checked, to show that full tracks are still read right up
        // to the capacity.
        EXPECT_EQ(ch->getPeriod(99)->getMainLength(), SongPeriodModel::kMaxTrackNotes);
        EXPECT_EQ(ch->getPeriod(99)->getSecondLength(), SongPeriodModel::kMaxTrackNotes);
        EXPECT_EQ(ch->getPeriod(99)->getMainNote(199)->getTileIndex(), 199);
    }
    EXPECT_TRUE(logged("more than 10 chapters; 1 dropped"));
    EXPECT_TRUE(logged("more than 100 periods; 1 dropped"));
    // Each period loses 5 main and 1 second note, and 100 kept periods make 600 for a chapter.
    // Notes of the dropped 101st period are not counted, or the figure would be 606.
    EXPECT_TRUE(logged("longer than 200 notes; 600 notes dropped"));
}

// A chapter needs an integer bpm and a numeric base beats value, both above zero, and 1e300 fails
// because it is beyond the range of a float. Only the two chapters with bpm 96 pass.
TEST_F(SongsTest, ChaptersWithoutUsableTempoOrOfWrongShapeAreSkipped) {
    auto song = songFromJson(R"({"chapters":[
        {"bpm":0,"baseBeats":32,"periods":[{"main":"a[L]","second":""}]},
        {"bpm":120,"baseBeats":0,"periods":[{"main":"b[L]","second":""}]},
        {"baseBeats":32,"periods":[{"main":"c[L]","second":""}]},
        {"bpm":"120","baseBeats":32,"periods":[{"main":"d[L]","second":""}]},
        {"bpm":120,"baseBeats":-4,"periods":[{"main":"e[L]","second":""}]},
        {"bpm":120.5,"baseBeats":32,"periods":[{"main":"f[L]","second":""}]},
        {"bpm":120,"baseBeats":1e300,"periods":[{"main":"g[L]","second":""}]},
        7, "x", null,
        {"bpm":120,"baseBeats":"32","periods":[{"main":"h[L]","second":""}]},
        {"bpm":96,"baseBeats":32,"periods":[{"main":1,"second":["x"]}, 5, {"main":"c1[L]","second":"e[L]"}]},
        {"bpm":96,"baseBeats":32,"periods":{"main":"c1[L]"}}
    ]})");
    ASSERT_EQ(song->getChapterLength(), 2);
    SongChapterModel* chapter = song->getChapter(0);
    EXPECT_EQ(chapter->getBPM(), 96);
    // The period whose tracks have the wrong type stays as an empty one, while the bare 5 is
    // dropped. That leaves two, and "c1[L]" moves up to index 1.
    ASSERT_EQ(chapter->getPeriodLength(), 2);
    EXPECT_EQ(chapter->getPeriod(0)->getMainLength(), 0);
    EXPECT_EQ(chapter->getPeriod(1)->getMainNote(0)->getNoteStr(), "c1[L]");
    // An object in place of the periods array costs the chapter its periods but not its place in
    // the song.
    EXPECT_EQ(song->getChapter(1)->getPeriodLength(), 0);
    EXPECT_TRUE(logged("skipping a chapter with bpm 0"));
}

// A failed read must not clear what the song already holds, so each text is tried on a fresh song
// with one chapter, which has to be there afterwards. The texts cover empty and cut-off input,
// roots that are not objects, and extra text after a complete value.
TEST_F(SongsTest, UnreadableSongTextLeavesTheTreeAlone) {
    const char* texts[] = {"",
                           "{",
                           R"({"chapters":[{"bpm":120,"baseBeats":32,"periods":[{"main":"c1[L)",
                           "[]",
                           "\"chapters\"",
                           "{} {}",
                           "{\"chapters\":[]} x"};
    for (const char* text : texts) {
        auto song = songFromJson(onePeriodSong("c1[L]", ""));
        EXPECT_FALSE(song->readSongData(text)) << text;
        EXPECT_EQ(song->getChapterLength(), 1) << text;
    }
    // An object without chapters is readable, unlike the texts above, and simply gives a song with
    // none.
    auto empty = songFromJson(R"({"title":"no chapters"})");
    EXPECT_EQ(empty->getChapterLength(), 0);
}

// The brackets are balanced 200000 deep, so a parser that calls itself once per level could run
// out of stack before it saw any error. Getting to the check at all is the main point of the test.
TEST_F(SongsTest, DeeplyNestedTextDoesNotExhaustTheStack) {
    auto song = songFromJson(R"({"chapters":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    EXPECT_EQ(song->getChapterLength(), 0);
}

}  // namespace
