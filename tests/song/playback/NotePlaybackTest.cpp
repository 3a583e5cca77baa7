/*
 * Exercises the song manager from a single note up to whole previews, auditions and the mini-game
 * melody. With the piano, a name goes to the sample player as a file path. With the guitar, it
 * goes to the synthesiser as a key number. Catalogues are written before a song is loaded, and
 * glides and previews advance only while run() drives the scheduler. Settings that must survive
 * are checked by destroying the manager and asking for a new one.
 */
#include <gmock/gmock.h>

#include "ClickSound.h"
#include "GameData.h"
#include "PlaybackTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "song/MIDIDriver.h"
#include "song/NoteNames.h"
#include "song/NotePlayerEntryPoints.h"
#include "song/SongRecordManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NotePlaybackTest : public PlaybackTest {
protected:
    SongManager* songs() { return SongManager::getInstance(); }
    void voice(bool on) { GameData::getInstance()->setIsVoiceEnable(on); }
    // Selecting the guitar sends notes to sendNoteOn instead of playSound, so tests call this
    // before expecting key numbers.
    void guitar() { songs()->setInstrumentsType(MUSIC_INSTRUMENTS_GUITAR); }
};

// A chord is sounded entirely within the playNote call, so no frame has to run before the checks.
TEST_F(NotePlaybackTest, ChordSoundsEveryNameAtOnce) {
    songs()->playNote(note("(c1&e1&g1)[K]").get());
    EXPECT_THAT(heard("playSound"), ElementsAre("music/c1.mp3", "music/e1.mp3", "music/g1.mp3"));
    guitar();
    sounds_.clear();
    songs()->playNote(note("(c1&mute&g1)[K]").get());
    // c1 is middle C; "mute" sounds nothing.
    EXPECT_THAT(heard("sendNoteOn"), ElementsAre("0,60,80", "0,67,80"));
    EXPECT_THAT(heard("playSound"), IsEmpty());
}

// Three ways to be silent: no note at all, a rest created as one, and a sounding note marked empty
// afterwards.
TEST_F(NotePlaybackTest, SilentNotes) {
    songs()->playNote(nullptr);
    engine::RefPtr<SongNoteModel> rest = engine::adopt<SongNoteModel>(SongNoteModel::createByEmpty(16, 1.0f));
    songs()->playNote(rest.get());
    auto emptied = note("c1[K]");
    emptied->setIsEmpty(true);
    songs()->playNote(emptied.get());
    EXPECT_THAT(sounds_, IsEmpty());
}

// The first name sounds inside the call, and the scheduler delivers the others. At 60 frames a
// second the gap comes to about 0.117 s, and the callback must remove itself after the last name.
TEST_F(NotePlaybackTest, GlideSoundsOneNameEveryTenthOfASecond) {
    songs()->playNote(note("c1~d1~e1[K]").get());
    EXPECT_THAT(heard("playSound"), ElementsAre("music/c1.mp3"));
    run(0.5f);
    ASSERT_THAT(heard("playSound"), ElementsAre("music/c1.mp3", "music/d1.mp3", "music/e1.mp3"));
    auto played = soundsOf("playSound");
    for (size_t i = 1; i < played.size(); ++i) {
        // The first frame at which 0.1 s has run down.
        EXPECT_NEAR(played[i].at - played[i - 1].at, 0.1 + 1.0 / 60, 0.001) << i;
    }
    EXPECT_FALSE(scheduler()->isScheduled("SongManager::onPlayingGlidingNote", songs()));
}

// The trailing "~" leaves just one name, which has already sounded in the call, so there is
// nothing to schedule.
TEST_F(NotePlaybackTest, GlideOfOneNameSchedulesNothing) {
    songs()->playNote(note("c1~[K]").get());
    EXPECT_THAT(heard("playSound"), ElementsAre("music/c1.mp3"));
    EXPECT_FALSE(scheduler()->isScheduled("SongManager::onPlayingGlidingNote", songs()));
}

