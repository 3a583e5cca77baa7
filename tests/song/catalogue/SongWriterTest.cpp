/*
 * Checks the two things that are produced from a song: its JSON text and its statistics. The
 * writer tests compare exact text or read the output back and compare the trees. The statistics
 * tests place encoded files in the package folder, let calculateTilesScores go through the
 * catalogue, and then look at the songs and the report file. The last two tests run the same
 * checks over the songs of a built package and are skipped when its song list is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <rapidjson/document.h>

#include "MultiLanguageName.h"
#include "SongTestSupport.h"

namespace {

// The parts of a song tree that the writer keeps.
std::string treeOf(const SongModel* song) {
    // Note tokens are left out on purpose, because the writer may spell them differently: "O[J]"
    // comes back as "mute[J]" and "c1~d1[M]" as "(c1&d1)[M]". Beats and note names are what must
    // match.
    std::string text;
    for (int c = 0; c < song->getChapterLength(); ++c) {
        const SongChapterModel* chapter = song->getChapter(c);
        text += "chapter " + std::to_string(chapter->getBPM()) + " " +
                std::to_string(chapter->getBaseBeats()) + "\n";
        for (int p = 0; p < chapter->getPeriodLength(); ++p) {
            const SongPeriodModel* period = chapter->getPeriod(p);
            for (int k = 0; k < period->getMainLength(); ++k) {
                const SongNoteModel* note = period->getMainNote(k);
                text += " m" + std::to_string(note->getNoteBeats());
                for (const auto& name : note->noteNames) text += ":" + name;
            }
            for (int k = 0; k < period->getSecondLength(); ++k) {
                const SongNoteModel* note = period->getSecondNote(k);
                text += " s" + std::to_string(note->getNoteBeats());
                for (const auto& name : note->noteNames) text += ":" + name;
            }
            text += "\n";
        }
    }
    return text;
}

// The output is a normal form of the input: every note ends with a comma, and both the empty entry
// and the "x" without a length are gone. The English title fills both name and author, with its
// quotes escaped, and the French one does not appear.
TEST_F(SongsTest, SongIsWrittenAsCompactSongJson) {
    auto song = songFromJson(R"({"chapters":[
        {"bpm":120,"baseBeats":32,"periods":[{"main":"c1[L],,(c1&e1&g1)[K],c1~d1[M],x","second":"O[J]"}]},
        {"bpm":90,"baseBeats":24,"periods":[]}]})");
    song->setID(9);
    engine::RefPtr<MultiLanguageName> title = engine::adopt<MultiLanguageName>(new MultiLanguageName());
    title->setNameEN("Ode \"Joy\"");
    title->setNameFR("Ode");
    song->setSongLanguage(title.get());
    EXPECT_EQ(
        song->toJson(),
        R"({"id":9,"name":"Ode \"Joy\"","author":"Ode \"Joy\"","chapters":[)"
        R"({"bpm":120,"beats":"4/4","baseBeats":32.0,"periods":[{"main":"c1[L],(c1&e1&g1)[K],(c1&d1)[M],","second":"mute[J]"}]},)"
        R"({"bpm":90,"beats":"5/5","baseBeats":24.0,"periods":[]}]})");
}

// Equal trees show that reading the output loses nothing compared here. Equal text on the second
// writing shows that the form is stable, so saving a song again does not keep changing it.
TEST_F(SongsTest, FixtureSurvivesARoundTrip) {
    auto song = songFromJson(readTextFile(BRISVALE_TEST_DATA_DIR "/songs/fixture.json"));
    std::string written = song->toJson();
    auto again = songFromJson(written);
    EXPECT_EQ(treeOf(again.get()), treeOf(song.get()));
    EXPECT_EQ(again->toJson(), written);
}

// The catalogue begins with figures that are wrong on purpose, 999 points and 5 tiles, to prove
// that the calculation replaces them. The third song has no file and must end at zero instead of
// keeping its old 5.
TEST_F(SongsTest, StatisticsScoreEveryCatalogueSong) {
    writeEncoded("data/song_list.data", R"({"song_list":[
        {"index":1,"id":1,"name":"one.data","score":999},
        {"index":2,"id":2,"name":"fixture.data"},
        {"index":3,"id":3,"name":"absent.data","tiles":5}
    ]})");
    // Tiles of 2.5, 1 and two halves: 4 + 1 + 2 points, 1 + 1 + 2 tiles.
    writeEncoded("song/one.data", onePeriodSong("a[JL],b[K],c[L],d[L]", "e[G]"));
    writeEncoded("song/fixture.data", readTextFile(BRISVALE_TEST_DATA_DIR "/songs/fixture.json"));
    SongManager* manager = SongManager::getInstance();
    manager->calculateTilesScores();

    // The main track has 72 beats, but the last two half tiles share a row and only the first
    // counts towards time. That leaves 64 beats, and 64 * 60 / (32 * 120) = 1 second.
    SongModel* one = manager->getSongAt(0);
    EXPECT_EQ(one->getMaxScore(), 7);
    // Merged notes still count one by one, so three rows give four tiles.
    EXPECT_EQ(one->getMaxTiles(), 4);
    // The merged half adds no time of its own.
    EXPECT_FLOAT_EQ(one->getPlayTime(), (40 + 16 + 8) * 60.0f / (32 * 120));
    SongModel* fixture = manager->getSongAt(1);
    EXPECT_EQ(fixture->getMaxScore(), 11);
    EXPECT_EQ(fixture->getMaxTiles(), 9);
    EXPECT_EQ(manager->getSongAt(2)->getMaxScore(), 0);
    EXPECT_EQ(manager->getSongAt(2)->getMaxTiles(), 0);
    EXPECT_TRUE(logged("Song[Index:1, Name:one.data] Max Score:7,  Max Tiles:4, PlayTime:"));
    // The calculation makes each song current in turn and does not restore the earlier one, so the
    // last catalogue entry stays selected even though its file is absent.
    EXPECT_EQ(manager->getSong(), manager->getSongAt(2));

    // The report lands in the writable folder and follows the catalogue order, with an entry for
    // the song that could not be read as well.
    EXPECT_EQ(readTextFile(writablePath("output/song_info_print.txt")),
              R"({"info_list":[{"index":1,"name":"one.data","score":7,"tiles":4},)"
              R"({"index":2,"name":"fixture.data","score":11,"tiles":9},)"
              R"({"index":3,"name":"absent.data","score":0,"tiles":0}]})");
}

// With base beats of 1e-30 a tile is 5e-31 beats, so even a single beat would be 2e30 tiles, far
// above the int32 limit. The score has to stop at that limit, while the tile count is just the 200
// notes.
TEST_F(SongsTest, StatisticsKeepScoresInsideInt32) {
    // Tiny base beats make enormous tiles; the sums must not overflow.
    writeEncoded("data/song_list.data", R"({"song_list":[{"id":1,"name":"huge.data"}]})");
    std::string main;
    for (int i = 0; i < 200; ++i) main += (i ? "," : "") + std::string("c1[GGGGGGGG]");
    writeEncoded("song/huge.data", R"({"chapters":[{"bpm":1,"baseBeats":1e-30,"periods":[{"main":")" + main +
                                       R"(","second":""}]}]})");
    SongManager* manager = SongManager::getInstance();
    manager->calculateTilesScores();
    EXPECT_EQ(manager->getSongAt(0)->getMaxScore(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(manager->getSongAt(0)->getMaxTiles(), 200);
}

// Every song of the built package decodes, parses, feeds to its end and writes back to the same tree.
TEST_F(SongsTest, PackagedSongsRoundTrip) {
    std::filesystem::path package(BRISVALE_PACKAGE_DIR);
    if (!std::filesystem::exists(package / "data/song_list.data")) GTEST_SKIP() << "the package has no songs";
    auto& files = engine::FileUtils::getInstance();
    // The resource root must be switched before the first getInstance of the test, so that the
    // manager finds the package's song list rather than the fixture's empty folder.
    files.setResourceRoot(package.string());
    SongManager* manager = SongManager::getInstance();
    ASSERT_GT(manager->getSongCount(), 0);
    for (int i = 0; i < manager->getSongCount(); ++i) {
        SongModel* song = manager->getSongAt(i);
        SCOPED_TRACE(song->getFileName());
        manager->loadSong(song->getID());
        // loadSong looks songs up by id, so if two entries share one, the current song can differ
        // from the entry being visited.
        ASSERT_EQ(manager->getSong(), song) << "duplicate id " << song->getID();
        ASSERT_TRUE(song->getIsSongLoaded());
        ASSERT_GT(song->getChapterLength(), 0);

        int rows = 0;
        SongManager::NoteList accompaniment;
        // The loop ends on the finished flag, which stays false when the feed halts at an empty
        // period. The null check inside is therefore what prevents an endless loop, and it reports
        // the row where the song broke off.
        while (!manager->getIsSongFinished()) {
            SongNoteModel pair;
            SongNoteModel* note = manager->nextTile(accompaniment, pair);
            ASSERT_NE(note, nullptr) << "the feed stopped after " << rows << " rows";
            EXPECT_GT(note->getLength(), 0.0f) << note->getNoteStr();
            ++rows;
        }
        // The round trip comes after the song has been played through, so it also shows that
        // feeding leaves the written content intact.
        auto again = songFromJson(song->toJson());
        EXPECT_EQ(treeOf(again.get()), treeOf(song));
    }
    // Nothing of a packaged song may be dropped while reading it.
    for (const auto& line : logLines()) ADD_FAILURE() << line;
}

}  // namespace

namespace {

// The catalogue's "score" and "tiles" are what the statistics tool works out from the songs.
TEST_F(SongsTest, PackagedCatalogueScoresMatchTheFeed) {
    std::filesystem::path package(BRISVALE_PACKAGE_DIR);
    if (!std::filesystem::exists(package / "data/song_list.data")) GTEST_SKIP() << "the package has no songs";
    engine::FileUtils::getInstance().setResourceRoot(package.string());
    SongManager* manager = SongManager::getInstance();
    // The shipped figures have to be copied out first, because calculateTilesScores overwrites
    // them in the same song objects.
    std::vector<std::pair<int32_t, int32_t>> catalogue;
    for (int i = 0; i < manager->getSongCount(); ++i) {
        catalogue.push_back({manager->getSongAt(i)->getMaxScore(), manager->getSongAt(i)->getMaxTiles()});
    }
    // Only the resource root was moved to the package, so the report still goes to this test's own
    // writable folder. The comparison below relies on the songs keeping their order during the
    // calculation.
    manager->calculateTilesScores();
    for (int i = 0; i < manager->getSongCount(); ++i) {
        SongModel* song = manager->getSongAt(i);
        EXPECT_EQ(song->getMaxScore(), catalogue[static_cast<size_t>(i)].first) << song->getFileName();
        EXPECT_EQ(song->getMaxTiles(), catalogue[static_cast<size_t>(i)].second) << song->getFileName();
        EXPECT_GT(song->getPlayTime(), 0.0f) << song->getFileName();
    }
}

}  // namespace
