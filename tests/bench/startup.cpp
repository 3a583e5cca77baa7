// The whole start-up, headless, on the real package: start hook, launch, the loading scene's
// ticks and sheets, every service, until the home scene is on stage. Frames are a fixed 1/60 s;
// the "frames" counter is how many it took (the loading timer alone needs 101). Wall time includes
// the image decoding on worker threads, which CPU time (this thread only) does not.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "GameApp.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/services/FileUtils.h"
#include "home/HomeScene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void freshEngine() {
    engine::GameThread::discardAll();
    engine::Director::getInstance()->reset();
    engine::ResetRegistry::resetAll();
    engine::AutoreleasePool::getInstance().clear();
    engine::GameThread::discardAll();
}

void StartHookToHomeScene(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    char folder[] = "/tmp/brisvale-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshEngine();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot(BRISVALE_PACKAGE_DIR);
        files.setWritablePath(std::string(folder) + "/");
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::create("bench"));
        director->setFrameSize(720, 1280);
        state.ResumeTiming();

        brisvale_app_init(nullptr);
        GameApp::getCurrent()->applicationDidFinishLaunching();
        frames = 0;
        while (dynamic_cast<HomeScene*>(director->getRunningScene()) == nullptr && frames < 1000) {
            director->mainLoop(kFrame);
            ++frames;
        }

        state.PauseTiming();
        if (frames >= 1000) state.SkipWithError("the home scene never came");
        brisvale_app_shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    freshEngine();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// One start-up alone, for peak memory: /usr/bin/time -v bench_startup --benchmark_filter='iterations:1$'
BENCHMARK(StartHookToHomeScene)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StartHookToHomeScene)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