// The old glide is replaced 0.05 s after it began, before d1 was due. The chord comes while b1 is
// still waiting, so f1 and g1 are heard ahead of it and b1 must survive.
TEST_F(NotePlaybackTest, NewGlideDropsTheRestOfTheOldOne) {
    songs()->playNote(note("c1~d1~e1[K]").get());
    run(0.05f);
    songs()->playNote(note("a1~b1[K]").get());
    songs()->playNote(note("(f1&g1)[K]").get());  // a chord leaves the glide alone
    run(0.5f);
    EXPECT_THAT(heard("playSound"),
                ElementsAre("music/c1.mp3", "music/a1.mp3", "music/f1.mp3", "music/g1.mp3", "music/b1.mp3"));
}

TEST_F(NotePlaybackTest, EveryPianoNameAsSampleAndMidiNumber) {
    guitar();
    // The table runs in key order: index 0 is key 21 and index 87 is key 108.
    for (int i = 0; i < 88; ++i) songs()->playOneNote(NOTE_NAME_TABLE[static_cast<size_t>(i)].name);
    // Neither of these names has a key, so they add nothing to the 88 note-ons.
    songs()->playOneNote("empty");
    songs()->playOneNote("no-such-note");
    auto ons = heard("sendNoteOn");
    ASSERT_EQ(ons.size(), 88u);
    for (int i = 0; i < 88; ++i)
        EXPECT_EQ(ons[static_cast<size_t>(i)], "0," + std::to_string(21 + i) + ",80");
    EXPECT_THAT(heard("playSound"), IsEmpty());
    // Forced, or with the piano, a name goes to the sample player unchecked.
    songs()->playOneNote("no-such-note", 1.0f, false, true);
    // The piano path turns a name into a file path without looking it up in the table.
    songs()->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    songs()->playOneNote("#a4");
    EXPECT_THAT(heard("playSound"), ElementsAre("music/no-such-note.mp3", "music/#a4.mp3"));
}

// Each choice sends its program number on channel 0, 27 for the guitar and 0 for the piano.
TEST_F(NotePlaybackTest, InstrumentChoiceIsSavedAndAnnounced) {
    guitar();
    songs()->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    EXPECT_THAT(heard("sendProgramChange"), ElementsAre("0,27", "0,0"));
    // The default of -1 tells a stored 0, which means the piano, from a missing entry.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("music_instrument", -1), 0);
}

// Clicks use the sample player even with the guitar selected, and each one takes the next note of
// a fixed melody.
TEST_F(NotePlaybackTest, ClickMelodyCyclesOnThePianoWhateverTheInstrument) {
    guitar();
    for (int i = 0; i < 12; ++i) songs()->playClickEffect();
    EXPECT_THAT(heard("playSound"),
                ElementsAre("music/e2.mp3", "music/e2.mp3", "music/g2.mp3", "music/a2.mp3", "music/c3.mp3",
                            "music/c3.mp3", "music/a2.mp3", "music/g2.mp3", "music/g2.mp3", "music/a2.mp3",
                            "music/g2.mp3", "music/e2.mp3"));
    EXPECT_THAT(heard("sendNoteOn"), IsEmpty());
}

TEST_F(NotePlaybackTest, WidgetClicksPlayTheMelody) {
    // Makes sure the manager exists before the free function is used.
    songs();
    playClickSound();
    playClickSound();
    EXPECT_THAT(heard("playSound"), ElementsAre("music/e2.mp3", "music/e2.mp3"));
}

// Goes through the ways to make a sound with the voice switched off, on both instruments, and
// checks all three outputs.
TEST_F(NotePlaybackTest, VoiceSwitchOffSilencesEverySound) {
    writeCatalogue({{2, "c1[K],d1[K]", ""}});
    voice(false);
    songs()->loadSong(2);
    songs()->playNote(note("(c1&e1)[K]").get());
    songs()->playNote(note("c1~d1[K]").get());
    songs()->playClickEffect();
    songs()->playEffect("audio/win.mp3");
    songs()->playErrorEffect();
    songs()->playChicken("chicken/1c1.mp3");
    songs()->playChallengeSound();
    guitar();
    songs()->playOneNote("c1");
    // Gives the glide's second name time to sound, in case it had been scheduled in spite of the
    // switch.
    run(0.5f);
    EXPECT_THAT(heard("playSound"), IsEmpty());
    EXPECT_THAT(heard("sendNoteOn"), IsEmpty());
    EXPECT_THAT(engine::AudioEngine::getInstance().headless()->callsOf("playEffect"), IsEmpty());

    // The mini-game melody did not move: with the sound back, it starts at the first note.
    voice(true);
    // Back to the piano, because the checks below expect file names from the sample player.
    songs()->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    songs()->playChallengeSound();
    songs()->playClickEffect();  // nor did the click melody
    // c1 and e2 are the first notes of their melodies, so the silent calls used up neither.
    EXPECT_THAT(heard("playSound"), ElementsAre("music/c1.mp3", "music/e2.mp3"));
}

