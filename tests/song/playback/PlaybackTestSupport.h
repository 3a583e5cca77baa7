#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ValueCodec.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "song/SongManager.h"

// One call that reached the Java side's note player or synthesiser, with the time it came.
struct JavaSound {
    std::string name;       // "playSound", "sendNoteOn", ...
    std::string text;       // the path of playSound
    std::vector<int> ints;  // the integer arguments of the MIDI calls
    double at = 0.0;        // fake clock, seconds
    uint64_t frame = 0;
};

// A private package folder, a fake wall clock that moves with the frames, and stand-ins for the
// Java note player and synthesiser that record what they are asked to sound.
class PlaybackTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* kNotePlayer = "org/appshell/cpp/SoundNotePlayer";
    static constexpr const char* kSynth = "org/appshell/cpp/MidiDriveLibrary";

    void SetUp() override {
        EngineTest::SetUp();
        package_ = writablePath() + "package/";
        std::filesystem::create_directories(package_);
        setResourceRoot(package_);
        engine::Clock::setSource([this] { return now_; });
        javaSide(true, true);
    }

    // Registers (or leaves out) the two Java classes.
    void javaSide(bool notePlayer, bool synth) {
        auto& bridge = engine::JavaBridge::getInstance();
        if (notePlayer) {
            bridge.registerStaticMethod(kNotePlayer, "playSound", "(Ljava/lang/String;)V",
                                        [this](const std::vector<engine::JavaValue>& args) {
                                            record("playSound", args);
                                            return engine::JavaValue();
                                        });
        }
        if (!synth) return;
        for (const char* name : {"sendNoteOn", "sendNoteOff", "sendPolyphonicKeyPressure",
                                 "sendControlChange", "sendPitchBend"}) {
            bridge.registerStaticMethod(kSynth, name, "(III)V",
                                        [this, name](const std::vector<engine::JavaValue>& a) {
                                            record(name, a);
                                            return engine::JavaValue();
                                        });
        }
        for (const char* name : {"sendProgramChange", "sendChannelPressure"}) {
            bridge.registerStaticMethod(kSynth, name, "(II)V",
                                        [this, name](const std::vector<engine::JavaValue>& a) {
                                            record(name, a);
                                            return engine::JavaValue();
                                        });
        }
    }

    void record(const std::string& name, const std::vector<engine::JavaValue>& args) {
        JavaSound sound{name, "", {}, now_, director()->getTotalFrames()};
        for (const auto& arg : args) {
            if (auto* text = std::get_if<std::string>(&arg)) sound.text = *text;
            if (auto* number = std::get_if<int32_t>(&arg)) sound.ints.push_back(*number);
        }
        sounds_.push_back(sound);
    }

    // The recorded calls of one name, as "path" for playSound and "a,b,c" for the MIDI calls.
    std::vector<std::string> heard(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& sound : sounds_) {
            if (sound.name != name) continue;
            if (name == "playSound") {
                out.push_back(sound.text);
                continue;
            }
            std::string text;
            for (int v : sound.ints) text += (text.empty() ? "" : ",") + std::to_string(v);
            out.push_back(text);
        }
        return out;
    }
    std::vector<JavaSound> soundsOf(const std::string& name) const {
        std::vector<JavaSound> out;
        for (const auto& sound : sounds_)
            if (sound.name == name) out.push_back(sound);
        return out;
    }

    // Frames of `dt` seconds, the clock moving with them.
    void run(float seconds, float dt = 1.f / 60.f) {
        setFrameDelta(dt);
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            now_ += dt;
            step(1);
        }
    }

    void writePackageFile(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = package_ + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void writeEncoded(const std::string& name, const std::string& json) {
        writePackageFile(name, vunaSaveData(json.data(), static_cast<uint32_t>(json.size())));
    }

    struct CatalogueSong {
        int id;
        std::string main;
        std::string second;
        int lockType = 0;
        int unlockVal = 0;
        int hot = 0;
    };
    // Writes the catalogue and one song file per entry (one period, `bpm`, 32 base beats: 16 beats
    // last 30/bpm seconds).
    void writeCatalogue(const std::vector<CatalogueSong>& songs, int bpm = 60) {
        std::string list;
        for (size_t i = 0; i < songs.size(); ++i) {
            const auto& song = songs[i];
            std::string file = "s" + std::to_string(song.id) + ".data";
            list += (i ? "," : "") + std::string(R"({"index":)") + std::to_string(i) + R"(,"id":)" +
                    std::to_string(song.id) + R"(,"name":")" + file + R"(","lock_type":)" +
                    std::to_string(song.lockType) + R"(,"unlock_val":)" + std::to_string(song.unlockVal) +
                    R"(,"hot":)" + std::to_string(song.hot) + R"(,"nameEN":"Song )" +
                    std::to_string(song.id) + "\"}";
            writeEncoded("song/" + file, R"({"chapters":[{"bpm":)" + std::to_string(bpm) +
                                             R"(,"baseBeats":32,"periods":[{"main":")" + song.main +
                                             R"(","second":")" + song.second + R"("}]}]})");
        }
        writeEncoded("data/song_list.data", R"({"version":1,"song_list":[)" + list + "]}");
    }

    // A note read from a song-file token, owned by the caller.
    static engine::RefPtr<SongNoteModel> note(const std::string& token) {
        return engine::adopt(SongNoteModel::create(token));
    }

    std::string package_;
    double now_ = 1000.0;
    std::vector<JavaSound> sounds_;
};
