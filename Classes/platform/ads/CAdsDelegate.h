#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Drives the Java rewarded-video library and holds the slots its reports run. The asking flow
// fills the slots before it shows a video; a receiver empties its own slot when it runs.
class CAdsDelegate : public engine::Ref {
public:
    using Slot = std::function<void()>;

    static CAdsDelegate* getInstance();

    void startLoadAds();
    void requestAds();
    bool isRewardedAdLoaded();
    // The scene-active flag is set before the Java call, even when the method is missing.
    void showReardedAd();

    virtual bool getIsCurrentSceneActive() const { return isCurrentSceneActive; }
    virtual void setIsCurrentSceneActive(bool active) { isCurrentSceneActive = active; }
    virtual bool getIsCurrentDialogActive() const { return isCurrentDialogActive; }
    virtual void setIsCurrentDialogActive(bool active) { isCurrentDialogActive = active; }

    // Empties the viewed, clicked, canceled and loaded slots.
    void cleanRewardedCallbacks();
    void showInterstitialAd() {}

    void setRewardedAdLoadedCallback(Slot slot) { loadedSlot = std::move(slot); }
    void setRewardedAdViewedCallback(Slot slot) { viewedSlot = std::move(slot); }
    void setRewardedAdClickedCallback(Slot slot) { clickedSlot = std::move(slot); }
    void setRewardedAdCanceledCallback(Slot slot) { canceledSlot = std::move(slot); }

    // Run the slot if set; the slot keeps its function.
    void onRewardedAdLoaded();
    void onRewardedAdViewed();
    void onRewardedAdClicked();
    void onRewardedAdCanceled();

    // Scheduler steps (key = their name, target = this): unschedule themselves, then run the slot.
    void onUpdateRewardedAdLoaded(float dt);
    void onUpdateRewardedAdViewed(float dt);
    void onUpdateRewardedAdClicked(float dt);
    void onUpdateRewardedAdCanceled(float dt);
    // Run the loaded, viewed or canceled slot, for trying a flow without the Java side.
    void onTestRewardedAdLoaded(float dt);
    void onTestRewardedAdShowed(float dt);
    void onTestRewardedAdCanceled(float dt);

private:
    CAdsDelegate() = default;

    Slot loadedSlot;
    Slot viewedSlot;
    Slot clickedSlot;
    Slot canceledSlot;
    bool isCurrentSceneActive = false;
    bool isCurrentDialogActive = false;
    std::string classPath = "cn/velmora/toolkit/RewardedAdsLibrary";
};
