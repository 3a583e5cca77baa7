/*
 * Forwards MIDI messages as calls on one Java class, giving the method name and its JNI signature
 * each time. playOneNote sends its note-on through MIDINote, which comes back to sendNoteOn here,
 * and queues the note in pendingNotes_. The tick started by startNoteOffUpdate counts the queued
 * notes down and sends their note-offs, so without it those notes are never released. The plain
 * send methods leave the queue alone: whoever calls sendNoteOn has to send the note-off too.
 */
#include "song/MIDIDriver.h"

#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/jni/JavaCall.h"
#include "song/MIDIEvent.h"

namespace {

constexpr const char* kNoteOffKey = "MIDIDriver::onNoteOffUpdate";
// These JNI signatures must match the Java methods' parameters: three ints in, nothing returned.
constexpr const char* kThreeInts = "(III)V";
constexpr const char* kTwoInts = "(II)V";

}  // namespace

MidiPlayerNote* MidiPlayerNote::create(int32_t channel, int32_t noteNum, int32_t vol) {
    auto* note = new MidiPlayerNote();
    note->channel_ = channel;
    note->noteNum_ = noteNum;
    note->vol_ = vol;
    return note;
}

MIDIDriver* MIDIDriver::getInstance() {
    return CSingleton<MIDIDriver>::getInstance();
}

MIDIDriver::MIDIDriver() : midiClassPath_(kClassPath) {
    pendingNotes_.reserve(100);
}

MIDIDriver::~MIDIDriver() {
    // The scheduled callback holds a plain this, so it has to be removed before the object goes.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // Destroying an instance other than the registered one leaves the singleton pointer as it is.
    if (m_this == this) m_this = nullptr;
}

void MIDIDriver::sendNoteOn(int channel, int note, int velocity) {
    javacall::callVoid(midiClassPath_, "sendNoteOn", kThreeInts, {channel, note, velocity});
}

void MIDIDriver::sendNoteOff(int channel, int note, int velocity) {
    javacall::callVoid(midiClassPath_, "sendNoteOff", kThreeInts, {channel, note, velocity});
}

void MIDIDriver::sendPolyphonicKeyPressure(int channel, int note, int pressure) {
    javacall::callVoid(midiClassPath_, "sendPolyphonicKeyPressure", kThreeInts, {channel, note, pressure});
}

void MIDIDriver::sendControlChange(int channel, int controller, int value) {
    javacall::callVoid(midiClassPath_, "sendControlChange", kThreeInts, {channel, controller, value});
}

void MIDIDriver::sendPitchBend(int channel, int data1, int data2) {
    javacall::callVoid(midiClassPath_, "sendPitchBend", kThreeInts, {channel, data1, data2});
}

void MIDIDriver::sendProgramChange(int channel, int program) {
    javacall::callVoid(midiClassPath_, "sendProgramChange", kTwoInts, {channel, program});
}

void MIDIDriver::sendChannelPressure(int channel, int pressure) {
    javacall::callVoid(midiClassPath_, "sendChannelPressure", kTwoInts, {channel, pressure});
}

void MIDIDriver::sendMIDIEvent(const char* bytes, int count) {
    // A count of 0 passes this test, even with a null pointer, and sends an empty array.
    if (count < 0 || (count > 0 && !bytes)) return;
    std::vector<uint8_t> copy(bytes, bytes + count);
    javacall::callVoid(midiClassPath_, "sendMIDIEvent", "([B)V", {std::move(copy)});
}

void MIDIDriver::playMidiFile(const char* path) {
    javacall::callVoid(midiClassPath_, "playMidiFile", javacall::sig::kVoidString,
                       {std::string(path ? path : "")});
}

void MIDIDriver::stopPlayingMidiFile() {
    javacall::callVoid(midiClassPath_, "stopPlayingMidiFile", "()V");
}

void MIDIDriver::playOneNote(int channel, int note, int velocity) {
    auto* pending = MidiPlayerNote::create(channel, note, velocity);
    pendingNotes_.pushBack(pending);
    // The vector keeps its own reference, so the one from create is given up here and the later
    // erase drops the last.
    pending->release();
    MIDINote on(MIDINote::kNoteOn, static_cast<uint8_t>(channel), static_cast<uint8_t>(note),
                static_cast<uint8_t>(velocity));
    on.SendMSG(nullptr);
}

void MIDIDriver::startNoteOffUpdate() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onNoteOffUpdate(dt); }, this,
                                                              kNoteOffInterval, false, kNoteOffKey);
}

void MIDIDriver::onNoteOffUpdate(float dt) {
    // Backwards, so removing an entry keeps the indices still to visit.
    for (size_t i = pendingNotes_.size(); i-- > 0;) {
        MidiPlayerNote* pending = pendingNotes_.at(i);
        float left = pending->getLeftTime() - dt;
        pending->setLeftTime(left);
        // Only a value below zero counts as expired. Starting from 2.0 with ticks of 0.1, that is
        // about the 20th or 21st tick, depending on float rounding.
        if (left < 0.0f) {
            MIDINote off(MIDINote::kNoteOff, static_cast<uint8_t>(pending->getChannel()),
                         static_cast<uint8_t>(pending->getNoteNum()),
                         static_cast<uint8_t>(pending->getVol()));
            off.SendMSG(nullptr);
            // Erased last, because the note-off above is still built from this entry's values.
            pendingNotes_.erase(i);
        }
    }
}
