// One frame of a song being played on the tile field at the full 720x1280 design: the touches of a
// player who taps each row as it reaches the lower half (judged and sounded in that frame), the
// frame's scroll, timers and actions, and its draw with SDL's software renderer. A field that ends
// (the song finished) is replaced by a new one, outside the timing. The second run leaves the draw
// out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameData.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "game/BlocksLayer.h"
#include "song/SongManager.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr float kTapBelow = 640.f;

class Player {
public:
    explicit Player(Scene* scene) : scene_(scene) {}

    BlocksLayer* field() const { return field_; }

    void newField() {
        if (field_) field_->removeFromParent();
        SongManager::getInstance()->loadSong(SongManager::getInstance()->getSongAt(0)->getID());
        field_ = BlocksLayer::create(720, 1280, 4, 4);
        field_->setGameMode(EGAME_MODE_SONG);
        scene_->addChild(field_);
        tapRow(field_->getNextBlockForPlay(true));
        Director::getInstance()->mainLoop(kFrame);
    }

    // Taps every tile of the next row once it is low enough.
    void play() {
        BlockRow* row = field_->getNextBlockForPlay(true);
        if (row && row->getPositionY() < kTapBelow) tapRow(row);
    }

private:
    void tapRow(BlockRow* row) {
        if (!row) return;
        TouchInput* input = Director::getInstance()->getTouchInput();
        for (int col = 0; col < 4; ++col) {
            BlockNode* tile = row->getBlock(col);
            if (!tile || tile->getIsPlayed()) continue;
            const Vec2 at = tile->convertToWorldSpace(Vec2(90.f, 40.f));
            input->touchesBegan({{col, at}});
            input->touchesEnded({{col, at}});
        }
    }

    Scene* scene_;
    BlocksLayer* field_ = nullptr;
};

void BM_SongFieldFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(720.f, 1280.f);
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    FileUtils::getInstance().setResourceRoot(BRISVALE_PACKAGE_DIR);
    const LogSink previous = setLogSink([](const std::string&) {});
    auto renderer = SdlRenderer::createOffscreen(720, 1280);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/block.plist");
    SongManager* songs = SongManager::getInstance();
    if (!renderer || songs->getSongCount() == 0) {
        state.SkipWithError("no renderer or no songs");
        return;
    }
    songs->setIsNotesPreloaded(true);
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create("img/game_bg_0.jpg");
    if (background) {
        background->setPosition(360.f, 640.f);
        scene->addChild(background, -10);
    }
    director->replaceScene(scene);
    director->mainLoop(kFrame);
    Player player(scene);
    player.newField();

    int64_t fields = 1;
    for (auto _ : state) {
        player.play();
        director->mainLoop(kFrame);
        if (draw) renderer->drawFrame(scene);
        if (player.field()->getIsGameOver() && !player.field()->getIsStarted()) {
            state.PauseTiming();
            player.newField();
            ++fields;
            state.ResumeTiming();
        }
    }
    state.counters["triangles"] = double(renderer->getLastTriangleCount());
    state.counters["fields"] = double(fields);
    state.counters["score"] = double(player.field()->getTotalScore());
    director->reset();
    setLogSink(previous);
}
// Argument 1: with the draw; 0: touches, update and judging alone.
BENCHMARK(BM_SongFieldFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
