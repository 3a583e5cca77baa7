#pragma once

#include <cstdint>
#include <string>

#include "CSingleton.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

// A note waiting for the note-off the driver sends by itself.
class MidiPlayerNote : public engine::Ref {
public:
    // Not autoreleased: the caller owns the one reference.
    static MidiPlayerNote* create(int32_t channel, int32_t noteNum, int32_t vol);

    virtual int32_t getChannel() const { return channel_; }
    virtual void setChannel(int32_t value) { channel_ = value; }
    virtual int32_t getNoteNum() const { return noteNum_; }
    virtual void setNoteNum(int32_t value) { noteNum_ = value; }
    virtual int32_t getVol() const { return vol_; }
    virtual void setVol(int32_t value) { vol_ = value; }
    virtual float getLeftTime() const { return leftTime_; }
    virtual void setLeftTime(float value) { leftTime_ = value; }

private:
    int32_t channel_ = 0;
    int32_t noteNum_ = 0;
    int32_t vol_ = 0;
    float leftTime_ = 2.0f;
};

// MIDI output to the Java side's synthesiser. Notes the game plays through playOneNote get their
// note-off about two seconds later, counted down on a 0.1 s tick.
class MIDIDriver : public CSingleton<MIDIDriver>, public engine::Ref {
public:
    static constexpr const char* kClassPath = "org/appshell/cpp/MidiDriveLibrary";
    static constexpr float kNoteOffDelay = 2.0f;
    static constexpr float kNoteOffInterval = 0.1f;

    // Created on first use; the test fixture's reset drops it.
    static MIDIDriver* getInstance();

    MIDIDriver();
    ~MIDIDriver() override;

    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note, int velocity);
    void sendPolyphonicKeyPressure(int channel, int note, int pressure);
    void sendControlChange(int channel, int controller, int value);
    void sendPitchBend(int channel, int data1, int data2);
    void sendProgramChange(int channel, int program);
    void sendChannelPressure(int channel, int pressure);
    // A raw message; a negative count sends nothing.
    void sendMIDIEvent(const char* bytes, int count);
    void playMidiFile(const char* path);
    void stopPlayingMidiFile();

    // Note-on now, note-off about two seconds later.
    void playOneNote(int channel, int note, int velocity);
    // Starts the note-off tick (once, at start-up; again only updates it).
    void startNoteOffUpdate();
    void onNoteOffUpdate(float dt);

    const engine::Vector<MidiPlayerNote*>& getPendingNotes() const { return pendingNotes_; }

private:
    std::string midiClassPath_;
    engine::Vector<MidiPlayerNote*> pendingNotes_;
};
