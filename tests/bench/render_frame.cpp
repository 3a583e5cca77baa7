// Time to draw one frame offscreen with SDL's software renderer (what headless runs and screenshot
// tests use; a window's accelerated renderer is faster). The game's home scene after its start-up,
// and two busier ones: the desktop demo built from
// the package (splash, sheet tiles, label, clipped disc) at the window's default size, and a
// crowded field of 1,000 turned sheet sprites with 20 labels at full design size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "DemoScene.h"
#include "GameApp.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Label.h"

namespace {

using namespace engine;

std::unique_ptr<SdlRenderer> setUp(int width, int height) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(float(width), float(height));
    FileUtils::getInstance().setResourceRoot(BRISVALE_PACKAGE_DIR);
    return SdlRenderer::createOffscreen(width, height);
}

void BM_DemoScene(benchmark::State& state) {
    auto renderer = setUp(360, 640);
    desktop::AppHooks app = desktop::demoApplication();
    if (!renderer || !app.launch()) {
        state.SkipWithError("no renderer or no demo scene");
        return;
    }
    Director* director = Director::getInstance();
    director->mainLoop(1.f / 60.f);  // the scene enters
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);  // its timers move the tiles and turn the stripes
        renderer->drawFrame(director->getRunningScene());
    }
    state.counters["triangles"] = double(renderer->getLastTriangleCount());
    state.counters["batches"] = double(renderer->getLastBatchCount());
    director->reset();
}
BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond);

void BM_CrowdedField(benchmark::State& state) {
    auto renderer = setUp(720, 1280);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/block.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
    Scene* scene = Scene::create();
    const char* frames[] = {"block_black.png", "crown_l.png", "gold.png", "block_blue.png"};
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 4]);
        if (!sprite) {
            state.SkipWithError("sheet frames missing");
            return;
        }
        sprite->setPosition(float((i * 37) % 720), float((i * 91) % 1280));
        sprite->setRotation(float(i % 360));
        sprite->setScale(0.6f);
        scene->addChild(sprite, i % 7);
    }
    for (int i = 0; i < 20; ++i) {
        Label* label = Label::createWithTTF("Score " + std::to_string(i * 1234), "fonts/arial.ttf", 36.f);
        label->setPosition(360.f, 60.f + i * 60.f);
        scene->addChild(label, 10);
    }
    director->replaceScene(scene);
    director->mainLoop(1.f / 60.f);
    for (auto _ : state) renderer->drawFrame(scene);
    state.counters["triangles"] = double(renderer->getLastTriangleCount());
    state.counters["batches"] = double(renderer->getLastBatchCount());
    director->reset();
}
BENCHMARK(BM_CrowdedField)->Unit(benchmark::kMillisecond);

// The game's own start-up, run until the home scene is up, then its frames drawn.
void BM_HomeScene(benchmark::State& state) {
    auto renderer = setUp(360, 640);
    brisvale_app_init(nullptr);
    GameApp::getCurrent()->applicationDidFinishLaunching();
    Director* director = Director::getInstance();
    for (int i = 0; i < 240; ++i) director->mainLoop(1.f / 60.f);
    if (!renderer || !director->getRunningScene()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
        renderer->drawFrame(director->getRunningScene());
    }
    state.counters["triangles"] = double(renderer->getLastTriangleCount());
    state.counters["batches"] = double(renderer->getLastBatchCount());
    director->reset();
    brisvale_app_shutdown();
}
BENCHMARK(BM_HomeScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
