/*
 * Plays parsed songs and compares the MIDI messages that come out, which the fixture records as
 * text in sent. It covers the timed path, where PlayUpdate advances a clock and sends what is due,
 * the step-by-step readers that hand over note pairs, and the extraction of game notes. Play or
 * Ready has to come before a run, since they put the song back to its start. The Mapper tests need
 * no song, but they share the single Mapper instance that ExtractNotes is used with.
 */
#include <gmock/gmock.h>

#include "MidiTestSupport.h"

namespace {

using smf::Track;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MidiPlaybackTest = MidiTest;

// A failed parse is reported here without ending the test, and the song is still returned.
engine::RefPtr<MIDISong> read(const Bytes& bytes) {
    engine::RefPtr<MIDISong> song = engine::adopt<MIDISong>(new MIDISong());
    EXPECT_TRUE(song->Parse(bytes.data(), bytes.size()));
    return song;
}

// Division 480 at 120 BPM: 960 ticks a second. Track 1 piano, track 2 violin.
Bytes duet() {
    Track piano;
    piano.raw(0, {0xB0, 7, 100}).on(480, 60, 80).off(480, 60).end();
    Track violin;
    violin.program(0, 40, 1).on(0, 70, 90, 1).off(960, 70, 1).on(240, 72, 90, 1).off(480, 72, 1).end();
    return smf::file(1, 480, {piano, violin});
}

TEST_F(MidiPlaybackTest, PlayClockSendsWhatIsDueWithinAMillisecond) {
    // Half-millisecond ticks; the first note lies at 0.5005 s: due after 0.5 s.
    auto song = read(smf::file(
        0, 2000, {Track().tempo(0, 1000000).on(1001, 60, 80).raw(0, {0xB0, 1, 2}).off(2, 60).end()}));
    song->Play();
    EXPECT_FALSE(song->PlayUpdate(0.4, true, true));
    EXPECT_THAT(sent, IsEmpty());
    // The argument is a step, not a position: the clock goes from 0.4 to 0.5 s. The note at 0.5005
    // s is within a millisecond and is sent, while its note-off at tick 1003, 0.5015 s, has to
    // wait for the next update.
    EXPECT_FALSE(song->PlayUpdate(0.1, true, true));
    EXPECT_THAT(sent, ElementsAre("sendNoteOn:0,60,80", "sendControlChange:0,1,2"));
    EXPECT_TRUE(song->isNoteOn(0, 60));
    // The return value turns true once the last event has been passed.
    EXPECT_TRUE(song->PlayUpdate(0.01, true, true));
    EXPECT_FALSE(song->isNoteOn(0, 60));
    EXPECT_DOUBLE_EQ(song->getPlayClock(), 0.51);
}

TEST_F(MidiPlaybackTest, ThePlayerCanTakeOverTheViolinPart) {
    auto song = read(duet());
    ASSERT_EQ(song->getViolinTrack(), 1);
    song->Play();
    song->markNoteOn(1, 70, true);  // as if sounding from before
    // With the second argument false the violin notes are held back, both on and off, yet the
    // violin track still advances to its end and its program change goes out.
    EXPECT_TRUE(song->PlayUpdate(5.0, false, true));
    EXPECT_THAT(sent, ElementsAre("sendControlChange:0,7,100", "sendNoteOn:0,60,80", "sendNoteOff:0,60,0",
                                  "sendProgramChange:1,40"));
    EXPECT_TRUE(song->isNoteOn(1, 70)) << "violin marks stay as they were";
    EXPECT_TRUE(song->getTrack(1)->AtEnd());

    sent.clear();
    // Ready clears the note marks as well as rewinding, so the mark set by hand above is gone.
    song->Ready();
    EXPECT_FALSE(song->isNoteOn(1, 70));
    EXPECT_TRUE(song->PlayUpdate(5.0, true, false));
    EXPECT_THAT(sent, ElementsAre("sendControlChange:0,7,100", "sendProgramChange:1,40"))
        << "no notes at all";

    sent.clear();
    song->Ready();
    song->PlayUpdate(1.5, true, true);  // everything up to 1.5 s: the violin's first note still sounds
    // At 1.5 s key 72 has sounded since 1.25 s and its own note-off is not due until 1.75 s. Its
    // mark is what makes StopAllTracks send the closing note-off.
    song->StopAllTracks();
    EXPECT_THAT(sent, ::testing::Contains("sendNoteOn:1,70,100")) << "violin note-ons are louder";
    EXPECT_EQ(sent.back(), "sendNoteOff:1,72,0");
    EXPECT_FALSE(song->isNoteOn(1, 72));
}

TEST_F(MidiPlaybackTest, NoteMarksOutsideTheTableChangeNothing) {
    MIDISong song;
    // The table covers channels 0 to 15 and keys 0 to 127. These pairs lie one step outside each
    // edge and must neither be stored nor read from memory beyond it.
    for (auto [channel, key] : {std::pair{16, 60}, {0, 128}, {-1, 0}, {0, -1}}) {
        song.markNoteOn(channel, key, true);
        EXPECT_FALSE(song.isNoteOn(channel, key));
    }
    song.markNoteOn(15, 127, true);
    EXPECT_TRUE(song.isNoteOn(15, 127));
    song.StopAllTracks();
    EXPECT_THAT(sent, ElementsAre("sendNoteOff:15,127,0"));
}

TEST_F(MidiPlaybackTest, ExtractNotesClosesRetriggeredNotes) {
    // Key 60 at 1.000 s and 1.003 s (960 ticks a second, so ticks 960 and 963 would be 3.125 ms:
    // use division 1000 at 60 BPM for whole milliseconds), note-off at 2.0 s; key 64 is left out.
    Track t;
    t.tempo(0, 1000000)
        .on(1000, 60, 70)
        .on(3, 60, 71)
        .on(0, 64)
        .off(997, 60)
        .off(0, 64)
        .on(0, 62, 90)
        .off(500, 62)
        .end();
    auto song = read(smf::file(0, 1000, {t}));
    Mapper::Map()->AddIndex(60, 2);
    Mapper::Map()->AddIndex(62, 1);
    uint8_t keyMap[128] = {};
    // 255 in the key map excludes a key; the zeros elsewhere let keys 60 and 62 through.
    keyMap[64] = 255;
    std::vector<MIDINoteGame> records;
    int32_t total = -1;
    double length = -1;
    song->SetPlay(0, 0);
    ASSERT_EQ(song->ExtractNotes(records, total, keyMap, length), 3);
    EXPECT_EQ(total, 3);
    EXPECT_DOUBLE_EQ(length, 2.5);
    EXPECT_DOUBLE_EQ(records[0].start, 1.0);
    // The second note-on for key 60 comes 3 ms after the first, with no note-off between them. The
    // first record is closed halfway, at (1.000 + 1.003) / 2, with a made-up note-off of status
    // 0x80 and velocity 0, and the real note-off at 2.0 s goes to the second record.
    EXPECT_DOUBLE_EQ(records[0].end, 1.0015) << "too close: the midpoint";
    EXPECT_EQ(records[0].offVelocity, 0);
    EXPECT_EQ(records[0].offStatus, 0x80);
    EXPECT_DOUBLE_EQ(records[1].start, 1.003);
    EXPECT_DOUBLE_EQ(records[1].end, 2.0);
    EXPECT_EQ(records[1].velocity, 71);
    EXPECT_EQ(records[2].onStatus, 0x90);
    EXPECT_EQ(records[2].key, 62);
    EXPECT_DOUBLE_EQ(records[2].end, 2.5);

    song->SetPlay(5, 0);
    EXPECT_EQ(song->ExtractNotes(records, total, keyMap, length), 0) << "no such track";
}

TEST_F(MidiPlaybackTest, StepByStepReaders) {
    auto song = read(duet());
    song->Play();
    MIDINote on, off;
    float gap = -1.0f;
    bool wrapped = false;
    // Two violin pairs: the second one wraps the list around.
    ASSERT_EQ(song->getViolinCount(), 4);
    ASSERT_TRUE(song->nextVoilinNote(on, off, gap, wrapped));
    EXPECT_EQ(on.data1, 70);
    EXPECT_EQ(off.absTime, 960);
    EXPECT_FALSE(wrapped);
    ASSERT_TRUE(song->nextVoilinNote(on, off, gap, wrapped));
    EXPECT_EQ(on.data1, 72);
    // The gap runs from the previous note-off at tick 960 to the note-on at tick 1200. 240 ticks
    // are half of a 480-tick beat, hence 1.0.
    EXPECT_FLOAT_EQ(gap, 1.0f) << "240 ticks after the first note-off, in half beats";
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(song->getViolinCursor(), 0);

    // nextNote: the non-violin events are sent, the violin pair is handed over.
    song->Play();
    std::vector<MIDIEvent*> others;
    ASSERT_TRUE(song->nextNote(on, off, others));
    EXPECT_THAT(sent, ElementsAre("sendControlChange:0,7,100", "sendNoteOn:0,60,80", "sendNoteOff:0,60,0",
                                  "sendProgramChange:1,40"));
    // Sent notes of other tracks are not collected here, so the two piano notes are missing from
    // the three.
    EXPECT_EQ(others.size(), 3u) << "control change, end of track, program change";
    EXPECT_EQ(on.data1, 70);
    EXPECT_EQ(off.data1, 70);
    EXPECT_TRUE(on.isViolin);
    ASSERT_TRUE(song->nextNote(on, off, others));
    EXPECT_EQ(off.data1, 72);
    EXPECT_FALSE(song->nextNote(on, off, others));

    // Only the chosen track and channel: the piano notes are passed over unsent.
    sent.clear();
    song->Play();
    // The choice of track and channel follows Play and precedes the first nextNote. Control and
    // program changes of both tracks still go out under this option.
    song->SetPlay(1, 1);
    song->PlayOpts(true);
    ASSERT_TRUE(song->nextNote(on, off, others));
    EXPECT_THAT(sent, ElementsAre("sendControlChange:0,7,100", "sendProgramChange:1,40"));
}

TEST_F(MidiPlaybackTest, TrackHelpers) {
    auto song = read(duet());
    int32_t counts[128];
    MIDITrack* violin = song->getTrack(1);
    // The call fills the whole array, so counts may start uninitialised, and a second call does
    // not add to the first. Key 70 has a note-on and a note-off but counts once.
    violin->UsedNotes(1, counts);
    EXPECT_EQ(counts[70], 1);
    EXPECT_EQ(counts[72], 1);
    EXPECT_TRUE(violin->AtEnd());
    violin->UsedNotes(0, counts);
    EXPECT_EQ(counts[70], 0);
    violin->TurnOffAllNotes();
    EXPECT_THAT(sent, ElementsAre("sendControlChange:1,120,0"));
    EXPECT_EQ(violin->RealTime(), MIDITrack::kEndTime);
}

TEST_F(MidiPlaybackTest, MapperCodes) {
    Mapper* map = Mapper::Map();
    EXPECT_EQ(map, Mapper::Map());
    EXPECT_EQ(map->AddIndex(60, 4), 0);
    EXPECT_EQ(map->AddIndex(62), 1);
    EXPECT_EQ(map->NoteIndex(62), 1);
    EXPECT_EQ(map->NoteIndex(61), Mapper::kNone);
    // The first argument is a list position, not a note. Swapping the two codes keeps them unique,
    // which the reverse lookups FindMIDI and CodeMIDI depend on.
    map->MIDICode(0, 62);  // 60 takes 62's code; 62 receives 60's old code
    EXPECT_EQ(map->getMidiCode(60), 62);
    EXPECT_EQ(map->getMidiCode(62), 60);
    EXPECT_EQ(map->FindMIDI(60), 1);
    EXPECT_EQ(map->CodeMIDI(62), 60);
    EXPECT_STREQ(map->MIDIS(0), L"62");
    EXPECT_STREQ(map->NoteCountS(0), L"4");
    EXPECT_STREQ(map->GamepadS(0), L"");
    EXPECT_EQ(map->FindGamepad(1), Mapper::kNone);
    EXPECT_EQ(map->CodeKey(0), 0) << "every key code starts at 0";
    EXPECT_EQ(map->FindKey(0), 0);
    EXPECT_STREQ(map->UseS(0), L"") << "nothing marks a note as used";
    EXPECT_EQ(map->GetUsedInd(0), Mapper::kNone);
    int32_t lo, hi, count;
    bool ordered;
    // With no note marked as used the range stays inverted, low 127 and high 0, so callers have to
    // look at the count before using it.
    map->FindRange(lo, hi, ordered, count);
    EXPECT_EQ(std::tie(lo, hi, ordered, count), std::make_tuple(127, 0, true, 0));
    map->SwapIndices(0, 1);
    EXPECT_EQ(map->getListedNote(0), 62);
    map->SwapIndices(0, 200);  // outside the list: nothing
    EXPECT_EQ(map->getListedNote(0), 62);
    // These 126 calls follow two earlier ones and fill all 128 places. Notes 60 and 62 are passed
    // in again and take a second place each, so the list does not filter duplicates.
    for (int i = 2; i < 128; ++i) map->AddIndex(static_cast<uint8_t>(i));
    EXPECT_EQ(map->AddIndex(1), Mapper::kNone) << "the list holds 128 notes";
    // Empties the list and also puts the codes back, undoing the swap made through MIDICode.
    map->InitMaps();
    EXPECT_EQ(map->getNoteListCount(), 0);
    EXPECT_EQ(map->getMidiCode(60), 60);
}

}  // namespace
