/*
 * Runs MIDI tests on an engine whose Java bridge answers with recording handlers, so a test can
 * check what would have reached the synthesiser. SetUp registers the handlers, and each call they
 * receive becomes one text line in sent. Message boxes and log lines are read back through small
 * helpers, while notesOf filters a parsed track down to its notes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MidiFileBuilder.h"
#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/testing/EngineTest.h"
#include "song/MIDISong.h"

// A fresh engine and a stand-in synthesiser that records "name:a,b,c" per call.
class MidiTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MessageBox::clear();
        auto& bridge = engine::JavaBridge::getInstance();
        for (const char* name :
             {"sendNoteOn", "sendNoteOff", "sendPolyphonicKeyPressure", "sendControlChange", "sendPitchBend",
              "sendProgramChange", "sendChannelPressure"}) {
            // Two of the methods take two ints, the others three. The signature has to agree with
            // the number of arguments, since it is registered together with the name.
            std::string signature =
                std::string(name) == "sendProgramChange" || std::string(name) == "sendChannelPressure"
                    ? "(II)V"
                    : "(III)V";
            // The handler keeps this and a pointer to a string literal, so the fixture must still
            // exist whenever the bridge calls it.
            bridge.registerStaticMethod("org/appshell/cpp/MidiDriveLibrary", name, signature,
                                        [this, name](const std::vector<engine::JavaValue>& args) {
                                            std::string line = std::string(name) + ":";
                                            for (size_t i = 0; i < args.size(); ++i) {
                                                if (i) line += ",";
                                                line += std::to_string(std::get<int32_t>(args[i]));
                                            }
                                            sent.push_back(line);
                                            return engine::JavaValue();
                                        });
        }
    }
    void TearDown() override {
        // The mapper is destroyed while the engine is still up, before the base class takes it
        // down.
        Mapper::Destroy();
        EngineTest::TearDown();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& box : engine::MessageBox::shown()) out.push_back(box.title + ": " + box.message);
        return out;
    }
    // Only the lines logged since the last clearLog().
    bool loggedContains(const std::string& part) const {
        for (size_t i = logMark_; i < logLines().size(); ++i)
            if (logLines()[i].find(part) != std::string::npos) return true;
        return false;
    }
    void clearLog() { logMark_ = logLines().size(); }
    // The notes of a track as "type/channel/key/velocity@seconds".
    static std::vector<MIDINote*> notesOf(const MIDITrack* track) {
        // The pointers still belong to the track and are valid only as long as it is.
        std::vector<MIDINote*> out;
        for (size_t i = 0; i < track->getEventCount(); ++i)
            if (track->getEvent(i)->IsNoteEv()) out.push_back(static_cast<MIDINote*>(track->getEvent(i)));
        return out;
    }

    std::vector<std::string> sent;

private:
    size_t logMark_ = 0;
};
