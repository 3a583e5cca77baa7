/*
 * Runs one rewarded-video request at a time, from the caller's question to its callback. showVideo
 * stores the callbacks and either shows a loaded video at once or puts up a spinner and waits for
 * the load or the timeout. The ad side's outcome is not passed on directly: it schedules a delayed
 * step, and deliver then removes the blocker and calls back. The stored callbacks and the two
 * overlays are shared by all these stages, so a new request replaces the previous one's callbacks.
 */
#include "platform/ads/VideoAdsHandler.h"

#include "OverlayNames.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/dialogs/ProgressTouchDialog.h"

namespace {

constexpr const char* kViewedKey = "afterVideoAdsViewed";
constexpr const char* kCanceledKey = "afterVideoAdsCanceld";

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

CAdsDelegate* ads() {
    return CAdsDelegate::getInstance();
}

// Adds a new overlay to the running scene; null when there is no scene to cover.
ProgressTouchDialog* putUp(const char* name, bool banLayer, int timeoutSeconds) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    ProgressTouchDialog* dialog = ProgressTouchDialog::create();
    if (!dialog) return nullptr;
    dialog->setName(name);
    dialog->setmBanLayer(banLayer);
    // Zero leaves the dialog's own default in place. The blocker passes 0 because it does not
    // count down at all.
    if (timeoutSeconds > 0) dialog->setTimeoutSeconds(timeoutSeconds);
    scene->addChild(dialog, overlay::kOverlayZOrder);
    return dialog;
}

}  // namespace

VideoAdsHandler* VideoAdsHandler::getInstance() {
    // The handler is created once and a reset merely empties it, so pointers to it stay valid
    // across resets.
    static VideoAdsHandler* instance = [] {
        auto* handler = new VideoAdsHandler();
        engine::ResetRegistry::add("VideoAdsHandler", [handler] { handler->reset(); });
        return handler;
    }();
    return instance;
}

VideoAdsHandler::~VideoAdsHandler() = default;

void VideoAdsHandler::reset() {
    videoCancelCallback = nullptr;
    videoRewardedCallback = nullptr;
    videoShowStartCallback = nullptr;
    spinner.reset();
    blocker.reset();
}

void VideoAdsHandler::showVideo(const Callback& onRewarded, const Callback& onCanceled, std::string) {
    // Stored before the branch, because both paths can end in a callback: even a video reported as
    // loaded may be gone when showAvailableVideo checks again.
    videoRewardedCallback = onRewarded;
    videoCancelCallback = onCanceled;
    if (ads()->isRewardedAdLoaded()) {
        showAvailableVideo();
        return;
    }
    // A request still loading is taken over by this one.
    takeDownOverlay(spinner);
    if (ProgressTouchDialog* dialog = putUp(overlay::kProgress, false, kLoadTimeoutSeconds)) {
        ProgressTouchDialog* raw = dialog;
        dialog->setTimeoutCallback([this, raw](engine::Ref*) {
            // Forget the spinner only if it is still the one that timed out; a newer request may
            // have put up its own, which must stay tracked.
            if (spinner == raw) spinner.reset();
            onSpinnerTimeout();
        });
        spinner.reset(dialog);
    } else {
        // Nothing would ever time the wait out: end the request as cancelled.
        scheduleDelivery(&VideoAdsHandler::afterVideoAdsCanceld, kCanceledKey);
        return;
    }
    // Set before the request goes out, so that an answer arriving during requestAds still finds
    // its callback.
    ads()->setRewardedAdLoadedCallback([this] { onVideoAdsLoaded(); });
    ads()->requestAds();
}

void VideoAdsHandler::onSpinnerTimeout() {
    // Runs a copy, because the callback may call cleanVideoCallbacks, which empties the stored
    // function while it would be executing.
    if (Callback callback = videoCancelCallback) callback(this);
    ads()->setRewardedAdLoadedCallback(nullptr);
    CPlatformDelegate::getInstance()->doAlert(kNotLoadedAlert);
}

void VideoAdsHandler::onVideoAdsLoaded() {
    ads()->setRewardedAdLoadedCallback(nullptr);
    takeDownOverlay(spinner);
    showAvailableVideo();
}

void VideoAdsHandler::showAvailableVideo() {
    if (!ads()->isRewardedAdLoaded()) {
        // The video is gone: end the request as cancelled instead of leaving the caller waiting.
        scheduleDelivery(&VideoAdsHandler::afterVideoAdsCanceld, kCanceledKey);
        return;
    }
    takeDownOverlay(blocker);
    // Without a running scene putUp gives null, and the video is shown with no blocker.
    if (ProgressTouchDialog* dialog = putUp(overlay::kBanLayer, true, 0)) blocker.reset(dialog);
    ads()->setRewardedAdViewedCallback([this] {
        ads()->setRewardedAdViewedCallback(nullptr);
        if (ads()->getIsCurrentSceneActive())
            scheduleDelivery(&VideoAdsHandler::afterVideoAdsViewed, kViewedKey);
    });
    ads()->setRewardedAdCanceledCallback([this] {
        ads()->setRewardedAdCanceledCallback(nullptr);
        if (ads()->getIsCurrentSceneActive())
            scheduleDelivery(&VideoAdsHandler::afterVideoAdsCanceld, kCanceledKey);
    });
    if (Callback callback = videoShowStartCallback) callback(this);
    ads()->showReardedAd();
}

// The key must belong to the step: deliver stops the timer by the key its step passes, so
// afterVideoAdsViewed goes with kViewedKey and afterVideoAdsCanceld with kCanceledKey.
void VideoAdsHandler::scheduleDelivery(void (VideoAdsHandler::*step)(float), const char* key) {
    scheduler()->schedule([this, step](float dt) { (this->*step)(dt); }, this, kDeliveryDelay, false, key);
}

void VideoAdsHandler::deliver(const char* key, const Callback& callback) {
    // Stopped before the callback runs, so the outcome is delivered once and a timer that the
    // callback starts under the same key is not removed here.
    scheduler()->unschedule(key, this);
    // Blocker first and the callback from a copy: the callback may start the next video.
    Callback copy = callback;
    takeDownOverlay(blocker);
    if (copy) copy(this);
}

void VideoAdsHandler::afterVideoAdsViewed(float) {
    deliver(kViewedKey, videoRewardedCallback);
}

void VideoAdsHandler::afterVideoAdsCanceld(float) {
    deliver(kCanceledKey, videoCancelCallback);
}

// Cuts the request at each stage where an outcome could be waiting: the stored callbacks, the two
// delivery timers and the ad side's callbacks. Clearing the active flag also makes the outcome
// callbacks set in showAvailableVideo schedule nothing.
void VideoAdsHandler::cleanVideoCallbacks() {
    videoCancelCallback = nullptr;
    videoRewardedCallback = nullptr;
    videoShowStartCallback = nullptr;
    scheduler()->unschedule(kViewedKey, this);
    scheduler()->unschedule(kCanceledKey, this);
    ads()->cleanRewardedCallbacks();
    ads()->setIsCurrentSceneActive(false);
    takeDownOverlay(spinner);
    takeDownOverlay(blocker);
}
