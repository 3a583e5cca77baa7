#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      touchInput_(std::make_unique<TouchInput>(dispatcher_.get())) {}

// ---- scenes ----

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        stack_.back() = scene;
    }
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s.get() == scene; })) {
        logAt(LogLevel::Warning, kLogTag, "Director::pushScene: the scene is already on the stack");
        return;
    }
    stack_.emplace_back(scene);
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        end();
        return;
    }
    stack_.pop_back();
}

void Director::popToRootScene() {
    if (stack_.size() > 1) stack_.resize(1);
}

void Director::switchScenes() {
    Scene* incoming = stack_.empty() ? nullptr : stack_.back().get();
    if (incoming == running_.get()) return;
    if (RefPtr<Scene> outgoing = running_) {
        if (outgoing->isRunning()) outgoing->onExit();
        // Still on the stack: only covered, it comes back later. Otherwise it is done with.
        bool covered = std::any_of(stack_.begin(), stack_.end(),
                                   [&](const RefPtr<Scene>& s) { return s.get() == outgoing.get(); });
        if (!covered) outgoing->cleanup();
        running_.reset();
    }
    // The outgoing scene's exit may have changed the stack again; enter what is on top now.
    if (stack_.empty()) return;
    running_ = stack_.back();
    running_->onEnter();
    if (running_ && running_->isRunning()) running_->onEnterTransitionDidFinish();
}

void Director::dropScenes() {
    RefPtr<Scene> outgoing = running_;
    if (outgoing) {
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
        running_.reset();
    }
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    for (auto& scene : stack) {
        if (scene != outgoing.get()) scene->cleanup();
    }
}

void Director::purge() {
    endRequested_ = false;
    dropScenes();
    touchInput_->reset();
    animating_ = false;
    ended_ = true;
}

// ---- frame loop ----

// One frame, always in this order:
//   1. queued platform events: work finished off the game thread (GameThread::drain)
//   2. input: the platform's touch and key devices (input poller)
//   3. scheduler: per-frame updates by priority, then timers
//   4. actions
//   5. physics of the running scene
//   6. scene switch: a pending replace/push/pop (or end) takes effect
//   7. draw the running scene
//   8. drain the autorelease pool
// Whatever is scheduled or run during a frame first counts in the next one.
void Director::mainLoop(float dt) {
    if (!animating_ || ended_) {
        AutoreleasePool::getInstance().clear();
        return;
    }
    ++totalFrames_;
    deltaTime_ = dt;
    scheduler_->beginFrame();
    actionManager_->beginFrame();

    GameThread::drain();
    if (inputPoller_) inputPoller_();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (RefPtr<Scene> scene = running_) {
        if (physicsStep_) {
            physicsStep_(scene.get(), dt);
        } else if (PhysicsWorld* world = scene->getPhysicsWorld()) {
            world->update(dt);
        }
    }
    if (endRequested_) {
        purge();
    } else {
        switchScenes();
    }
    if (renderer_ && running_) {
        renderer_->beginFrame();
        running_->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
        if (view_) view_->swapBuffers();
    }
    AutoreleasePool::getInstance().clear();
}

// ---- window ----

void Director::setFrameSize(float width, float height) {
    if (!view_) view_.reset(GLView::create("engine"));
    view_->setFrameSize(width, height);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!view_) view_.reset(GLView::create("engine"));
    view_->setDesignResolutionSize(width, height, policy);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::reset() {
    endRequested_ = false;
    dropScenes();
    touchInput_->reset();
    actionManager_->reset();
    dispatcher_->reset();
    scheduler_->reset();
    AutoreleasePool::getInstance().clear();
    // Objects freed by the drain may have left timers or actions behind.
    actionManager_->reset();
    scheduler_->reset();
    view_.reset();
    renderer_ = nullptr;
    inputPoller_ = nullptr;
    physicsStep_ = nullptr;
    animationInterval_ = 1.f / 60.f;
    deltaTime_ = 0.f;
    totalFrames_ = 0;
    animating_ = true;
    ended_ = false;
    displayStats_ = false;
}

}  // namespace engine
