/*
 * Checks how MIDI bytes become tracks, events and times. Inputs are built with smf, damaged where
 * a test needs it, and passed to MIDISong::Parse; the tests then look at the return value, the
 * message boxes and the decoded song. Times come from one tempo map shared by the tracks, so
 * several tests place tempo events on one track and notes on another. The remaining tests cover
 * the byte and text helpers, the decode-then-advance order of a track, and reuse of one song
 * object for several files.
 */
#include <gmock/gmock.h>

#include "MidiTestSupport.h"

namespace {

using smf::Track;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MidiReaderTest = MidiTest;

// Keeps the song next to the result, so a test can inspect what a failed parse leaves behind.
struct Parsed {
    engine::RefPtr<MIDISong> song;
    bool ok = false;
};

Parsed parse(const Bytes& bytes) {
    Parsed p;
    p.song.reset(new MIDISong());
    p.song->release();
    p.ok = p.song->Parse(bytes.data(), bytes.size());
    return p;
}

TEST_F(MidiReaderTest, MalformedFilesEndInTheReadersMessages) {
    // The file is 35 bytes: a 14-byte header with the format at 8, track count at 10 and division
    // at 12, then the chunk name at 14, its length at 18 and 13 bytes of events from 22. The
    // offsets patched below refer to this layout.
    Bytes good = smf::file(1, 480, {Track().on(0, 60).off(480, 60).end()});
    auto withByte = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    Bytes longHeader = good;
    longHeader[7] = 7;
    // An extra byte makes the header really 7 bytes long, so the chunk stands where the length
    // says and the length itself is the sole reason for the refusal.
    longHeader.insert(longHeader.begin() + 14, 0);
    Bytes moreTracks = good;
    moreTracks[11] = 3;  // three announced, one present
    Bytes hugeChunk = good;
    hugeChunk[18] = 0x7F;  // chunk length far past the data
    // The two length bytes 81 00 announce 128 bytes of text, but one byte and then the end of the
    // chunk follow.
    Bytes metaPastEnd = smf::file(0, 480, {Track().raw(0, {0xFF, 0x01, 0x81, 0x00, 'x'})});
    Track cutDelta;
    // 0x81 has its high bit set and so promises another byte. chunk computes its length from the
    // body, so the chunk itself is complete and the fault lies inside it.
    cutDelta.raw(0, {0x90, 60, 64}).body.push_back(0x81);  // a delta time whose last byte is missing
    Bytes cutVarLen = smf::file(0, 480, {cutDelta});
    Bytes noStatus = smf::file(0, 480, {Track().raw(0, {60, 64})});
    Bytes cutNote = smf::file(0, 480, {Track().raw(0, {0x90, 60})});

    const std::string notMidi = "Error: This is not a MIDI file.";
    const std::string notTrack = "Error: This is not a MIDI track.";
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"empty", {}, notMidi},
        {"no header name", withByte(0, 'X'), notMidi},
        {"header length 7", longHeader, notMidi},
        {"header cut", cut(10), notMidi},
        {"format 2", withByte(9, 2), "Error: This is not MIDI specification 0 or 1."},
        {"division 0",
         [&] {
             Bytes b = withByte(12, 0);
             b[13] = 0;
             return b;
         }(),
         notMidi},
        {"SMPTE with 0 ticks per frame",
         [&] {
             // 0xE7 has the top bit set, which marks an SMPTE division; the low byte is the ticks
             // per frame, and 0 would leave no tick rate to divide by.
             Bytes b = withByte(12, 0xE7);
             b[13] = 0;
             return b;
         }(),
         notMidi},
        {"no MTrk", withByte(14, 'X'), notTrack},
        {"chunk header cut", cut(20), notTrack},
        {"chunk body cut", cut(good.size() - 1), notTrack},
        {"chunk length past the data", hugeChunk, notTrack},
        {"fewer tracks than announced", moreTracks, notTrack},
        {"meta length past the chunk", metaPastEnd, notTrack},
        {"variable length cut off", cutVarLen, notTrack},
        {"running status without a status", noStatus, notTrack},
        {"note cut off", cutNote, notTrack},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up across parses, so they are cleared for the exact match below to hold.
        engine::MessageBox::clear();
        Bytes before = c.bytes;
        Parsed p = parse(c.bytes);
        EXPECT_FALSE(p.ok);
        EXPECT_FALSE(p.song->getIsValid());
        EXPECT_THAT(messages(), ElementsAre(c.message)) << "one message, even for later tracks";
        EXPECT_EQ(c.bytes, before) << "the caller's bytes are left alone";
    }
    // The undamaged bytes parse, which ties each failure above to the change made for it.
    EXPECT_TRUE(parse(good).ok);
}

