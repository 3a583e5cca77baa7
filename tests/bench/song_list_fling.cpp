// Frame time of the song list while a fling carries it through every packaged song and back,
// drawn offscreen with SDL's software renderer: the table's cell reuse keeps the rows on screen
// the only rows built, whatever the catalogue's length.
#include <benchmark/benchmark.h>

#include <memory>
#include <new>

#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "home/SongSelectScene.h"
#include "song/SongRecordManager.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// A quick flick: three fast moves of `dy` and a release, so the list keeps gliding.
void fling(Director* director, float dy) {
    TouchInput* touches = director->getTouchInput();
    Vec2 point(360.f, dy > 0 ? 300.f : 900.f);
    touches->touchesBegan({{0, point}});
    for (int i = 0; i < 3; ++i) {
        point.y += dy;
        touches->touchesMoved({{0, point}});
        director->mainLoop(kFrame);
    }
    touches->touchesEnded({{0, point}});
}

void BM_SongListFling(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(720.f, 1280.f);
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    FileUtils::getInstance().setResourceRoot(BRISVALE_PACKAGE_DIR);
    auto renderer = SdlRenderer::createOffscreen(720, 1280);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    for (const char* sheet : {"img/home.plist", "img/game.plist", "img/challenge.plist"})
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    Device::setLanguageCode("en");
    MultiLanguageManager::getInstance()->init("data/language_support.json");
    // Every song playable, so the free tab lists as many as the catalogue allows.
    GameData::getInstance()->setLevel(GameData::kMaxLevel);
    for (SongRecordModel* record : SongRecordManager::getInstance()->getRecords())
        record->setIsUnlcoked(true);

    director->runWithScene(Scene::create());
    director->mainLoop(kFrame);
    auto* list = new (std::nothrow) SongSelectScene();
    if (!list || !list->init()) {
        state.SkipWithError("no song list");
        return;
    }
    list->autorelease();
    director->pushScene(list);
    director->mainLoop(kFrame);
    ScrollView* table = list->getTableView()->getTableView();

    float direction = 150.f;
    Vec2 last = table->getContentOffset();
    int stillFrames = 0;
    long frames = 0;
    int turns = 0;
    fling(director, direction);
    for (auto _ : state) {
        director->mainLoop(kFrame);
        renderer->drawFrame(director->getRunningScene());
        ++frames;
        const Vec2 offset = table->getContentOffset();
        stillFrames = offset == last ? stillFrames + 1 : 0;
        last = offset;
        // Stopped at one end: fling back towards the other.
        if (stillFrames > 5) {
            direction = -direction;
            fling(director, direction);
            stillFrames = 0;
            ++turns;
        }
    }
    state.counters["songs"] = double(list->getItemCount());
    state.counters["cells"] = double(list->getTableView()->m_cellCount);
    state.counters["frames"] = double(frames);
    state.counters["ends_reached"] = double(turns);
    director->reset();
}
BENCHMARK(BM_SongListFling)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