TEST_F(NotePlaybackTest, EffectsPlayThroughTheEngine) {
    songs()->playEffect("audio/win.mp3");
    songs()->playErrorEffect();
    auto calls = engine::AudioEngine::getInstance().headless()->callsOf("playEffect");
    // The count is asserted first because the entries are then read by index.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "audio/win.mp3");
    EXPECT_EQ(calls[1].file, "audio/error_piano.mp3");
    // A caller that gives only a file name gets one pass, normal pitch, centre position and full
    // gain.
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.f);
    EXPECT_EQ(calls[1].pan, 0.f);
    EXPECT_EQ(calls[1].gain, 1.f);
}

// The accompaniment is laid out against the melody by length. f2 and g2 last 0.25 s and 0.75 s,
// which fills the whole second of c1 and d1, so d1 starts with nothing new below it. The next
// pair, a2 and b2, belongs to e1 and starts at 1.0 s.
TEST_F(NotePlaybackTest, PreviewKeepsTimeWithItsAccompaniment) {
    // 60 bpm, 32 base beats: J lasts 1 s, K 0.5 s, L 0.25 s, KL 0.75 s.
    writeCatalogue({{5, "c1[K],d1[K],e1[J]", "f2[L],g2[KL],a2[K],b2[K]"}});
    // Short frames keep rounding small: the allowed error of 0.021 s is about two of them.
    setFrameDelta(0.01f);
    songs()->playSong(5);
    run(3.0f, 0.01f);
    auto played = soundsOf("playSound");
    std::vector<std::string> names;
    for (const auto& p : played) names.push_back(p.text);
    // Under c1: f2 at once, g2 after f2's 0.25 s; under e1: a2 at once, b2 0.5 s later.
    EXPECT_THAT(names, ElementsAre("music/c1.mp3", "music/f2.mp3", "music/g2.mp3", "music/d1.mp3",
                                   "music/e1.mp3", "music/a2.mp3", "music/b2.mp3"));
    ASSERT_EQ(played.size(), 7u);
    // Times are taken relative to the first sound, so any delay before the preview starts doesn't
    // count.
    double start = played[0].at;
    double expected[] = {0.0, 0.0, 0.25, 0.5, 1.0, 1.0, 1.5};
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_NEAR(played[i].at - start, expected[i], 0.021) << names[i];
    EXPECT_FALSE(scheduler()->isScheduled("SongManager::onSoundPlaying", songs()));
}

TEST_F(NotePlaybackTest, SilentPreviewStillRunsToItsEnd) {
    writeCatalogue({{5, "c1[K],d1[K]", ""}});
    voice(false);
    songs()->playSong(5);
    run(0.3f);
    EXPECT_TRUE(scheduler()->isScheduled("SongManager::onSoundPlaying", songs()));
    run(1.0f);
    EXPECT_THAT(sounds_, IsEmpty());
    EXPECT_TRUE(songs()->getIsSongFinished());
    EXPECT_FALSE(scheduler()->isScheduled("SongManager::onSoundPlaying", songs()));
}

