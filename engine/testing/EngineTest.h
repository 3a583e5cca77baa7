#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

class ActionManager;
class Director;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

namespace testing {

// Base of engine and screen tests. Each test starts from a fresh engine: no scenes, timers,
// actions or listeners, empty autorelease pool and GameThread queue, every hook registered in
// ResetRegistry run, the file reader reset with an empty temporary writable folder, and a
// headless 720x1280 view (design 720x1280, show-all). Every log line of the test is captured.
//
//   class MyScreenTest : public engine::testing::EngineTest {};
//   TEST_F(MyScreenTest, TapClosesDialog) {
//       auto* scene = runScene(MyScene::create());   // on stage after one frame
//       tap({360, 640});
//       step(30);
//       EXPECT_EQ(findByName("dialog"), nullptr);
//   }
//
// Touch and key calls dispatch at once, between frames; what they schedule or run first counts
// in the next step().
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Director* director() const;
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    EventDispatcher* dispatcher() const;

    // Frame length used by step() and advance(); 1/60 s unless changed.
    void setFrameDelta(float seconds) { frameDelta_ = seconds; }
    float frameDelta() const { return frameDelta_; }
    // Runs `frames` whole frames.
    void step(int frames = 1);
    // Runs frames until `seconds` have passed: whole frames, then one shorter frame for what is left.
    void advance(float seconds);

    // Replaces the scene (a plain Scene when null) and runs one frame so it is on stage.
    Scene* runScene(Scene* scene = nullptr);

    // World coordinates (y up); ids tell fingers apart.
    void touchDown(const Vec2& point, int id = 0);
    void touchMove(const Vec2& point, int id = 0);
    void touchUp(const Vec2& point, int id = 0);
    void touchCancel(const Vec2& point, int id = 0);
    void tap(const Vec2& point, int id = 0) {
        touchDown(point, id);
        touchUp(point, id);
    }

    void keyPress(KeyCode code);
    void keyRelease(KeyCode code);
    void keyPress(int code) { keyPress(static_cast<KeyCode>(code)); }
    void keyRelease(int code) { keyRelease(static_cast<KeyCode>(code)); }
    void accelerate(const Acceleration& value);

    // Queues a platform event; it runs at the start of the next frame.
    void postEvent(std::function<void()> task);

    // Depth-first search (in drawing order) under `root`, the running scene by default; the root
    // itself included. Null when none is found.
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    template <typename T>
    T* findByName(const std::string& name, Node* root = nullptr) const {
        return dynamic_cast<T*>(findByName(name, root));
    }

    // The temporary writable folder of this test, ending with "/".
    const std::string& writablePath() const { return writablePath_; }
    // A fresh folder `name` inside it (a package, a second writable folder), ending with "/";
    // removed with the test's folder.
    std::string makeFolder(const std::string& name);

    // The log lines written since the test began (a sink a test installs itself takes them over
    // until it restores this one).
    const std::vector<std::string>& logLines() const { return logLines_; }
    // How many captured lines contain `part`.
    size_t loggedCount(const std::string& part) const;
    bool logged(const std::string& part) const { return loggedCount(part) > 0; }
    // Forgets the lines captured so far, so a test can look at one step's lines alone.
    void clearLog() { logLines_.clear(); }

#ifdef BRISVALE_PACKAGE_DIR
    // Resource root = the built asset package.
    void usePackageResources() {
        setResourceRoot(BRISVALE_PACKAGE_DIR);
    }
#endif
    void setResourceRoot(const std::string& root);

private:
    void resetEngine();

    float frameDelta_ = 1.f / 60.f;
    std::string writablePath_;
    std::vector<std::string> logLines_;
    LogSink previousSink_;
};

}  // namespace testing
}  // namespace engine
