/*
 * Passes rewarded-ad requests to a Java class and brings its reports back to game code through
 * four replaceable slots. Requests go out as static-style calls by class path, method name and
 * signature. Reports arrive at the C functions at the end, which queue a task with onGameThread;
 * that task runs the matching slot. Slots should be set before showReardedAd, since a report that
 * finds its slot empty has no effect.
 */
#include "platform/ads/CAdsDelegate.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/JniEntryPoints.h"
#include "platform/jni/JavaCall.h"
#include "platform/jni/SlotRunner.h"

using namespace javacall;

CAdsDelegate* CAdsDelegate::getInstance() {
    static CAdsDelegate* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("CAdsDelegate", [] { destroySingleton(instance); });
        instance = new CAdsDelegate();
    }
    return instance;
}

void CAdsDelegate::startLoadAds() {
    callVoid(classPath, "startLoadAds", sig::kVoid);
}
void CAdsDelegate::requestAds() {
    callVoid(classPath, "requestAds", sig::kVoid);
}
bool CAdsDelegate::isRewardedAdLoaded() {
    return callBool(classPath, "isRewardedAdLoaded", sig::kBool);
}

void CAdsDelegate::showReardedAd() {
    isCurrentSceneActive = true;
    callVoid(classPath, "showReardedAd", sig::kVoid);
}

void CAdsDelegate::onRewardedAdLoaded() {
    runSlot(loadedSlot);
}
void CAdsDelegate::onRewardedAdViewed() {
    runSlot(viewedSlot);
}
void CAdsDelegate::onRewardedAdClicked() {
    runSlot(clickedSlot);
}
void CAdsDelegate::onRewardedAdCanceled() {
    runSlot(canceledSlot);
}

// Also frees whatever the stored functions captured, so call it when an object they refer to is
// about to go away.
void CAdsDelegate::cleanRewardedCallbacks() {
    viewedSlot = nullptr;
    clickedSlot = nullptr;
    canceledSlot = nullptr;
    loadedSlot = nullptr;
}

namespace {
// The key has to be the very text used when the step was scheduled, or the timer is not found and
// keeps firing.
void unscheduleStep(const char* key, CAdsDelegate* target) {
    engine::Director::getInstance()->getScheduler()->unschedule(key, target);
}
}  // namespace

// Unscheduling comes first, which makes the step run once and lets the slot schedule the same step
// again without having it cancelled on return.
void CAdsDelegate::onUpdateRewardedAdLoaded(float) {
    unscheduleStep("onUpdateRewardedAdLoaded", this);
    runSlot(loadedSlot);
}
void CAdsDelegate::onUpdateRewardedAdViewed(float) {
    unscheduleStep("onUpdateRewardedAdViewed", this);
    runSlot(viewedSlot);
}
void CAdsDelegate::onUpdateRewardedAdClicked(float) {
    unscheduleStep("onUpdateRewardedAdClicked", this);
    runSlot(clickedSlot);
}
void CAdsDelegate::onUpdateRewardedAdCanceled(float) {
    unscheduleStep("onUpdateRewardedAdCanceled", this);
    runSlot(canceledSlot);
}
// The three test steps do not unschedule themselves, so a repeating timer runs the slot again on
// each tick until its owner stops it.
void CAdsDelegate::onTestRewardedAdLoaded(float) {
    runSlot(loadedSlot);
}
void CAdsDelegate::onTestRewardedAdShowed(float) {
    runSlot(viewedSlot);
}
void CAdsDelegate::onTestRewardedAdCanceled(float) {
    runSlot(canceledSlot);
}

extern "C" {

// The Java runtime finds these functions by name, which spells out package, class and method;
// renaming either side alone breaks the link.
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(JniEnv, JniClass) {
    // getInstance is called inside the task and not on the calling thread, because its lazy
    // creation takes no lock.
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdViewed(); });
}

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdClicked(); });
}

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdCanceled(); });
}

// The Java method has "Native" in its name, unlike the other three, but it leads to the loaded
// slot in the same way.
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdLoaded(); });
}

}  // extern "C"
