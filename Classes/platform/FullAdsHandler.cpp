/*
 * Puts a touch-swallowing layer over the running scene while an interstitial or a scene pop is
 * pending, then runs the caller's continuation. An interstitial wait can end through the ad's
 * closed callback, the layer's own timeout, or a short delay when no ad is shown. These paths meet
 * in afterCallAdsCanceld, which empties the stored continuation so that the first to arrive runs
 * it. The scene pop has its own layer, callback and key, and ends by its delay alone.
 */
#include "platform/FullAdsHandler.h"

#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/FullTouchDialog.h"

namespace {
constexpr const char* kCanceledKey = "onCallAdsCanceld";
constexpr const char* kPopSceneKey = "onPopSceneCallback";

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}
}  // namespace

// A reset clears the handler but does not delete it, so the `this` captured by the scheduled
// lambdas and the ad callback stays valid.
FullAdsHandler* FullAdsHandler::getInstance() {
    static FullAdsHandler* instance = [] {
        auto* handler = new FullAdsHandler();
        engine::ResetRegistry::add("FullAdsHandler", [handler] { handler->reset(); });
        return handler;
    }();
    return instance;
}

FullAdsHandler::~FullAdsHandler() = default;

void FullAdsHandler::reset() {
    fullCancelCallback = nullptr;
    popSceneCallback = nullptr;
    fullBlocker.reset();
    popBlocker.reset();
}

// The member is emptied before the layer leaves the scene, and `held` keeps the layer alive until
// the end. A layer its scene has already dropped has no parent and needs no removal.
void FullAdsHandler::removeBlocker(engine::RefPtr<FullTouchDialog>& blocker) {
    engine::RefPtr<FullTouchDialog> held = std::move(blocker);
    blocker.reset();
    if (held && held->getParent()) held->removeFromParent();
}

// An earlier continuation still waiting is overwritten without being run. With no running scene
// the wait goes on without a layer, and so without the layer's timeout.
void FullAdsHandler::showFull(std::function<void()> callback, bool skip) {
    // A second request takes over the first: its blocker must not stay behind.
    removeBlocker(fullBlocker);
    if (FullTouchDialog* dialog = FullTouchDialog::create()) {
        dialog->setName(kBlockerName);
        dialog->setTimeoutCallback([this](engine::Ref*) { afterCallAdsCanceld(); });
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(dialog, kBlockerZOrder);
            fullBlocker.reset(dialog);
        }
    }
    fullCancelCallback = std::move(callback);
    // With `skip` set, the ad's state is not asked for. The other branch goes through the
    // scheduler instead of calling directly, so the continuation runs after showFull has returned.
    if (!skip && CPlatformDelegate::getInstance()->isFullAdFinished()) {
        showAvailableFull();
    } else {
        scheduler()->schedule([this](float dt) { onCallAdsCanceld(dt); }, this, kSkipDelay, false,
                              kCanceledKey);
    }
}

void FullAdsHandler::showAvailableFull() {
    // Set before the ad is requested, so that a close report finds it in place.
    CPlatformDelegate::getInstance()->setFullAdClosedCallback([this] { afterCallAdsCanceld(); });
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

void FullAdsHandler::onCallAdsCanceld(float) {
    scheduler()->unschedule(kCanceledKey, this);
    afterCallAdsCanceld();
}

void FullAdsHandler::afterCallAdsCanceld() {
    removeBlocker(fullBlocker);
    // Emptied before it runs: the continuation may ask for the next interstitial.
    auto callback = std::move(fullCancelCallback);
    fullCancelCallback = nullptr;
    if (callback) callback();
}

void FullAdsHandler::onPopScene(std::function<void()> callback) {
    removeBlocker(popBlocker);
    if (FullTouchDialog* dialog = FullTouchDialog::create()) {
        // Both kinds of layer carry this name, so they are told apart by the member that holds
        // them.
        dialog->setName(kBlockerName);
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(dialog, kBlockerZOrder);
            popBlocker.reset(dialog);
        }
    }
    popSceneCallback = std::move(callback);
    scheduler()->schedule([this](float dt) { onPopSceneCallback(dt); }, this, kPopSceneDelay, false,
                          kPopSceneKey);
}

// The layer is gone and the member empty before the continuation runs, so it can call onPopScene
// again without its new callback being wiped.
void FullAdsHandler::onPopSceneCallback(float) {
    scheduler()->unschedule(kPopSceneKey, this);
    removeBlocker(popBlocker);
    auto callback = std::move(popSceneCallback);
    popSceneCallback = nullptr;
    if (callback) callback();
}