// Twenty notes of one second each make the song longer than the fifteen-second audition, so the
// restart can't be mistaken for the song's natural end.
TEST_F(NotePlaybackTest, StoppedPreviewAndAudition) {
    writeCatalogue({{5,
                     "c1[J],d1[J],e1[J],f1[J],g1[J],a1[J],b1[J],c2[J],d2[J],e2[J],f2[J],g2[J],a2[J],"
                     "b2[J],c3[J],d3[J],e3[J],f3[J],g3[J],a3[J]",
                     ""}});
    songs()->playSong(5);
    run(1.5f);
    // Stopped at 1.5 s, after the notes at 0 s and 1 s. The two further seconds would reveal a
    // callback that was still running.
    songs()->stopPlaySong();
    run(2.0f);
    EXPECT_THAT(heard("playSound"), ElementsAre("music/c1.mp3", "music/d1.mp3"));

    sounds_.clear();
    songs()->playSongAudition(5);
    EXPECT_TRUE(songs()->getIsAuditionMode());
    run(16.5f, 0.05f);
    // Fifteen seconds in, the song starts again from its first note.
    auto names = heard("playSound");
    // Fifteen notes come before the restart, then c1 at 15 s and d1 at 16 s, which makes seventeen
    // by 16.5 s.
    ASSERT_GE(names.size(), 17u);
    EXPECT_EQ(names[0], "music/c1.mp3");
    EXPECT_EQ(names[14], "music/c3.mp3");
    // Without the restart the sixteenth note would be d3.
    EXPECT_EQ(names[15], "music/c1.mp3");
    songs()->stopPlaySong();
    EXPECT_FALSE(songs()->getIsAuditionMode());
}

// Each call plays one melody note together with the accompaniment that starts under it. The first
// gives c1 and e1, the second d1 alone, and the third wraps round to c1 and e1 again. Wrapping
// must not leave the song marked as finished.
TEST_F(NotePlaybackTest, MiniGameMelodyStartsOverAfterTheLastNote) {
    writeCatalogue({{2, "c1[K],d1[K]", "e1[K]"}});
    songs()->loadSong(2);
    for (int i = 0; i < 3; ++i) songs()->playChallengeSound();
    EXPECT_THAT(heard("playSound"),
                ElementsAre("music/c1.mp3", "music/e1.mp3", "music/d1.mp3", "music/c1.mp3", "music/e1.mp3"));
    EXPECT_FALSE(songs()->getIsSongFinished());
}

// With an empty catalogue the calls have to return quietly: no sound, no scheduled preview, id 0
// and a null challenge song.
TEST_F(NotePlaybackTest, NoCurrentSongIsSilent) {
    writeCatalogue({});
    songs()->playChallengeSound();
    songs()->playSong(1);
    run(0.1f);
    EXPECT_THAT(sounds_, IsEmpty());
    EXPECT_FALSE(scheduler()->isScheduled("SongManager::onSoundPlaying", songs()));
    EXPECT_EQ(songs()->getCurSongID(), 0);
    songs()->initChallenge();
    EXPECT_EQ(songs()->getChallengeSong(), nullptr);
    EXPECT_EQ(songs()->getChallengeSongID(), 0);
}

// Each row sets up a catalogue and saved settings, then checks which song is chosen. The first row
// has one playable song, 9, so even a random choice has a fixed result.
TEST_F(NotePlaybackTest, ChallengeSongChoice) {
    struct Case {
        const char* name;
        std::vector<CatalogueSong> catalogue;
        bool random;
        int saved;  // -2: none saved
        int expected;
    } cases[] = {
        {"random among the playable", {{7, "c1[K]", "", 1, 300}, {9, "c1[K]", ""}}, true, -2, 9},
        {"random, none playable: song 2", {{7, "c1[K]", "", 1, 300}, {2, "c1[K]", "", 1, 300}}, true, -2, 2},
        {"random, none playable, no song 2: the first",
         {{7, "c1[K]", "", 1, 300}, {8, "c1[K]", "", 4, 0}},
         true,
         -2,
         7},
        {"saved id", {{7, "c1[K]", ""}, {9, "c1[K]", ""}}, false, 9, 9},
        {"nothing saved", {{7, "c1[K]", ""}, {2, "c1[K]", ""}}, false, -2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both managers are destroyed so that the next songs() call builds a new one from this
        // row's settings and catalogue, not from the previous row's.
        SongRecordManager::destroyInstance();
        SongManager::destroyInstance();
        engine::UserDefault::getInstance().setBoolForKey("challenge_song_radmon", c.random);
        engine::UserDefault::getInstance().setIntegerForKey("challenge_song_id",
                                                            c.saved == -2 ? -1 : c.saved);
        writeCatalogue(c.catalogue);
        songs()->initChallenge();
        EXPECT_EQ(songs()->getChallengeSongID(), c.expected);
        EXPECT_EQ(songs()->getCurSongID(), c.expected);
    }
}

// Id 44 isn't in the catalogue, so song 2 is used although 7 stands first. The request itself is
// stored unchanged, so the saved id and the id in use can differ.
TEST_F(NotePlaybackTest, UnknownChallengeSongFallsBackButIsSavedAsAsked) {
    writeCatalogue({{7, "c1[K]", ""}, {2, "d1[K]", ""}});
    songs()->setIsRandomChallengeSong(false);
    songs()->setChallengeSong(44);
    EXPECT_EQ(songs()->getChallengeSongID(), 2);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("challenge_song_id", 0), 44);
    // The default of true would show up here if the switch had not been stored.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("challenge_song_radmon", true));
    // The new manager knows only what was saved, and must arrive at the same fallback again.
    SongManager::destroyInstance();
    songs()->initChallenge();
    EXPECT_EQ(songs()->getSavedChallengeSongId(), 44);
    EXPECT_EQ(songs()->getChallengeSongID(), 2);
    EXPECT_EQ(songs()->getCurSongID(), 2);
}

