#pragma once

#include <cstdint>
#include <memory>

// One MIDI message; `time` is in seconds for the events read from a file. Events built by the game
// are sent once and dropped.
class MIDIEvent {
public:
    MIDIEvent() = default;
    MIDIEvent(uint8_t type, uint8_t channel, double time = 0.0) : time(time), type(type), channel(channel) {}
    virtual ~MIDIEvent() = default;

    // Hands the message to the MIDI output; the buffer is not used.
    virtual void SendMSG(unsigned char* buffer) = 0;
    virtual void Trace() = 0;
    // 255 for events that belong to no channel.
    virtual uint8_t Channel() const { return 255; }
    virtual bool IsNoteEv() const { return false; }

    double time = 0.0;
    // Channel messages: the status byte's high nibble (8 note off ... 14 pitch bend); system
    // exclusive: the status byte (0xF0, 0xF7); meta events: the meta type.
    uint8_t type = 0;
    uint8_t channel = 0;
};

// Note off (8) or note on (9).
class MIDINote : public MIDIEvent {
public:
    static constexpr uint8_t kNoteOff = 8;
    static constexpr uint8_t kNoteOn = 9;

    MIDINote() = default;
    MIDINote(uint8_t type, uint8_t channel, uint8_t key, uint8_t velocity)
        : MIDIEvent(type, channel), data1(key), data2(velocity) {}

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    uint8_t Channel() const override { return channel; }
    bool IsNoteEv() const override { return true; }

    // Every field copied but the violin flag.
    std::unique_ptr<MIDINote> clone() const;

    uint8_t data1 = 0;    // key
    uint8_t data2 = 0;    // velocity
    uint8_t program = 0;  // program in force on the note's track when it was read
    int32_t deltaTime = 0;
    int64_t absTime = 0;
    float beats = 0.0f;     // deltaTime x 2 / ticks per quarter note
    bool isViolin = false;  // louder note-ons
};

// Program change (12) or channel pressure (13).
class MIDIChanSingle : public MIDIEvent {
public:
    static constexpr uint8_t kProgramChange = 12;
    static constexpr uint8_t kChannelPressure = 13;

    MIDIChanSingle() = default;
    MIDIChanSingle(uint8_t type, uint8_t channel, uint8_t data1) : MIDIEvent(type, channel), data1(data1) {}

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    uint8_t Channel() const override { return channel; }

    uint8_t data1 = 0;
};

// Polyphonic key pressure (10), control change (11) or pitch bend (14).
class MIDIChanDouble : public MIDIEvent {
public:
    static constexpr uint8_t kKeyPressure = 10;
    static constexpr uint8_t kControlChange = 11;
    static constexpr uint8_t kPitchBend = 14;

    MIDIChanDouble() = default;
    MIDIChanDouble(uint8_t type, uint8_t channel, uint8_t data1, uint8_t data2)
        : MIDIEvent(type, channel), data1(data1), data2(data2) {}

    void SendMSG(unsigned char* buffer) override;
    void Trace() override {}
    uint8_t Channel() const override { return channel; }

    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

// System exclusive (0xF0, 0xF7); never sent. `data` points into the reader's track buffer.
class MIDISystem : public MIDIEvent {
public:
    using MIDIEvent::MIDIEvent;
    void SendMSG(unsigned char*) override {}
    void Trace() override {}

    uint32_t length = 0;
    const unsigned char* data = nullptr;
};

// Meta event, typed by its meta type; never sent. `data` points into the reader's track buffer.
class MIDIMeta : public MIDIEvent {
public:
    using MIDIEvent::MIDIEvent;
    void SendMSG(unsigned char*) override {}
    void Trace() override {}

    uint32_t length = 0;
    const unsigned char* data = nullptr;
};

// Unused placeholder of a channel's state.
class MIDIChannel {
public:
    void Parse(void*) {}
};
