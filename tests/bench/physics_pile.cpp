// 1,000 balls falling into a pile in a walled box for 5 seconds (300 frames at 60 fps, two
// sub-steps each): the engine's physics layer against raw Chipmunk doing the same work.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Two functions build the same box and the same ball layout from the constants below, run all
// frames and return the mean ball height, one with direct library calls and one through scene
// nodes. Equal heights show that both did the same work, which is what makes their times
// comparable. Two benchmarks time each function alone and a third interleaves them. A change to
// the set-up or stepping of one function must be mirrored in the other.
constexpr int kBalls = 1000, kColumns = 20, kFrames = 300;
constexpr float kRadius = 8.f, kSpacing = 18.f;
constexpr float kBoxWidth = 400.f, kBoxHeight = 3000.f, kBoxX = 360.f, kBorder = 3.f;
constexpr float kGravity = -1000.f;
const PhysicsMaterial kMaterial{0.1f, 0.5f, 0.5f};

// Fills rows of 20 from the bottom up, shifting odd rows by 4 so that balls don't land squarely on
// each other. Ball 21 is row 1, column 1: x = 190 + 18 + 4 = 212, y = 50 + 18 = 68. The spacing of
// 18 exceeds the diameter of 16, so no balls overlap at the start.
Vec2 ballStart(int i) {
    const int row = i / kColumns, column = i % kColumns;
    return Vec2(190.f + float(column) * kSpacing + float(row % 2) * 4.f, 50.f + float(row) * kSpacing);
}

// One run in raw Chipmunk; returns the balls' mean height at the end.
double rawPile() {
    cpSpace* space = cpSpaceNew();
    cpSpaceSetGravity(space, cpv(0.0, kGravity));
    cpBody* walls = cpBodyNewStatic();
    cpSpaceAddBody(space, walls);
    cpBodySetPosition(walls, cpv(kBoxX, kBoxHeight / 2.f));
    const cpVect c[4] = {cpv(-kBoxWidth / 2, -kBoxHeight / 2), cpv(kBoxWidth / 2, -kBoxHeight / 2),
                         cpv(kBoxWidth / 2, kBoxHeight / 2), cpv(-kBoxWidth / 2, kBoxHeight / 2)};
    std::vector<cpShape*> shapes;
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the loop: edge 3 joins corner 3 to corner 0. A segment takes a radius,
        // hence half the border.
        cpShape* edge = cpSegmentShapeNew(walls, c[i], c[(i + 1) % 4], kBorder / 2.0);
        cpShapeSetElasticity(edge, kMaterial.restitution);
        cpShapeSetFriction(edge, kMaterial.friction);
        shapes.push_back(cpSpaceAddShape(space, edge));
    }
    std::vector<cpBody*> balls;
    for (int i = 0; i < kBalls; ++i) {
        // Mass and moment here are placeholders; setting the shape's density makes Chipmunk derive
        // both from the circle.
        cpBody* ball = cpSpaceAddBody(space, cpBodyNew(1.0, 1.0));
        const Vec2 at = ballStart(i);
        cpBodySetPosition(ball, cpv(at.x, at.y));
        cpShape* shape = cpCircleShapeNew(ball, kRadius, cpvzero);
        cpShapeSetDensity(shape, kMaterial.density);
        cpShapeSetElasticity(shape, kMaterial.restitution);
        cpShapeSetFriction(shape, kMaterial.friction);
        shapes.push_back(cpSpaceAddShape(space, shape));
        balls.push_back(ball);
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        cpSpaceStep(space, PhysicsWorld::kSubstep);
        cpSpaceStep(space, PhysicsWorld::kSubstep);
    }
    double height = 0.0;
    for (cpBody* ball : balls) height += cpBodyGetPosition(ball).y / kBalls;
    // Freeing a space frees neither shapes nor bodies, so each is removed and freed here, shapes
    // first because they point to their bodies.
    for (cpShape* shape : shapes) {
        cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
    for (cpBody* ball : balls) {
        cpSpaceRemoveBody(space, ball);
        cpBodyFree(ball);
    }
    cpSpaceRemoveBody(space, walls);
    cpBodyFree(walls);
    cpSpaceFree(space);
    return height;
}

// The same run through a physics scene on stage, frames driven by the director.
double enginePile() {
    Director* director = Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(Vec2(0.f, kGravity));
    Node* walls = Node::create();
    walls->setPosition(kBoxX, kBoxHeight / 2.f);
    walls->setPhysicsBody(PhysicsBody::createEdgeBox(Size(kBoxWidth, kBoxHeight), kMaterial, kBorder));
    scene->addChild(walls);
    std::vector<Node*> balls;
    for (int i = 0; i < kBalls; ++i) {
        Node* ball = Node::create();
        ball->setPosition(ballStart(i));
        ball->setPhysicsBody(PhysicsBody::createCircle(kRadius, kMaterial));
        scene->addChild(ball);
        balls.push_back(ball);
    }
    director->replaceScene(scene);
    director->mainLoop(0.f);  // on stage; a frame of no time steps nothing
    for (int frame = 0; frame < kFrames; ++frame) director->mainLoop(1.f / 60.f);
    double height = 0.0;
    // Heights are read before the reset, while the scene is still on stage.
    for (Node* ball : balls) height += ball->getPositionY() / kBalls;
    director->reset();
    return height;
}

void BM_RawChipmunkPile(benchmark::State& state) {
    double height = 0.0;
    // Building and tearing down the pile are timed along with the steps.
    for (auto _ : state) height = rawPile();
    state.counters["mean_height"] = height;
}
BENCHMARK(BM_RawChipmunkPile)->Unit(benchmark::kMillisecond);

void BM_EnginePile(benchmark::State& state) {
    double height = 0.0;
    for (auto _ : state) height = enginePile();
    state.counters["mean_height"] = height;
}
BENCHMARK(BM_EnginePile)->Unit(benchmark::kMillisecond);

// Both runs alternately (raw, engine, engine, raw, ...) so that a machine's changing load falls on
// both alike; "overhead" is engine time over raw time, "same_pile" 1 when both end alike.
void BM_OverheadRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double raw = 0.0, engine = 0.0;
    bool same = true;
    int round = 0;
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            // Round 0 runs raw, engine, engine, raw; round 1 runs engine, raw, raw, engine. Each
            // round thus adds two runs to either sum, and the ratio of the sums needs no division
            // by run counts.
            const bool rawFirst = (round + half) % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                const auto start = Clock::now();
                const bool isRaw = (turn == 0) == rawFirst;
                const double height = isRaw ? rawPile() : enginePile();
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                (isRaw ? raw : engine) += seconds;
                // Set once, by the raw run that opens round 0; every later height, raw or engine,
                // is compared with it.
                static double first = height;
                same = same && std::fabs(height - first) < 1e-3;  // nodes keep floats
            }
        }
        ++round;
    }
    state.counters["overhead"] = engine / raw;
    state.counters["same_pile"] = same ? 1 : 0;
}
BENCHMARK(BM_OverheadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