TEST_F(MidiReaderTest, ABadChunkLeavesTheTracksBeforeItWithoutEventsOrTempo) {
    Track conductor;
    conductor.tempo(0, 600000).tempo(480, 400000).end();
    Track violin;
    violin.program(0, 40).on(0, 60).off(480, 60).end();
    Bytes bytes = smf::file(1, 480, {conductor, violin, Track().raw(0, {0x90, 60})});
    Parsed p = parse(bytes);
    EXPECT_FALSE(p.ok);
    ASSERT_EQ(p.song->getTracks().size(), 2u) << "the tracks before the bad chunk are kept";
    // Counts taken while the chunks are read survive, but the events, the tempo map and the violin
    // list are filled only when the whole file is accepted. A caller therefore has to check the
    // result of Parse and cannot go by the counts.
    EXPECT_EQ(p.song->getTempoCount(), 2);
    EXPECT_TRUE(p.song->getTempoMap().empty());
    EXPECT_EQ(p.song->getTrack(1)->getNoteCount(), 2);
    EXPECT_EQ(p.song->getTrack(1)->getEventCount(), 0u);
    EXPECT_TRUE(p.song->getViolinNotes().empty());
    EXPECT_EQ(p.song->getViolinTrack(), -1);
    // 480 ticks at division 480 take 0.5 s at 120 BPM; with the file's first tempo of 600000 they
    // would take 0.6 s.
    EXPECT_DOUBLE_EQ(p.song->CalcRealTime(480), 0.5) << "the reset tempo";
}

TEST_F(MidiReaderTest, ReadsEventsWithRunningStatusAndTheirTimes) {
    Track t;
    t.raw(0, {0x90, 0x3C, 0x40})
        .raw(0, {0x3E, 0x40})          // running status: a second note-on
        .raw(240, {0x90, 0x3C, 0x00})  // velocity 0: a note-off
        .raw(0, {0xB3, 7, 100})
        .raw(0, {0xC3, 41})
        .raw(0, {0xD3, 90})
        .raw(0, {0xE3, 0, 64})
        .raw(0, {0xA3, 60, 10})
        .raw(0, {0xF0, 0x02, 0x7E, 0xF7})
        .raw(0, {0xF3, 0x01, 0x05})  // other system status: skipped
        .meta(0, 3, "Melody")
        .meta(0, 4, "Piano")
        .on(240, 64, 50, 3)
        .end();
    Bytes bytes = smf::file(0, 480, {t});
    Bytes before = bytes;
    Parsed p = parse(bytes);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(bytes, before);
    MIDITrack* track = p.song->getTrack(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getTrackName(), L"Melody");
    EXPECT_EQ(track->getInstrumentName(), L"Piano");
    EXPECT_EQ(track->getNoteCount(), 4);
    EXPECT_EQ(track->getOtherCount(), 9);  // 5 channel messages, 1 system exclusive, 3 meta
    ASSERT_EQ(track->getEventCount(), 13u);
    EXPECT_EQ(track->getCursor(), 13) << "the cursor stands at the end after reading";
    EXPECT_TRUE(track->isChannelUsed(0));
    EXPECT_TRUE(track->isChannelUsed(3));
    EXPECT_FALSE(track->isChannelUsed(1));
    // Searches upwards from the channel after the given one, with -1 when no further channel is
    // used.
    EXPECT_EQ(track->NextChannel(0), 3);
    EXPECT_EQ(track->NextChannel(3), -1);

    auto notes = notesOf(track);
    ASSERT_EQ(notes.size(), 4u);
    // For channel events the type is the upper half of the status byte, 9 for 0x90, whereas system
    // events below keep the whole byte.
    EXPECT_EQ(notes[0]->type, 9);
    EXPECT_EQ(notes[1]->type, 9);
    EXPECT_EQ(notes[1]->data1, 0x3E);
    EXPECT_EQ(notes[2]->type, 8);
    EXPECT_EQ(notes[2]->absTime, 240);
    EXPECT_DOUBLE_EQ(notes[2]->time, 0.25);
    // beats counts half beats: 240 ticks at division 480 are half a quarter note and give 1.0.
    EXPECT_FLOAT_EQ(notes[2]->beats, 1.0f);
    EXPECT_EQ(notes[3]->channel, 3);
    EXPECT_EQ(notes[3]->program, 41) << "the program in force on the track";
    EXPECT_DOUBLE_EQ(notes[3]->time, 0.5);
    EXPECT_EQ(notes[3]->deltaTime, 240);

    auto* system = dynamic_cast<MIDISystem*>(track->getEvent(8));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->type, 0xF0);
    // The two bytes are 7E and the closing F7, so the terminator is part of the data.
    ASSERT_EQ(system->length, 2u);
    EXPECT_EQ(system->data[0], 0x7E);
    auto* name = dynamic_cast<MIDIMeta*>(track->getEvent(9));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->type, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name->data), name->length), "Melody");
    EXPECT_EQ(name->Channel(), 255);
    EXPECT_DOUBLE_EQ(track->getLastTime(), 0.5);
}

