/*
 * Shared groundwork for the song tests: a fixture that gives every test its own folders and
 * manager, and helpers that turn JSON into songs and notes into short strings. A test writes its
 * package files first and then asks for the manager, which is built against those folders. The
 * describe functions let expected rows be written as plain text instead of being compared field by
 * field.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "song/SongManager.h"

// A fresh manager over a private package folder and the engine fixture's writable folder, with its
// log capture.
class SongsTest : public engine::testing::EngineTest {
protected:
    // The base fixture goes first because the folders come from it. Any manager left over is
    // destroyed once the paths are set, so the next getInstance makes one that sees the new
    // folders.
    void SetUp() override {
        EngineTest::SetUp();
        root_ = std::filesystem::path(makeFolder("songs"));
        std::filesystem::create_directories(root_ / "package");
        std::filesystem::create_directories(root_ / "writable");
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot((root_ / "package").string());
        files.setWritablePath((root_ / "writable").string());
        SongManager::destroyInstance();
        // The lambda holds a pointer to this fixture, so it must be taken out again before the
        // fixture goes away.
        SongManager::setProgramChangeSender([this](int32_t channel, int32_t program) {
            programChanges_.push_back({channel, program});
        });
    }

    // The manager goes while the sender is still in place, so a program change sent during its
    // destruction would still reach a living vector. The sender is then cleared, since its
    // captured pointer would outlive the test.
    void TearDown() override {
        SongManager::destroyInstance();
        SongManager::setProgramChangeSender(nullptr);
        EngineTest::TearDown();
    }

    // Names may contain folders, such as "song/one.data", so the parent is created first. The
    // temporary stream closes at the end of its statement, which puts the bytes on disk before the
    // method returns.
    void writePackageFile(const std::string& name, const std::string& bytes) {
        auto path = root_ / "package" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void writeEncoded(const std::string& name, const std::string& json) {
        writePackageFile(name, vunaSaveData(json.data(), static_cast<uint32_t>(json.size())));
    }
    using EngineTest::writablePath;
    // Declaring this overload would hide the base class functions of the same name, which is why
    // the using line is needed.
    std::string writablePath(const std::string& name) const { return (root_ / "writable" / name).string(); }

    std::filesystem::path root_;
    std::vector<std::pair<int32_t, int32_t>> programChanges_;
};

// Binary mode and stream buffer iterators keep every byte, line ends and spaces included. A file
// that cannot be opened gives an empty string.
inline std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A note as the tests name it: its token, or "rest:<beats>" for a rest note.
inline std::string describe(const SongNoteModel* note) {
    if (!note) return "null";
    if (note->getIsEmpty()) return "rest:" + std::to_string(note->getNoteBeats());
    return note->getNoteStr();
}

// Joins the notes with single spaces, as in "rest:4 f[M]". An empty list gives "", which is how a
// row without accompaniment is written.
inline std::string describe(const SongManager::NoteList& notes) {
    std::string text;
    for (const auto& note : notes) text += (text.empty() ? "" : " ") + describe(note.get());
    return text;
}

// A song read from JSON text, owned by the caller's RefPtr.
inline engine::RefPtr<SongModel> songFromJson(const std::string& json) {
    // The result of readSongData is not passed on and the song is marked as loaded either way, so
    // a test that cares has to check the chapters itself.
    engine::RefPtr<SongModel> song = engine::adopt<SongModel>(SongModel::create());
    song->readSongData(json);
    song->setIsSongLoaded(true);
    return song;
}

// One period at 120 bpm; with 32 base beats 16 beats make one tile.
inline std::string onePeriodSong(const std::string& main, const std::string& second, int baseBeats = 32) {
    // Both tracks are pasted in without escaping, so they must not contain quotes or backslashes.
    // A tile is half the base beats: passing 16 makes it 8 beats.
    return R"({"chapters":[{"bpm":120,"baseBeats":)" + std::to_string(baseBeats) +
           R"(,"periods":[{"main":")" + main + R"(","second":")" + second + R"("}]}]})";
}
