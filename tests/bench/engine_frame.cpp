// One frame of a busy scene: 2,000 sprites, 500 running actions, 200 timers. Without a renderer
// the frame does no drawing at all; with one that takes the primitives and keeps none, the scene
// walk and every node's draw are counted, but no backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace {

using namespace engine;

// Vertices come three to a triangle; they are counted and dropped.
struct Counting : Renderer {
    size_t triangles = 0;
    void drawTriangles(Texture2D*, const Vertex*, size_t count, Blend) override { triangles += count / 3; }
};

void BM_EngineFrame(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    Director* director = Director::getInstance();
    // The director is a singleton and the library may call this function several times, so each
    // call starts by resetting it.
    director->reset();
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    Counting renderer;
    director->setRenderer(drawing ? &renderer : nullptr);

    Scene* scene = Scene::create();
    director->replaceScene(scene);
    director->mainLoop(1.f / 60.f);

    // The layers count towards the 2,000 nodes: 20 layers and 1,980 sprites, 99 in each layer.
    constexpr int kLayers = 20, kSprites = 2000 - kLayers, kActions = 500, kTimers = 200;
    // One opaque white 16x16 texture, 1,024 bytes, shared by all the sprites.
    Texture2D* texture = Texture2D::createWithData(std::vector<uint8_t>(16 * 16 * 4, 255), 16, 16);
    int fired = 0;
    Layer* layers[kLayers];
    for (auto& layer : layers) {
        layer = Layer::create();
        scene->addChild(layer);
    }
    for (int i = 0; i < kSprites; ++i) {
        Sprite* node = Sprite::createWithTexture(texture);
        node->setPosition(static_cast<float>(i % 700), static_cast<float>(i % 1280));
        // Z orders run from -3 to 3 in turn, so children are not added in z order.
        layers[i % kLayers]->addChild(node, i % 7 - 3);
        if (i < kActions) {
            // The move and its reverse cancel out, so sprites stay near their start and the action
            // never ends.
            auto* move = MoveBy::create(1.f, {50, 0});
            node->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
        }
        if (i < kTimers) node->schedule([&fired](float) { ++fired; }, 0.f, "tick");
    }
    // An untimed frame with the full scene; the triangle count is taken after it.
    director->mainLoop(1.f / 60.f);

    const size_t before = renderer.triangles;
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
    }
    benchmark::DoNotOptimize(fired);
    // A running total that includes the untimed frame, while triangles is an average per timed
    // frame.
    state.counters["timer_calls"] = fired;
    state.counters["triangles"] =
        benchmark::Counter(double(renderer.triangles - before), benchmark::Counter::kAvgIterations);

    // Runs while fired and renderer still exist: both are locals that the timers and the director
    // refer to.
    director->reset();
}
BENCHMARK(BM_EngineFrame)->ArgName("renderer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