// The report only queues work, so the flag changes one frame later. The notification is still
// missing at about 0.467 s, has come by about 0.567 s, and must not be repeated in the two seconds
// after that.
TEST_F(NotePlaybackTest, PreloadIsAnnouncedHalfASecondAfterTheReport) {
    int posted = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "preload", [&](engine::Ref*) { ++posted; });
    Java_org_appshell_cpp_SoundNotePlayer_onPreloadCompleted(nullptr, nullptr);
    EXPECT_FALSE(songs()->getIsNotesPreloaded()) << "handed to the game thread";
    run(1.0f / 60);
    EXPECT_TRUE(songs()->getIsNotesPreloaded());
    run(0.45f);
    EXPECT_EQ(posted, 0);
    run(0.1f);
    EXPECT_EQ(posted, 1);
    run(2.0f);
    EXPECT_EQ(posted, 1);
    // The observer refers to the local counter and has to be removed before that goes out of
    // scope.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

// A finger's note reaches the Java side inside the frame that delivers the touch.
TEST_F(NotePlaybackTest, TapReachesTheNotePlayerInTheSameFrame) {
    engine::Scene* scene = runScene();
    auto tapped = note("(c1&e1)[K]");
    auto glide = note("g1~a1[K]");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    int taps = 0;
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        // Even touches play the chord and odd ones the glide, so both kinds of note are checked
        // for delay.
        songs()->playNote(taps++ % 2 ? glide.get() : tapped.get());
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // The first round relies on the piano being the instrument a new manager starts with.
    for (bool piano : {true, false}) {
        if (!piano) guitar();
        sounds_.clear();
        uint64_t touchFrame = 0;
        int fingers = 0;
        director()->setInputPoller([&] {
            // One touch every seventh frame, at most four per round. The fourth comes by frame 28
            // at the latest, within the 36 frames of the run below.
            if (director()->getTotalFrames() % 7 != 3 || fingers >= 4) return;
            touchFrame = director()->getTotalFrames();
            director()->getTouchInput()->touchesBegan({{fingers, {360, 640}}});
            director()->getTouchInput()->touchesEnded({{fingers, {360, 640}}});
            ++fingers;
            const char* method = piano ? "playSound" : "sendNoteOn";
            // Read straight after the touch is delivered, still inside the poller. A note put off
            // to a later frame would be missing here or carry an older frame number.
            auto heardNow = soundsOf(method);
            ASSERT_FALSE(heardNow.empty());
            EXPECT_EQ(heardNow.back().frame, touchFrame);
        });
        run(0.6f);
        // The poller holds references to this round's local variables, so it must be removed
        // before they go out of scope.
        director()->setInputPoller(nullptr);
        // Confirms that the poller really delivered its four touches. Otherwise its checks could
        // pass by never running.
        EXPECT_EQ(fingers, 4);
    }
}

}  // namespace
