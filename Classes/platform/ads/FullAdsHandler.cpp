/*
 * Holds back a continuation while an ad is shown or a short delay passes, with a touch blocker up
 * meanwhile. showFull and onPopScene each have their own blocker, callback and timer key, so one
 * can wait without disturbing the other. Each path ends the same way: take the blocker down, empty
 * the stored callback, then run it.
 */
#include "platform/ads/FullAdsHandler.h"

#include "OverlayNames.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/dialogs/FullTouchDialog.h"

namespace {
// These keys identify the timers on this handler, so schedule and unschedule must use the same
// one.
constexpr const char* kCanceledKey = "onCallAdsCanceld";
constexpr const char* kPopSceneKey = "onPopSceneCallback";

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}
}  // namespace

FullAdsHandler* FullAdsHandler::getInstance() {
    static FullAdsHandler* instance = [] {
        auto* handler = new FullAdsHandler();
        // The hook clears the state but does not delete the object, so pointers from getInstance
        // stay valid after a reset.
        engine::ResetRegistry::add("FullAdsHandler", [handler] { handler->reset(); });
        return handler;
    }();
    return instance;
}

FullAdsHandler::~FullAdsHandler() = default;

// Pending callbacks are dropped without being run. A timer that still fires afterwards finds its
// callback empty and does nothing more than unschedule itself.
void FullAdsHandler::reset() {
    fullCancelCallback = nullptr;
    popSceneCallback = nullptr;
    fullBlocker.reset();
    popBlocker.reset();
}

FullTouchDialog* FullAdsHandler::putUpBlocker(engine::RefPtr<FullTouchDialog>& blocker) {
    // A second request takes over the first: its blocker must not stay behind.
    takeDownOverlay(blocker);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    FullTouchDialog* dialog = FullTouchDialog::create();
    if (!dialog) return nullptr;
    dialog->setName(overlay::kBanLayer);
    scene->addChild(dialog, overlay::kTopZOrder);
    blocker.reset(dialog);
    return dialog;
}

void FullAdsHandler::showFull(std::function<void()> callback, bool skip) {
    // Without a running scene there is no blocker and hence no timeout, but the ad or the timer
    // below still leads to the continuation.
    if (FullTouchDialog* dialog = putUpBlocker(fullBlocker))
        dialog->setTimeoutCallback([this](engine::Ref*) { afterCallAdsCanceld(); });
    // Replaces a continuation that is still waiting; the earlier one is then never run.
    fullCancelCallback = std::move(callback);
    if (!skip && CPlatformDelegate::getInstance()->isFullAdFinished()) {
        showAvailableFull();
    } else {
        // Even with no ad to show, the callback goes through a timer, so it does not run inside
        // the caller's own showFull call.
        scheduler()->schedule([this](float dt) { onCallAdsCanceld(dt); }, this, kSkipDelay, false,
                              kCanceledKey);
    }
}

void FullAdsHandler::showAvailableFull() {
    // The closed callback is in place before the ad is requested, so an early close report is not
    // lost.
    CPlatformDelegate::getInstance()->setFullAdClosedCallback([this] { afterCallAdsCanceld(); });
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

void FullAdsHandler::onCallAdsCanceld(float) {
    // The timer was scheduled to repeat, so removing it here makes it fire once.
    scheduler()->unschedule(kCanceledKey, this);
    afterCallAdsCanceld();
}

// Several triggers may arrive for one request. If the ad closes after 3 s, the callback runs then,
// and a later trigger finds it empty and does nothing.
void FullAdsHandler::afterCallAdsCanceld() {
    takeDownOverlay(fullBlocker);
    // Emptied before it runs: the continuation may ask for the next interstitial.
    auto callback = std::move(fullCancelCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    fullCancelCallback = nullptr;
    if (callback) callback();
}

void FullAdsHandler::onPopScene(std::function<void()> callback) {
    putUpBlocker(popBlocker);
    popSceneCallback = std::move(callback);
    scheduler()->schedule([this](float dt) { onPopSceneCallback(dt); }, this, kPopSceneDelay, false,
                          kPopSceneKey);
}

void FullAdsHandler::onPopSceneCallback(float) {
    scheduler()->unschedule(kPopSceneKey, this);
    // The blocker goes before the callback runs, while the scene it was put on has not yet been
    // changed by that callback.
    takeDownOverlay(popBlocker);
    auto callback = std::move(popSceneCallback);
    popSceneCallback = nullptr;
    if (callback) callback();
}
