/*
 * Routes each channel message by its type to the matching send method of the MIDIDriver singleton,
 * and drops a type its class does not handle.
 */
#include "song/MIDIEvent.h"

#include "song/MIDIDriver.h"

void MIDINote::SendMSG(unsigned char*) {
    MIDIDriver* driver = MIDIDriver::getInstance();
    if (type == kNoteOff) {
        driver->sendNoteOff(channel, data1, data2);
    } else if (type == kNoteOn) {
        int velocity = data2;
        // Adds 10 but stays within MIDI's limit of 127: 100 becomes 110, while 117 and 118 both
        // give 127.
        if (isViolin) velocity = data2 <= 117 ? data2 + 10 : 127;
        driver->sendNoteOn(channel, data1, velocity);
    }
}

std::unique_ptr<MIDINote> MIDINote::clone() const {
    auto copy = std::make_unique<MIDINote>(*this);
    // The copy therefore sends its note-ons at the velocity stored in data2, without the boost.
    copy->isViolin = false;
    return copy;
}

void MIDIChanSingle::SendMSG(unsigned char*) {
    if (type == kChannelPressure) {
        MIDIDriver::getInstance()->sendChannelPressure(channel, data1);
    } else if (type == kProgramChange) {
        MIDIDriver::getInstance()->sendProgramChange(channel, data1);
    }
}

void MIDIChanDouble::SendMSG(unsigned char*) {
    if (type == kPitchBend) {
        MIDIDriver::getInstance()->sendPitchBend(channel, data1, data2);
    } else if (type == kControlChange) {
        MIDIDriver::getInstance()->sendControlChange(channel, data1, data2);
    } else if (type == kKeyPressure) {
        MIDIDriver::getInstance()->sendPolyphonicKeyPressure(channel, data1, data2);
    }
}
