#pragma once

#include <functional>

#include "engine/base/Ref.h"

class FullTouchDialog;

// Puts an interstitial between a game over and the next screen, and blocks touches for a moment
// before a scene change. While it waits, an invisible layer "dialog_banLayer" (z 10000) on the
// running scene swallows every touch.
class FullAdsHandler : public engine::Ref {
public:
    static constexpr float kSkipDelay = 0.1f;
    static constexpr float kPopSceneDelay = 0.1f;

    static FullAdsHandler* getInstance();

    ~FullAdsHandler() override;

    virtual std::function<void()> getFullCancelCallback() const { return fullCancelCallback; }
    virtual void setFullCancelCallback(std::function<void()> callback) {
        fullCancelCallback = std::move(callback);
    }
    virtual std::function<void()> getOnPopSceneCallback() const { return popSceneCallback; }
    virtual void setOnPopSceneCallback(std::function<void()> callback) {
        popSceneCallback = std::move(callback);
    }

    // Shows an interstitial when one is ready (and `skip` is false); `callback` runs once, on the
    // first of: the ad closed, 0.1 s without an ad, the blocker's 5 s timeout.
    void showFull(std::function<void()> callback, bool skip);
    void showAvailableFull();
    void onCallAdsCanceld(float dt);
    // The one place where the continuation of showFull runs.
    void afterCallAdsCanceld();

    // Blocks touches for 0.1 s, then runs `callback` (which changes the scene).
    void onPopScene(std::function<void()> callback);
    void onPopSceneCallback(float dt);
    void cleanFullCallbacks() { fullCancelCallback = nullptr; }

    // Forgets everything pending (tests).
    void reset();

private:
    FullAdsHandler() = default;

    // Replaces the blocker in `blocker` with a new one on the running scene; null without a scene.
    static FullTouchDialog* putUpBlocker(engine::RefPtr<FullTouchDialog>& blocker);

    std::function<void()> fullCancelCallback;
    std::function<void()> popSceneCallback;
    // The blockers this handler put up, so it takes down its own and not another with the name.
    engine::RefPtr<FullTouchDialog> fullBlocker;
    engine::RefPtr<FullTouchDialog> popBlocker;
};
