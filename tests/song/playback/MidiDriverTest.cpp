/*
 * Checks the lowest playback layer, from event objects and the driver down to the Java methods
 * they call. Sounds are recorded by the shared fixture, and simulated time moves only through
 * run(), so delayed note-offs can be measured exactly. The remaining tests send events directly
 * and compare method and arguments, or look at what events report and copy.
 */
#include <gmock/gmock.h>

#include "PlaybackTestSupport.h"
#include "song/MIDIDriver.h"
#include "song/MIDIEvent.h"

namespace {

using ::testing::ElementsAre;
using MidiDriverTest = PlaybackTest;

// The first note starts at 0.05 s and the second at 1.05 s. No note-off may have come by 1.95 s,
// one must have by 2.25 s and both by 3.45 s. Using the same key twice shows that a repeated note
// gets an entry of its own and doesn't extend or replace the first.
TEST_F(MidiDriverTest, EachNoteGetsItsOwnNoteOffAboutTwoSecondsLater) {
    MIDIDriver* driver = MIDIDriver::getInstance();
    driver->startNoteOffUpdate();
    run(0.05f);
    driver->playOneNote(0, 60, 80);
    run(1.0f);
    driver->playOneNote(0, 60, 80);  // the same key again, within the two seconds
    EXPECT_THAT(heard("sendNoteOn"), ElementsAre("0,60,80", "0,60,80"));
    run(0.9f);
    EXPECT_TRUE(heard("sendNoteOff").empty()) << "no note-off before two seconds";
    run(0.3f);
    ASSERT_THAT(heard("sendNoteOff"), ElementsAre("0,60,80"));
    run(1.2f);
    ASSERT_THAT(heard("sendNoteOff"), ElementsAre("0,60,80", "0,60,80"));
    auto ons = soundsOf("sendNoteOn");
    auto offs = soundsOf("sendNoteOff");
    for (size_t i = 0; i < 2; ++i) {
        double held = offs[i].at - ons[i].at;
        // The countdown moves in steps of 0.1 s, and a step can only happen on a frame, which adds
        // up to 1/60 s.
        EXPECT_NEAR(held, 2.0, 0.1 + 1.0 / 60);  // within one tick
    }
    EXPECT_EQ(driver->getPendingNotes().size(), 0u);
    run(3.0f);
    EXPECT_EQ(offs.size(), soundsOf("sendNoteOff").size()) << "nothing pending, nothing sent";
}

TEST_F(MidiDriverTest, PendingNotesAreCountedDownWithoutASynthesiser) {
    // Resetting the bridge drops the registered methods, so the note-off has no receiver. The list
    // must still empty, or notes would pile up.
    engine::JavaBridge::getInstance().reset();
    MIDIDriver* driver = MIDIDriver::getInstance();
    driver->startNoteOffUpdate();
    driver->playOneNote(3, 70, 90);
    EXPECT_EQ(driver->getPendingNotes().size(), 1u);
    run(2.3f);
    EXPECT_EQ(driver->getPendingNotes().size(), 0u);
}

TEST_F(MidiDriverTest, ViolinNotesAreLouder) {
    // The values fit a rise of ten with a ceiling of 127: 100 becomes 110 and 117 just reaches the
    // limit. The 255 case shows that the sum isn't wrapped to a byte before it is limited, as 265
    // would turn into 9.
    struct Case {
        int velocity;
        bool violin;
        const char* sent;
    } cases[] = {{100, true, "2,64,110"}, {117, true, "2,64,127"}, {118, true, "2,64,127"},
                 {127, true, "2,64,127"}, {255, true, "2,64,127"}, {100, false, "2,64,100"}};
    for (const auto& c : cases) {
        sounds_.clear();
        MIDINote on(MIDINote::kNoteOn, 2, 64, static_cast<uint8_t>(c.velocity));
        on.isViolin = c.violin;
        on.SendMSG(nullptr);
        EXPECT_THAT(heard("sendNoteOn"), ElementsAre(c.sent)) << c.velocity;
    }
}

TEST_F(MidiDriverTest, EachEventTypeReachesItsJavaMethod) {
    // The event is held through its base class, so SendMSG is chosen by the object's real type.
    // The type number then picks the Java method within that class.
    struct Case {
        std::unique_ptr<MIDIEvent> event;
        const char* method;  // null: nothing is sent
        const char* args;
    };
    // Filled by push_back because a unique_ptr can't be copied out of an initialiser list.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<MIDINote>(8, 1, 60, 70), "sendNoteOff", "1,60,70"});
    cases.push_back({std::make_unique<MIDINote>(9, 1, 60, 70), "sendNoteOn", "1,60,70"});
    // Type 10 belongs to the two-value channel events. A note carrying it matches none of its own
    // types and stays silent.
    cases.push_back({std::make_unique<MIDINote>(10, 1, 60, 70), nullptr, ""});
    cases.push_back({std::make_unique<MIDIChanSingle>(12, 0, 27), "sendProgramChange", "0,27"});
    // The value 200 lies above the seven-bit MIDI range and is passed on unchanged.
    cases.push_back({std::make_unique<MIDIChanSingle>(13, 15, 200), "sendChannelPressure", "15,200"});
    cases.push_back({std::make_unique<MIDIChanSingle>(11, 0, 1), nullptr, ""});
    cases.push_back({std::make_unique<MIDIChanDouble>(10, 4, 61, 5), "sendPolyphonicKeyPressure", "4,61,5"});
    cases.push_back({std::make_unique<MIDIChanDouble>(11, 4, 7, 100), "sendControlChange", "4,7,100"});
    cases.push_back({std::make_unique<MIDIChanDouble>(14, 4, 0, 64), "sendPitchBend", "4,0,64"});
    cases.push_back({std::make_unique<MIDIChanDouble>(12, 4, 0, 64), nullptr, ""});
    cases.push_back({std::make_unique<MIDISystem>(0xF0, 0), nullptr, ""});
    cases.push_back({std::make_unique<MIDIMeta>(0x51, 0), nullptr, ""});
    for (auto& c : cases) {
        sounds_.clear();
        c.event->SendMSG(nullptr);
        if (!c.method) {
            EXPECT_TRUE(sounds_.empty()) << int(c.event->type);
            continue;
        }
        // Exactly one call in total, which also rules out a second one to some other method.
        ASSERT_EQ(sounds_.size(), 1u) << c.method;
        EXPECT_THAT(heard(c.method), ElementsAre(c.args));
    }
}

TEST_F(MidiDriverTest, ChannelsAndNoteEvents) {
    MIDINote note(9, 5, 60, 1);
    MIDIChanSingle single(12, 6, 1);
    MIDIChanDouble twice(11, 7, 1, 2);
    MIDIMeta meta(0x2F, 3);
    MIDISystem system(0xF7, 3);
    EXPECT_EQ(note.Channel(), 5);
    EXPECT_EQ(single.Channel(), 6);
    EXPECT_EQ(twice.Channel(), 7);
    // Meta and system events have no channel and answer 255, outside the real range of 0 to 15.
    EXPECT_EQ(meta.Channel(), 255);
    EXPECT_EQ(system.Channel(), 255);
    EXPECT_TRUE(note.IsNoteEv());
    EXPECT_FALSE(single.IsNoteEv() || twice.IsNoteEv() || meta.IsNoteEv() || system.IsNoteEv());

    // The clone keeps timing and key but not the violin mark, which has to be set again on a copy.
    // The tick value of 2 to the power 40 would be lost if it passed through 32 bits.
    note.isViolin = true;
    note.beats = 1.5f;
    note.absTime = 1LL << 40;
    auto copy = note.clone();
    EXPECT_FALSE(copy->isViolin);
    EXPECT_EQ(copy->absTime, 1LL << 40);
    EXPECT_EQ(copy->beats, 1.5f);
    EXPECT_EQ(copy->data1, 60);
}

TEST_F(MidiDriverTest, RawMessagesAndFiles) {
    std::vector<std::vector<uint8_t>> raw;
    auto& bridge = engine::JavaBridge::getInstance();
    bridge.registerStaticMethod(kSynth, "sendMIDIEvent", "([B)V",
                                [&](const std::vector<engine::JavaValue>& a) {
                                    raw.push_back(std::get<std::vector<uint8_t>>(a[0]));
                                    return engine::JavaValue();
                                });
    // The cast is needed because 0x90 doesn't fit a signed char. The receiver must still see it as
    // the unsigned byte 0x90.
    const char bytes[] = {char(0x90), 60, 100};
    MIDIDriver::getInstance()->sendMIDIEvent(bytes, 3);
    // A negative length and a null buffer are both dropped before the bridge, so only the first
    // call is recorded.
    MIDIDriver::getInstance()->sendMIDIEvent(bytes, -1);
    MIDIDriver::getInstance()->sendMIDIEvent(nullptr, 2);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0], (std::vector<uint8_t>{0x90, 60, 100}));
}

}  // namespace
