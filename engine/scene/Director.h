#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/GLView.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchInput;

// Runs the frame loop and the stack of scenes. Scene changes asked for during a frame take effect
// at its scene-switch step (before drawing); code after the call still runs with the old scene.
class Director {
public:
    static Director* getInstance();

    // ---- scenes ----
    // The first scene, or a replacement for the top one (released and cleaned up when it goes).
    void replaceScene(Scene* scene);
    void runWithScene(Scene* scene) { replaceScene(scene); }
    // Covers the running scene: it exits without cleanup and enters again when uncovered.
    void pushScene(Scene* scene);
    // Drops the top scene; popping the last one ends the application.
    void popScene();
    void popToRootScene();
    // The scene on stage (changes only at the scene-switch step).
    Scene* getRunningScene() const { return running_.get(); }
    // Depth of the stack, counting what is pending.
    size_t getSceneCount() const { return stack_.size(); }

    // ---- frame loop ----
    // One frame of `dt` seconds. The order of work is fixed; see the definition.
    void mainLoop(float dt);
    void mainLoop() { mainLoop(animationInterval_); }
    // A stopped loop runs nothing (frames only drain the autorelease pool) until started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(float seconds) {
        animationInterval_ = seconds > 0.f ? seconds : animationInterval_;
    }
    float getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Ends the application at the next scene-switch step: every scene exits and is cleaned up,
    // the loop stops and isEnded() turns true (the program's main loop then returns).
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }

    // ---- window ----
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view) { view_.reset(view); }
    // Both create a headless view when there is none.
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution (after the policy); zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- parts and hooks ----
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    TouchInput* getTouchInput() const { return touchInput_.get(); }

    // Reads the platform's input devices; called at the input step of each frame.
    void setInputPoller(std::function<void()> poll) { inputPoller_ = std::move(poll); }
    // Steps the physics of the running scene; called at the physics step of each frame in place of
    // the default, which steps the running scene's physics world when it has one.
    void setPhysicsStep(std::function<void(Scene* running, float dt)> step) {
        physicsStep_ = std::move(step);
    }
    // Not owned; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Back to a fresh state: every scene exits and is cleaned up, timers, actions and listeners
    // are dropped, hooks and the view are cleared, the loop runs again. Used by the test fixture.
    void reset();

private:
    Director();
    void switchScenes();
    void dropScenes();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<TouchInput> touchInput_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<GLView> view_;
    Renderer* renderer_ = nullptr;
    std::function<void()> inputPoller_;
    std::function<void(Scene*, float)> physicsStep_;
    float animationInterval_ = 1.f / 60.f;
    float deltaTime_ = 0.f;
    uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
};

}  // namespace engine
