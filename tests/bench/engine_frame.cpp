// One frame of a busy scene: 2,000 nodes, 500 running actions, 200 timers, drawn through a
// renderer that draws nothing (so the walk is measured, not a backend).
#include <benchmark/benchmark.h>

#include <limits>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Drifts its target sideways: enough work per step to touch the node's transform.
class Drift : public ActionInterval {
public:
    static Drift* create() {
        auto* action = new Drift();
        action->initWithDuration(std::numeric_limits<float>::max());
        action->autorelease();
        return action;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        start_ = target->getPosition();
    }
    void update(float) override { getTarget()->setPosition(start_ + Vec2(getElapsed() * 10.f, 0)); }

private:
    Vec2 start_;
};

struct Nothing : Renderer {};

void BM_EngineFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    Nothing renderer;
    director->setRenderer(&renderer);

    Scene* scene = Scene::create();
    director->replaceScene(scene);
    director->mainLoop(1.f / 60.f);

    constexpr int kLayers = 20, kNodes = 2000, kActions = 500, kTimers = 200;
    int fired = 0;
    Layer* layers[kLayers];
    for (auto& layer : layers) {
        layer = Layer::create();
        scene->addChild(layer);
    }
    for (int i = 0; i < kNodes - kLayers; ++i) {
        Node* node = Node::create();
        node->setContentSize({40, 40});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(static_cast<float>(i % 700), static_cast<float>(i % 1280));
        layers[i % kLayers]->addChild(node, i % 7 - 3);
        if (i < kActions) node->runAction(Drift::create());
        if (i < kTimers) node->schedule([&fired](float) { ++fired; }, 0.f, "tick");
    }
    director->mainLoop(1.f / 60.f);

    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
    }
    benchmark::DoNotOptimize(fired);
    state.counters["timer_calls"] = fired;

    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
