#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

class ProgressTouchDialog;

// The rewarded-video flow every screen goes through. With a video loaded it covers the running
// scene with a touch blocker ("dialog_banLayer", z 1001) and shows it; otherwise it shows a
// spinner ("dialog_progress", z 1001), asks for a video and waits up to 5 s, cancelling with the
// alert "Video cannot be loaded!" on timeout. The outcome reaches the caller 0.5 s after the Java
// side reports it, and only while the asking scene is still active.
//
// A screen that offers a video calls cleanVideoCallbacks() when it leaves the stage, so a late
// outcome never reaches it.
class VideoAdsHandler : public engine::Ref {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr int kLoadTimeoutSeconds = 5;
    static constexpr float kDeliveryDelay = 0.5f;
    static constexpr const char* kNotLoadedAlert = "Video cannot be loaded!";

    static VideoAdsHandler* getInstance();

    ~VideoAdsHandler() override;

    virtual Callback getVideoCancelCallback() const { return videoCancelCallback; }
    virtual void setVideoCancelCallback(Callback callback) { videoCancelCallback = std::move(callback); }
    virtual Callback getVideoRewardedCallback() const { return videoRewardedCallback; }
    virtual void setVideoRewardedCallback(Callback callback) { videoRewardedCallback = std::move(callback); }
    virtual Callback getVideoShowStartCallback() const { return videoShowStartCallback; }
    virtual void setVideoShowStartCallback(Callback callback) {
        videoShowStartCallback = std::move(callback);
    }

    // Both callbacks receive the handler. They stay stored until the next showVideo or
    // cleanVideoCallbacks. `tag` has no effect.
    void showVideo(const Callback& onRewarded, const Callback& onCanceled, std::string tag = "");
    // Shows a loaded video; with none loaded the request ends in the cancel callback.
    void showAvailableVideo();
    void onVideoAdsLoaded();
    void afterVideoAdsViewed(float dt);
    void afterVideoAdsCanceld(float dt);
    // Forgets everything pending and takes down this handler's overlays.
    void cleanVideoCallbacks();

    // Forgets everything (tests).
    void reset();

private:
    VideoAdsHandler() = default;

    void onSpinnerTimeout();
    void scheduleDelivery(void (VideoAdsHandler::*step)(float), const char* key);
    void deliver(const char* key, const Callback& callback);

    Callback videoCancelCallback;
    Callback videoRewardedCallback;
    Callback videoShowStartCallback;
    // The overlays this handler put up, so it takes down its own and not another with the name.
    engine::RefPtr<ProgressTouchDialog> spinner;
    engine::RefPtr<ProgressTouchDialog> blocker;
};