TEST_F(MidiReaderTest, LongMetaEventsAndNamesAreBoundedByTheirLength) {
    std::string text(200, 'a');
    std::string longName(300, 'n');
    Parsed p = parse(smf::file(0, 96, {Track().meta(0, 1, text).meta(0, 3, longName).on(0, 60).end()}));
    ASSERT_TRUE(p.ok);
    MIDITrack* track = p.song->getTrack(0);
    auto* meta = dynamic_cast<MIDIMeta*>(track->getEvent(0));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->length, 200u);
    // data points into the track's own chunk bytes rather than at a copy, so it is valid no longer
    // than the track's chunk data.
    EXPECT_EQ(meta->data - track->getChunkData().data(), 5) << "delta, FF, type, two length bytes";
    EXPECT_EQ(notesOf(track).size(), 1u) << "the next event is found after the 200 bytes";
    // The stored name stops at 255 characters, while the meta event itself keeps its full length
    // of 300.
    EXPECT_EQ(track->getTrackName().size(), 255u);
    EXPECT_EQ(p.song->getMaxMetaLength(), 300);
    p.song->Play();
    // The buffer is sized when playing starts, from the longest meta event plus 16 bytes.
    EXPECT_EQ(p.song->getMessageBufferSize(), 316u);
}

TEST_F(MidiReaderTest, OneTempoMapTimesEveryTrack) {
    // 120 BPM, then 60 BPM from tick 960; the later track's tempo wins at a shared tick.
    Track conductor;
    conductor.tempo(0, 500000).tempo(960, 1000000).end();
    Track melody;
    melody.on(960, 60).off(480, 60).on(480, 62).end();
    Track late;
    late.tempo(1920, 250000).on(0, 70).off(480, 70).end();
    Parsed p = parse(smf::file(1, 480, {conductor, melody, late}));
    ASSERT_TRUE(p.ok);
    MIDISong& song = *p.song;
    ASSERT_EQ(song.getTempoCount(), 3);
    ASSERT_EQ(song.getTempoMap().size(), 3u);
    EXPECT_EQ(song.getTempoMap()[1].bpm, 60);
    EXPECT_DOUBLE_EQ(song.getTempoMap()[1].seconds, 1.0) << "tick 960 at 120 BPM, division 480";
    // Each entry builds on the one before: 1.0 s at tick 960, then 960 more ticks at one second
    // per 480 add 2.0 s.
    EXPECT_DOUBLE_EQ(song.getTempoMap()[2].seconds, 3.0);
    EXPECT_EQ(song.getTrack(0)->getEventCount(), 1u) << "tempo events make no event";
    auto melodyNotes = notesOf(song.getTrack(1));
    EXPECT_DOUBLE_EQ(melodyNotes[0]->time, 1.0);
    EXPECT_DOUBLE_EQ(melodyNotes[1]->time, 2.0);
    EXPECT_DOUBLE_EQ(melodyNotes[2]->time, 3.0);
    auto lateNotes = notesOf(song.getTrack(2));
    // The note-off is at tick 2400, 480 ticks into the last tempo of 0.25 s per quarter: 3.0 +
    // 0.25.
    EXPECT_DOUBLE_EQ(lateNotes[1]->time, 3.25) << "240 BPM from tick 1920";
    // One quarter note at the first tempo in the map, not at the latest one, which is what
    // getTempo returns.
    EXPECT_DOUBLE_EQ(song.getFirstBeatTime(), 0.5);
    EXPECT_DOUBLE_EQ(song.CalcRealTime(1920 + 480), 3.25);
    EXPECT_EQ(song.getTempo(), 240);

    // Same tick, track order: the last entry read applies.
    Parsed same = parse(
        smf::file(1, 480, {Track().tempo(0, 500000).end(), Track().tempo(0, 1000000).on(480, 60).end()}));
    ASSERT_TRUE(same.ok);
    // The note is one quarter in, so it lies at 1.0 s under the second track's tempo; the first
    // track's would put it at 0.5 s.
    EXPECT_DOUBLE_EQ(notesOf(same.song->getTrack(1))[0]->time, 1.0);
}

