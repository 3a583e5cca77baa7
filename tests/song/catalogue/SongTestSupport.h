#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "song/SongManager.h"

// A fresh manager over a private package folder and writable folder; log lines are captured.
class SongsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("songs_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "package");
        std::filesystem::create_directories(root_ / "writable");
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot((root_ / "package").string());
        files.setWritablePath((root_ / "writable").string());
        engine::UserDefault::getInstance().reset();
        engine::JavaBridge::getInstance().reset();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        SongManager::destroyInstance();
        SongManager::setProgramChangeSender([this](int32_t channel, int32_t program) {
            programChanges_.push_back({channel, program});
        });
    }

    void TearDown() override {
        SongManager::destroyInstance();
        SongManager::setProgramChangeSender(nullptr);
        engine::setLogSink(previousSink_);
        engine::FileUtils::getInstance().reset();
        engine::UserDefault::getInstance().reset();
        engine::JavaBridge::getInstance().reset();
        std::filesystem::remove_all(root_);
    }

    void writePackageFile(const std::string& name, const std::string& bytes) {
        auto path = root_ / "package" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void writeEncoded(const std::string& name, const std::string& json) {
        writePackageFile(name, vunaSaveData(json.data(), static_cast<uint32_t>(json.size())));
    }
    std::string writablePath(const std::string& name) const { return (root_ / "writable" / name).string(); }

    bool logged(const std::string& part) const {
        for (const auto& line : logLines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path root_;
    std::vector<std::string> logLines_;
    std::vector<std::pair<int32_t, int32_t>> programChanges_;

private:
    engine::LogSink previousSink_;
};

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

inline std::string describe(const SongManager::NoteList& notes) {
    std::string text;
    for (const auto& note : notes) text += (text.empty() ? "" : " ") + describe(note.get());
    return text;
}

// A song read from JSON text, owned by the caller's RefPtr.
inline engine::RefPtr<SongModel> songFromJson(const std::string& json) {
    engine::RefPtr<SongModel> song = engine::adopt<SongModel>(SongModel::create());
    song->readSongData(json);
    song->setIsSongLoaded(true);
    return song;
}

// One period at 120 bpm; with 32 base beats 16 beats make one tile.
inline std::string onePeriodSong(const std::string& main, const std::string& second, int baseBeats = 32) {
    return R"({"chapters":[{"bpm":120,"baseBeats":)" + std::to_string(baseBeats) +
           R"(,"periods":[{"main":")" + main + R"(","second":")" + second + R"("}]}]})";
}
