/*
 * Exercises the song manager from its files upward. The manager is a singleton that reads the
 * catalogue, the instrument list and the saved settings when it is first asked for, so files are
 * written before getInstance, and destroyInstance is called to have them read anew. The song files
 * themselves are read later, when loadSong picks a song, and nextTile then hands out its tiles one
 * after another. Along the way the tests look at the fixture's log and at the program changes it
 * recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "MultiLanguageName.h"
#include "SongTestSupport.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

// Builds a catalogue with consecutive ids and matching file names: catalogueOf(2, 5) holds ids 5
// and 6 with s5.data and s6.data, at index 0 and 1.
std::string catalogueOf(int count, int firstId = 1) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        int id = firstId + i;
        // The std::string is needed because the comma and the raw text are both plain character
        // pointers, which cannot be added. The comma goes before each entry but the first.
        list += (i ? "," : "") + std::string(R"({"index":)") + std::to_string(i) + R"(,"id":)" +
                std::to_string(id) + R"(,"name":"s)" + std::to_string(id) + R"(.data","nameEN":"Song )" +
                std::to_string(id) + "\"}";
    }
    return R"({"version":3,"song_list":[)" + list + "]}";
}

// Six entries of which four are usable: the one without a type and the bare string are dropped.
// The others vary the level and the number of colour parts.
const char* kInstruments = R"([
    {"type":"piano"},
    {"type":"guitar","level":4,"color":[300,0,-1]},
    {"type":"harp","level":"9","color":[255,0]},
    {"level":2},
    "bass",
    {"type":"musicbox","color":[1,2,3,4]}
])";

TEST_F(SongsTest, CatalogueEntriesAreReadWithTheirKeys) {
    // The second song holds a number for a bool, a string and a fraction for integers, and a score
    // too large for 32 bits. Id 13 has no file name and [1] is no object, so neither becomes a
    // song.
    writeEncoded("data/song_list.data", R"({"version":7,"song_list":[
        {"index":4,"id":11,"name":"a.data","lock_type":1,"unlock_val":300,"score":120,"tiles":90,
         "new":true,"hot":2,"nameEN":"First"},
        {"id":12,"name":"b.data","new":1,"lock_type":"2","unlock_val":1.5,"score":5000000000},
        {"id":13},
        [1],
        {"id":14,"name":"c.data"}
    ]})");
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getVersion(), 7);
    ASSERT_EQ(manager->getSongCount(), 3);
    SongModel* first = manager->getSongAt(0);
    EXPECT_EQ(first->getIndex(), 4);
    EXPECT_EQ(first->getID(), 11);
    EXPECT_EQ(first->getFileName(), "a.data");
    EXPECT_EQ(first->getUnlockType(), SONG_UNLOCK_GOLD);
    EXPECT_EQ(first->getUnlockVal(), 300);
    EXPECT_EQ(first->getMaxScore(), 120);
    EXPECT_EQ(first->getMaxTiles(), 90);
    EXPECT_TRUE(first->getIsNew());
    EXPECT_EQ(first->getHotVal(), 2);
    ASSERT_NE(first->getSongLanguage(), nullptr);
    EXPECT_EQ(first->getSongLanguage()->getNameEN(), "First");
    // Reading the catalogue does not open any song file.
    EXPECT_FALSE(first->getIsSongLoaded());
    // Members of the wrong type read as absent.
    SongModel* second = manager->getSongAt(1);
    EXPECT_FALSE(second->getIsNew());
    EXPECT_EQ(second->getUnlockType(), SONG_UNLOCK_FREE);
    EXPECT_EQ(second->getUnlockVal(), 0);
    EXPECT_EQ(second->getMaxScore(), 0);
    // The position counts accepted songs, so id 14 comes third although it is the fifth entry.
    // Positions outside the list give null.
    EXPECT_EQ(manager->getSongAt(2)->getID(), 14);
    EXPECT_EQ(manager->getSongAt(3), nullptr);
    EXPECT_EQ(manager->getSongAt(-1), nullptr);
}

TEST_F(SongsTest, AtMostAHundredSongs) {
    writeEncoded("data/song_list.data", catalogueOf(120));
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getSongCount(), SongManager::kMaxSongs);
    // Ids start at 1, so the last song kept, at position 99, has id 100; the twenty after it are
    // dropped and the log says so.
    EXPECT_EQ(manager->getSongAt(99)->getID(), 100);
    EXPECT_TRUE(logged("only the first 100"));
}

TEST_F(SongsTest, InstrumentList) {
    writeEncoded("data/song_list.data", catalogueOf(1));
    writePackageFile("data/instrument.json", kInstruments);
    auto instruments = SongManager::getInstance()->getSupportInstruments();
    ASSERT_EQ(instruments.size(), 4u);
    EXPECT_EQ(instruments[0]->getType(), MUSIC_INSTRUMENTS_PIANO);
    EXPECT_EQ(instruments[0]->getIcon(), "instruments/piano.png");
    // No colour given means black.
    EXPECT_EQ(instruments[0]->getColor(), engine::Color3B::black());
    EXPECT_EQ(instruments[1]->getType(), MUSIC_INSTRUMENTS_GUITAR);
    EXPECT_EQ(instruments[1]->getLevel(), 4);
    // Colour parts are cut to one byte: 300 becomes 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(instruments[1]->getColor(), engine::Color3B(44, 0, 255));
    // "harp" is not a known instrument, so its type falls back to the piano while the icon still
    // follows the written name. Its level is a string and reads as 0, and a colour of two parts is
    // ignored.
    EXPECT_EQ(instruments[2]->getType(), MUSIC_INSTRUMENTS_PIANO);
    EXPECT_EQ(instruments[2]->getIcon(), "instruments/harp.png");
    EXPECT_EQ(instruments[2]->getLevel(), 0);
    EXPECT_EQ(instruments[2]->getColor(), engine::Color3B::black());
    EXPECT_EQ(instruments[3]->getType(), MUSIC_INSTRUMENTS_MUSICBOX);
    // Of four colour parts the first three are used.
    EXPECT_EQ(instruments[3]->getColor(), engine::Color3B(1, 2, 3));
}

TEST(InstrumentNames, NumbersAreTheMidiPrograms) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"piano", 0},   {"piano_bright", 1}, {"piano_electric", 2}, {"piano_honky", 3}, {"musicbox", 112},
        {"guitar", 27}, {"bass", 33},        {"tinklebel", 10},     {"taiko", 116},     {"Piano", 0},
        {"", 0}};
    // Names are matched with their case, so "Piano" is unknown. Unknown and empty names give 0,
    // which is also the number of the piano.
    for (const auto& c : cases) EXPECT_EQ(parseMusicInstrument(c.name), c.number) << c.name;
}

TEST_F(SongsTest, UnreadableCatalogueReadsNoSongsAndNoInstruments) {
    const std::string encodedBad[] = {
        "!!!!",                                                         // not Base64 at all
        vunaSaveData("{\"song_list\":[{\"id\":1,\"name\":\"a\"}", 30),  // truncated JSON
    };
    // These decode and parse well but hold no song list: the root is not an object, or "song_list"
    // is absent or not an array.
    const std::string jsonBad[] = {R"([])", R"({"version":2})", R"({"song_list":{}})", R"("song_list")"};
    std::vector<std::string> files(std::begin(encodedBad), std::end(encodedBad));
    for (const auto& json : jsonBad)
        files.push_back(vunaSaveData(json.data(), static_cast<uint32_t>(json.size())));
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        // The manager reads its files once, so each bad file needs a new one.
        SongManager::destroyInstance();
        writePackageFile("data/song_list.data", file);
        writePackageFile("data/instrument.json", kInstruments);
        SongManager* manager = SongManager::getInstance();
        EXPECT_EQ(manager->getSongCount(), 0);
        // The instrument file is good each time, yet nothing is read from it: a catalogue that is
        // present but unreadable stops the reading before the instruments. A missing or an empty
        // one does not, as the next two tests show.
        EXPECT_TRUE(manager->getSupportInstruments().empty());
        EXPECT_EQ(manager->getSongByID(1), nullptr);
    }
}

TEST_F(SongsTest, MissingCatalogueStillReadsInstruments) {
    writePackageFile("data/instrument.json", kInstruments);
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getSongCount(), 0);
    EXPECT_EQ(manager->getSupportInstruments().size(), 4u);
    manager->loadSong(1);  // nothing to load, nothing to crash
    EXPECT_EQ(manager->getSong(), nullptr);
}

TEST_F(SongsTest, EmptySongListStillReadsInstruments) {
    // A list without songs is still a valid catalogue, so reading goes on to the instruments. The
    // missing version reads as 0.
    writeEncoded("data/song_list.data", R"({"song_list":[]})");
    writePackageFile("data/instrument.json", kInstruments);
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getSongCount(), 0);
    EXPECT_EQ(manager->getVersion(), 0);
    EXPECT_EQ(manager->getSupportInstruments().size(), 4u);
}

// No catalogue is written here. That alone would not keep the instruments away, so the empty
// result comes from the texts themselves.
TEST_F(SongsTest, UnusableInstrumentListsStayEmpty) {
    for (const char* text : {"", "[]", "{}", "[{\"type\":\"piano\"}", "\"piano\""}) {
        SongManager::destroyInstance();
        writePackageFile("data/instrument.json", text);
        EXPECT_TRUE(SongManager::getInstance()->getSupportInstruments().empty()) << text;
    }
}

TEST_F(SongsTest, LoadSongChoosesByIdThenSongTwoThenTheFirst) {
    writeEncoded("data/song_list.data", catalogueOf(3, 1));
    SongManager* manager = SongManager::getInstance();
    // An id that exists is taken as asked; 42 and -1 do not exist and lead to song 2. Lookup by id
    // falls back in the same way. No song files are written, since the choice does not depend on
    // them.
    struct Case {
        int asked;
        int chosen;
    } cases[] = {{3, 3}, {1, 1}, {42, 2}, {-1, 2}};
    for (const auto& c : cases) {
        manager->loadSong(c.asked);
        ASSERT_NE(manager->getSong(), nullptr);
        EXPECT_EQ(manager->getSong()->getID(), c.chosen) << c.asked;
        EXPECT_EQ(manager->getSongByID(c.asked)->getID(), c.chosen) << c.asked;
    }
    SongManager::destroyInstance();
    // With ids 5 and 6 there is no song 2 to fall back on, so asking for 42 gives the first one.
    writeEncoded("data/song_list.data", catalogueOf(2, 5));
    manager = SongManager::getInstance();
    manager->loadSong(42);
    EXPECT_EQ(manager->getSong()->getID(), 5);
    manager->loadSongByIndex(1);
    EXPECT_EQ(manager->getSong()->getID(), 6);
    // Index 2 is one past the end and also leads to the first song.
    manager->loadSongByIndex(2);
    EXPECT_EQ(manager->getSong()->getID(), 5);
}

TEST_F(SongsTest, SongFileIsReadOnceThenRewound) {
    writeEncoded("data/song_list.data", catalogueOf(1, 2));
    // Written as s2.data because the single catalogue entry has id 2.
    writeEncoded("song/s2.data", onePeriodSong("a[K],b[K]", ""));
    SongManager* manager = SongManager::getInstance();
    manager->loadSong(2);
    SongModel* song = manager->getSong();
    ASSERT_TRUE(song->getIsSongLoaded());
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), "a[K]");

    // The file is not read again: the second load only rewinds.
    writeEncoded("song/s2.data", onePeriodSong("x[K]", ""));
    manager->loadSong(2);
    EXPECT_EQ(manager->getSong(), song);
    // Were the file read again this would be "x[K]"; without the rewind it would be the second
    // tile, "b[K]".
    EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), "a[K]");
}

TEST_F(SongsTest, UnloadableSongFilesLeaveTheSongUnloaded) {
    // Ids 4 and 5 name files outside the song folder. The catalogue at least exists, so its
    // refusal has to come from the name and not from a missing file.
    writeEncoded("data/song_list.data", R"({"song_list":[
        {"id":1,"name":"missing.data"},
        {"id":2,"name":"corrupt.data"},
        {"id":3,"name":"truncated.data"},
        {"id":4,"name":"../data/song_list.data"},
        {"id":5,"name":"/etc/passwd"},
        {"id":6,"name":""},
        {"id":7,"name":"empty.data"}
    ]})");
    writePackageFile("song/corrupt.data", "%%%% not base64");
    std::string truncated = onePeriodSong("a[K]", "");
    // Dropping the last three characters leaves the JSON unclosed, although it still decodes.
    writeEncoded("song/truncated.data", truncated.substr(0, truncated.size() - 3));
    writeEncoded("song/empty.data", R"({"name":"no chapters here"})");
    SongManager* manager = SongManager::getInstance();
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    // The song is selected in each case even though its file could not be used, and asking for a
    // tile then gives null.
    for (int id = 1; id <= 6; ++id) {
        manager->loadSong(id);
        ASSERT_EQ(manager->getSong()->getID(), id);
        EXPECT_FALSE(manager->getSong()->getIsSongLoaded()) << id;
        EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr) << id;
    }
    EXPECT_TRUE(logged("refusing song file name \"../data/song_list.data\""));
    EXPECT_TRUE(logged("refusing song file name \"/etc/passwd\""));

    // Valid JSON without chapters counts as loaded. It has no tile to give, and that alone does
    // not mark the song as finished.
    manager->loadSong(7);
    EXPECT_TRUE(manager->getSong()->getIsSongLoaded());
    EXPECT_EQ(manager->getSong()->getChapterLength(), 0);
    EXPECT_EQ(manager->nextTile(accompaniment, pair), nullptr);
    EXPECT_FALSE(manager->getIsSongFinished());

    // A file that appears later is read by the next load.
    writeEncoded("song/missing.data", onePeriodSong("a[K]", ""));
    // A failed load is not remembered, so song 1 tries its file again; a song once loaded would
    // merely be rewound.
    manager->loadSong(1);
    EXPECT_TRUE(manager->getSong()->getIsSongLoaded());
    EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), "a[K]");
}

TEST_F(SongsTest, LoadingAFreshSongClearsTheFinishedFlag) {
    writeEncoded("data/song_list.data", catalogueOf(2, 1));
    writeEncoded("song/s1.data", onePeriodSong("a[K]", ""));
    writeEncoded("song/s2.data", onePeriodSong("b[K]", ""));
    SongManager* manager = SongManager::getInstance();
    SongManager::NoteList accompaniment;
    SongNoteModel pair;
    manager->loadSong(1);
    manager->nextTile(accompaniment, pair);
    // The song has a single tile, so handing it out already finishes the song.
    ASSERT_TRUE(manager->getIsSongFinished());
    manager->loadSong(2);
    EXPECT_FALSE(manager->getIsSongFinished());
    EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), "b[K]");
    manager->loadSong(1);  // already loaded: rewound
    EXPECT_EQ(describe(manager->nextTile(accompaniment, pair)), "a[K]");
}

TEST_F(SongsTest, SavedSettingsAreReadAtStart) {
    auto& defaults = engine::UserDefault::getInstance();
    // Saved before the manager exists, because it reads its settings when it is created.
    defaults.setIntegerForKey("music_instrument", 27);
    defaults.setIntegerForKey("challenge_song_id", 12);
    defaults.setBoolForKey("challenge_song_radmon", false);
    writeEncoded("data/song_list.data", R"({"song_list":[]})");
    SongManager* manager = SongManager::getInstance();
    EXPECT_EQ(manager->getInstrumentsType(), MUSIC_INSTRUMENTS_GUITAR);
    EXPECT_EQ(manager->getSavedChallengeSongId(), 12);
    EXPECT_FALSE(manager->getIsRandomChallengeSong());
    // Even with no songs the saved instrument is announced.
    EXPECT_EQ(programChanges_, (std::vector<std::pair<int32_t, int32_t>>{{0, 27}}));

    SongManager::destroyInstance();
    defaults.reset();
    // The file is removed between two resets, so neither values in memory nor values on disk are
    // left and the manager shows its defaults: piano, no saved challenge song, and a random
    // choice.
    std::filesystem::remove(defaults.getFilePath());
    defaults.reset();
    manager = SongManager::getInstance();
    EXPECT_EQ(manager->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO);
    EXPECT_EQ(manager->getSavedChallengeSongId(), -1);
    EXPECT_TRUE(manager->getIsRandomChallengeSong());
    // The catalogue with its empty list is still in place, so there is no song to choose from.
    EXPECT_EQ(manager->getChallengeSong(), nullptr);
}

TEST_F(SongsTest, SettersSaveTheirSettings) {
    SongManager* manager = SongManager::getInstance();
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_TAIKO);
    manager->setIsRandomChallengeSong(false);
    auto& defaults = engine::UserDefault::getInstance();
    defaults.reset();  // read back from the file
    EXPECT_EQ(defaults.getIntegerForKey("music_instrument"), 116);
    // The fallback is true, the opposite of what was saved, so a missing key would fail the check.
    EXPECT_FALSE(defaults.getBoolForKey("challenge_song_radmon", true));
}

TEST_F(SongsTest, PreloadRequestGoesToTheNotePlayer) {
    auto& bridge = engine::JavaBridge::getInstance();
    SongManager::getInstance()->startPreloadingNotes();  // nobody listening: nothing happens
    int calls = 0;
    // "()V" is the JNI signature of a method that takes nothing and returns nothing.
    bridge.registerStaticMethod("org/appshell/cpp/SoundNotePlayer", "startPreload", "()V",
                                [&](const std::vector<engine::JavaValue>&) {
                                    ++calls;
                                    return engine::JavaValue{};
                                });
    SongManager::getInstance()->startPreloadingNotes();
    EXPECT_EQ(calls, 1);
}

TEST_F(SongsTest, ProgramChangesForTheChosenInstrument) {
    writeEncoded("data/song_list.data", catalogueOf(1, 1));
    SongManager* manager = SongManager::getInstance();
    EXPECT_TRUE(programChanges_.empty());  // the piano sends none at start
    manager->loadSong(1);
    EXPECT_TRUE(programChanges_.empty());
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_GUITAR);
    manager->loadSong(1);
    // Choosing an instrument announces it even when it was already set, which gives the 0 for the
    // piano. The guitar's 27 comes once from choosing it and once more from loadSong; the earlier
    // load, with the piano, sent nothing.
    EXPECT_EQ(programChanges_, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 27}, {0, 27}}));
}

}  // namespace

namespace {

TEST_F(SongsTest, DroppingTheManagerStopsItsTimers) {
    SongManager* manager = SongManager::getInstance();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The manager is the timer's target, so the scheduler files the timer under its address.
    // Dropping the manager has to remove it, or the scheduler would keep an entry for an object
    // that is gone.
    scheduler->schedule([](float) {}, manager, 0.1f, false, "tick");
    ASSERT_TRUE(scheduler->isScheduled("tick", manager));
    SongManager::destroyInstance();
    EXPECT_FALSE(scheduler->isScheduled("tick", manager));
}

}  // namespace
