/*
 * Gives a test a freshly reset engine and lets it drive that engine by hand. SetUp captures the
 * log, resets the shared singletons, then builds the folder and view; TearDown resets again and
 * gives the log sink back last. Frames run when step, advance or runScene call the director's
 * mainLoop, while the touch and key helpers hand their events over within the call itself.
 */
#include "engine/testing/EngineTest.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/actions/ActionManager.h"
#include "engine/base/GameThread.h"
#include "engine/base/Ref.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace testing {

void EngineTest::resetEngine() {
    GameThread::discardAll();
    Director::getInstance()->reset();
    ResetRegistry::resetAll();
    // Hooks may have released objects or queued work of their own.
    AutoreleasePool::getInstance().clear();
    GameThread::discardAll();
}

void EngineTest::SetUp() {
    logLines_.clear();
    // The lambda holds `this`, so the sink must be put back before the fixture is destroyed. It is
    // installed ahead of resetEngine, so lines logged by that reset are captured too.
    previousSink_ = setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    resetEngine();

    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/brisvale-test-XXXXXX";
    // A failure returns from SetUp here with writablePath_ still empty; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(mkdtemp(folder), nullptr) << "cannot create a temporary writable folder";
    writablePath_ = std::string(folder) + "/";
    FileUtils& files = FileUtils::getInstance();
    files.reset();
    files.setResourceRoot("");
    files.setWritablePath(writablePath_);

    Director* d = director();
    d->setOpenGLView(GLView::create("test"));
    d->setFrameSize(720, 1280);
    d->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
}

void EngineTest::TearDown() {
    resetEngine();
    FileUtils::getInstance().reset();
    // Empty when SetUp stopped before the folder existed, in which case there is nothing to
    // remove.
    if (!writablePath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(writablePath_, ignored);
    }
    setLogSink(previousSink_);
}

// Calling it again with the same name empties the folder. A nested name such as "a/b" works, since
// missing parents are created. Failure to create throws, which gtest reports as a failed test.
std::string EngineTest::makeFolder(const std::string& name) {
    const std::string folder = writablePath_ + name + "/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

// Counts lines, not occurrences: a line containing `part` twice adds one, and an empty `part`
// matches each line.
size_t EngineTest::loggedCount(const std::string& part) const {
    size_t count = 0;
    for (const auto& line : logLines_) count += line.find(part) != std::string::npos;
    return count;
}

Director* EngineTest::director() const {
    return Director::getInstance();
}
Scheduler* EngineTest::scheduler() const {
    return director()->getScheduler();
}
ActionManager* EngineTest::actionManager() const {
    return director()->getActionManager();
}
EventDispatcher* EngineTest::dispatcher() const {
    return director()->getEventDispatcher();
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(frameDelta_);
}

void EngineTest::advance(float seconds) {
    // Whole frames while a full one fits (with slack for float sums), then the rest.
    double left = seconds;
    // For advance(1.f) at 1/60 s, after 59 frames the rest is about 5e-8 short of a frame; the
    // slack makes the 60th a whole one and leaves no sliver to run. The frame length must be
    // positive, or `left` would never shrink.
    while (left >= frameDelta_ - 1e-6) {
        director()->mainLoop(frameDelta_);
        left -= frameDelta_;
    }
    if (left > 1e-6) director()->mainLoop(static_cast<float>(left));
}

Scene* EngineTest::runScene(Scene* scene) {
    if (!scene) scene = Scene::create();
    director()->replaceScene(scene);
    step(1);
    return director()->getRunningScene();
}

void EngineTest::touchDown(const Vec2& point, int id) {
    director()->getTouchInput()->touchesBegan({{id, point}});
}
void EngineTest::touchMove(const Vec2& point, int id) {
    director()->getTouchInput()->touchesMoved({{id, point}});
}
void EngineTest::touchUp(const Vec2& point, int id) {
    director()->getTouchInput()->touchesEnded({{id, point}});
}
void EngineTest::touchCancel(const Vec2& point, int id) {
    director()->getTouchInput()->touchesCancelled({{id, point}});
}

// The event lives on the stack, so a listener must not keep its pointer after the dispatch.
void EngineTest::keyPress(KeyCode code) {
    EventKeyboard event(code, true);
    dispatcher()->dispatchEvent(&event);
}

void EngineTest::keyRelease(KeyCode code) {
    EventKeyboard event(code, false);
    dispatcher()->dispatchEvent(&event);
}

void EngineTest::accelerate(const Acceleration& value) {
    EventAcceleration event(value);
    dispatcher()->dispatchEvent(&event);
}

void EngineTest::postEvent(std::function<void()> task) {
    GameThread::post(std::move(task));
}

// With duplicate names the first match wins: a parent before its children, and an earlier
// sibling's whole subtree before the next sibling. The typed overload casts that one match and
// does not search on.
Node* EngineTest::findByName(const std::string& name, Node* root) const {
    if (!root) root = director()->getRunningScene();
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (Node* found = findByName(name, child)) return found;
    }
    return nullptr;
}

void EngineTest::setResourceRoot(const std::string& root) {
    FileUtils::getInstance().setResourceRoot(root);
}

}  // namespace testing
}  // namespace engine