TEST_F(MidiReaderTest, TimesWithoutTempoWithTempoZeroAndInSmpte) {
    struct Case {
        const char* what;
        Bytes bytes;
        double noteTime;  // of the note at tick 960
    } cases[] = {
        {"no tempo event: 120 BPM", smf::file(0, 480, {Track().on(960, 60).end()}), 1.0},
        {"tempo 0 ignored", smf::file(0, 480, {Track().tempo(0, 0).on(960, 60).end()}), 1.0},
        {"first tempo later than the start",
         smf::file(0, 480, {Track().tempo(480, 1000000).on(480, 60).end()}), 1.5},
        {"SMPTE 25 fps, 40 ticks a frame",
         smf::file(0, 0xE728, {Track().tempo(0, 1000000).on(960, 60).end()}), 0.96},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed p = parse(c.bytes);
        ASSERT_TRUE(p.ok);
        auto notes = notesOf(p.song->getTrack(0));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NEAR(notes[0]->time, c.noteTime, 1e-12);
        // A stored tempo of 0 would break the time calculation, so such an entry must not reach
        // the map.
        for (auto& entry : p.song->getTempoMap()) EXPECT_GT(entry.bpm, 0);
    }
    EXPECT_TRUE(loggedContains("tempo of 0"));
}

TEST_F(MidiReaderTest, ViolinNotesAndTheViolinTrack) {
    // Track 1 plays under violin, then turns to piano: its violin notes stay listed, but the
    // track is not the violin track. Track 2 ends on a cello (42).
    Track first;
    // The program in force at each note decides whether it is listed; the program the track ends
    // on decides whether the track is chosen.
    first.program(0, 40).on(0, 60).raw(240, {0x90, 60, 0}).program(0, 0).on(0, 62).off(240, 62).end();
    Track second;
    second.program(0, 42).on(0, 50).off(240, 50).on(0, 52).off(240, 52).end();
    Track third;
    third.program(0, 55).on(0, 70).off(240, 70).end();
    Parsed p = parse(smf::file(1, 480, {Track().end(), first, second, third}));
    ASSERT_TRUE(p.ok);
    MIDISong& song = *p.song;
    EXPECT_EQ(song.getViolinTrack(), 2);
    auto& violins = song.getViolinNotes();
    ASSERT_EQ(violins.size(), 6u) << "two from track 1, four from track 2, none after the choice";
    EXPECT_EQ(violins[0]->data1, 60);
    EXPECT_EQ(violins[1]->type, 8) << "velocity 0 counts as a note-off";
    EXPECT_TRUE(violins[0]->isViolin);
    EXPECT_FALSE(notesOf(song.getTrack(1))[2]->isViolin) << "played under piano";
    EXPECT_FALSE(notesOf(song.getTrack(3))[0]->isViolin) << "the violin track was chosen before";
    // The six listed events are note-ons and note-offs, two to a pair.
    EXPECT_EQ(song.getViolinPairCount(), 3);
}

