/*
 * Links the game to the rewarded ads on the Java side. Requests go out through javacall; reports
 * come in through the extern "C" functions, which pass them to the game thread, where the
 * singleton runs the slot kept for that event.
 */
#include "platform/CAdsDelegate.h"

#include "platform/JavaCall.h"
#include "platform/JniEntryPoints.h"
#include "platform/SlotRunner.h"

using namespace javacall;

CAdsDelegate* CAdsDelegate::getInstance() {
    static CAdsDelegate* instance = new CAdsDelegate();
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
    // Set before the Java call, so a report that follows already finds the scene marked active.
    isCurrentSceneActive = true;
    // The string must match the Java method's name letter for letter, odd spelling included.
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

extern "C" {

// JNI finds this function by its name, which encodes package, class and method, so renaming either
// side breaks the link.
void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdViewed(); });
}

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdClicked(); });
}

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdCanceled(); });
}

void Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(JniEnv, JniClass) {
    onGameThread([] { CAdsDelegate::getInstance()->onRewardedAdLoaded(); });
}

}  // extern "C"
