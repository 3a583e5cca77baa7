#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameData.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Random.h"
#include "engine/testing/EngineTest.h"
#include "game/BlockNode.h"
#include "game/BlockRow.h"
#include "game/BlocksLayer.h"
#include "song/SongManager.h"
#include "song/SongModel.h"

namespace field_test {

// One period; with 32 base beats "K" (16 beats) is one tile, "J" two, "L" half a tile.
inline std::string onePeriodSong(const std::string& main, const std::string& second = "", int bpm = 120) {
    return R"({"chapters":[{"bpm":)" + std::to_string(bpm) + R"(,"baseBeats":32,"periods":[{"main":")" +
           main + R"(","second":")" + second + R"("}]}]})";
}

// What the field told its scene, with the frame it happened in.
struct Report {
    std::string what;  // "scored", "start", "progress", "over"
    int value = 0;     // the total score, or 1 for a successful end
    uint64_t frame = 0;
};

// The package's tiles and a 720x1280 field of four lanes and four rows on a plain scene, the
// current song read from JSON, note samples loaded, and a stand-in note player that records what
// it is asked to sound.
class FieldTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        auto& frames = engine::SpriteFrameCache::getInstance();
        frames.addSpriteFramesWithFile("img/block.plist");
        frames.addSpriteFramesWithFile("blocksd.plist");
        engine::JavaBridge::getInstance().registerStaticMethod(
            "org/appshell/cpp/SoundNotePlayer", "playSound", "(Ljava/lang/String;)V",
            [this](const std::vector<engine::JavaValue>& args) {
                if (!args.empty()) {
                    if (auto* path = std::get_if<std::string>(&args[0])) played_.push_back(noteOf(*path));
                }
                return engine::JavaValue();
            });
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        songs()->setIsNotesPreloaded(true);
        scene_ = runScene();
    }

    void TearDown() override {
        engine::setLogSink(previousSink_);
        EngineTest::TearDown();
    }

    static SongManager* songs() { return SongManager::getInstance(); }

    // "music/c1.mp3" -> "c1"
    static std::string noteOf(const std::string& path) {
        std::string name = path.substr(path.find('/') + 1);
        return name.substr(0, name.rfind('.'));
    }

    void useSong(const std::string& json) {
        song_.reset(SongModel::create());
        song_->release();
        song_->readSongData(json);
        song_->setIsSongLoaded(true);
        songs()->setSong(song_.get());
        songs()->reset();
    }

    // Seeds the shared random engine so that the start tile lands in `lane`.
    static void startTileIn(int lane) {
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            const int64_t r = engine::Random::randomInt(0, INT_MAX);
            if ((r + 1) % 4 == lane) {
                engine::Random::seed(seed);
                return;
            }
        }
    }

    // A field of the mode on the scene, on stage; its reports are recorded.
    BlocksLayer* makeField(EGAME_MODE mode = EGAME_MODE_SONG) {
        field_ = BlocksLayer::create(720, 1280, 4, 4);
        field_->setGameMode(mode);
        field_->setScoredCallback([this](BlocksLayer*, int total) { note("scored", total); });
        field_->setGameStartCallback([this](BlocksLayer*) { note("start", 0); });
        field_->setGameProgressCallback([this](BlocksLayer*) { note("progress", 0); });
        field_->setGameOverCallback([this](BlocksLayer*, bool success) { note("over", success ? 1 : 0); });
        scene_->addChild(field_);
        return field_;
    }

    void note(const std::string& what, int value) {
        reports_.push_back({what, value, director()->getTotalFrames()});
    }
    std::vector<Report> reportsOf(const std::string& what) const {
        std::vector<Report> out;
        for (const auto& report : reports_) {
            if (report.what == what) out.push_back(report);
        }
        return out;
    }

    BlockRow* row(size_t index) const { return field_->getRows().at(index); }
    // The row's tiles, lane 0 first.
    static std::vector<BlockNode*> tilesOf(BlockRow* row) {
        std::vector<BlockNode*> tiles;
        for (int col = 0; col < 4; ++col) {
            if (BlockNode* tile = row->getBlock(col)) tiles.push_back(tile);
        }
        return tiles;
    }
    static BlockNode* firstTile(BlockRow* row) { return tilesOf(row).front(); }

    // World point at a fraction of a tile's height above its bottom, in its middle.
    static engine::Vec2 on(BlockNode* tile, float heightShare = 0.5f) {
        const engine::Size& size = tile->getContentSize();
        return tile->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height * heightShare));
    }
    void press(BlockNode* tile, int id = 0) { touchDown(on(tile, 0.25f / tile->getTilesCount()), id); }
    void release(BlockNode* tile, int id = 0) { touchUp(on(tile, 0.25f / tile->getTilesCount()), id); }
    void tapTile(BlockNode* tile) {
        press(tile);
        release(tile);
    }
    // Presses the start tile and runs one frame, so the scroll is under way.
    void start() {
        tapTile(firstTile(row(0)));
        step();
    }

    size_t errorSounds() const {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect")) {
            n += call.file == SongManager::kErrorEffect;
        }
        return n;
    }

    bool logged(const std::string& part) const {
        for (const auto& line : logLines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    engine::Scene* scene_ = nullptr;
    BlocksLayer* field_ = nullptr;
    engine::RefPtr<SongModel> song_;
    std::vector<std::string> played_;
    std::vector<Report> reports_;
    std::vector<std::string> logLines_;

private:
    engine::LogSink previousSink_;
};

}  // namespace field_test