TEST_F(MidiReaderTest, ByteHelpers) {
    uint8_t buffer[] = {0x12, 0x34, 0x56, 0x78};
    // Reverses four bytes in place and hands back the same pointer. The short version below swaps
    // just the first two of them.
    EXPECT_EQ(ChangeEndianLong(buffer), buffer);
    EXPECT_THAT(buffer, ElementsAre(0x78, 0x56, 0x34, 0x12));
    ChangeEndianShort(buffer);
    EXPECT_THAT(buffer, ElementsAre(0x56, 0x78, 0x34, 0x12));

    struct Case {
        uint32_t value;
        Bytes encoded;
    } cases[] = {{0, {0x00}},
                 {0x7F, {0x7F}},
                 {0x80, {0x81, 0x00}},
                 {0x2000, {0xC0, 0x00}},
                 {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
                 {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (auto& c : cases) {
        uint8_t out[8] = {};
        uint8_t* p = out;
        // The pointer is passed by reference and ends one past the last byte written, which is how
        // the encoded length is measured. Decoding moves its pointer in the same way.
        EncodeVarLen(p, c.value);
        EXPECT_EQ(Bytes(out, p), c.encoded) << c.value;
        const unsigned char* q = c.encoded.data();
        EXPECT_EQ(DecodeVarLen(q, c.encoded.data() + c.encoded.size()), static_cast<int32_t>(c.value));
        EXPECT_EQ(q, c.encoded.data() + c.encoded.size());
    }
    Bytes fiveBytes{0x81, 0x81, 0x81, 0x81, 0x01};
    const unsigned char* q = fiveBytes.data();
    // Four bytes are the most a variable length may take. On failure the result is -1 and the
    // pointer stays where it was, so a caller cannot run past the end.
    EXPECT_EQ(DecodeVarLen(q, q + fiveBytes.size()), -1);
    EXPECT_EQ(DecodeVarLen(q, q + 2), -1) << "cut off by the end";
    EXPECT_EQ(q, fiveBytes.data());

    // Each byte becomes the character of the same number, so E9 turns into U+00E9.
    EXPECT_STREQ(MakeTCHAR("abc\xE9"), L"abc\u00E9");
    std::string huge(2000, 'x');
    EXPECT_EQ(std::wcslen(MakeTCHAR(huge.c_str())), 1023u);
    wchar_t small[4];
    // The size includes the terminator: room for 4 leaves 3 characters, and the return value
    // counts those 3.
    EXPECT_EQ(COPYTCHAR(small, 4, L"abcdef"), 3);
    EXPECT_STREQ(small, L"abc");
}

TEST_F(MidiReaderTest, NextEventWithoutADecodedEventIsReported) {
    Parsed p = parse(smf::file(0, 480, {Track().on(0, 60).end()}));
    MIDITrack* track = p.song->getTrack(0);
    // After parsing, the cursor stands at the end of the track, so it is rewound first. Each step
    // then needs DecodeEvent before NextEvent, and without it NextEvent reports an error and
    // returns false.
    track->ResetTrack();
    EXPECT_FALSE(track->NextEvent());
    EXPECT_THAT(messages(), ElementsAre("Error: Current parsing position has not been decoded"));
    EXPECT_GE(track->DecodeEvent(), 0);
    EXPECT_TRUE(track->NextEvent());
}

TEST_F(MidiReaderTest, ParsingAgainReplacesTheSong) {
    MIDISong song;
    Bytes a = smf::file(1, 480, {Track().tempo(0, 600000).end(), Track().on(0, 60).end()});
    ASSERT_TRUE(song.Parse(a.data(), a.size()));
    // Tracks and tempo entries are replaced, not appended: after the second run there are still
    // two tracks and one tempo entry.
    ASSERT_TRUE(song.Parse(a.data(), a.size())) << "the buffer is not changed, so it reads again";
    EXPECT_EQ(song.getTracks().size(), 2u);
    EXPECT_EQ(song.getTempoMap().size(), 1u);
    EXPECT_EQ(song.getTempoMap()[0].bpm, 100);
    Bytes b = smf::file(0, 96, {Track().end()});
    ASSERT_TRUE(song.Parse(b.data(), b.size()));
    EXPECT_EQ(song.getTracks().size(), 1u);
    // The new file has no tempo event, so an empty map shows that the 100 BPM entry of the
    // previous file is gone.
    EXPECT_TRUE(song.getTempoMap().empty());
    EXPECT_EQ(song.getDivision(), 96);
}

}  // namespace
