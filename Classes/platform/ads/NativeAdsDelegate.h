#pragma once

#include <functional>

#include "engine/base/Ref.h"

// Drives the Java native-ad banner shown over the app wall and two dialogs.
class NativeAdsDelegate : public engine::Ref {
public:
    static NativeAdsDelegate* getInstance();

    void onLoadNativeAds();
    void setVerticalGravity(int gravity);
    void showNativeBanner(bool show);
    void hideNativeBanner();
    // In design units; 0.0 when the Java side cannot say.
    float getBannerHeight();
    void showNativeAppWall();

    void setBannerHeightMeasuredCallback(std::function<void()> slot) { heightMeasuredSlot = std::move(slot); }
    // Runs the height-measured slot if set; the slot keeps its function.
    void onBannerHeightMeasured();
    // Scheduler step (key = its name, target = this): unschedules itself, runs the slot, empties it.
    void onUpdateBannerHeightMeasured(float dt);

private:
    NativeAdsDelegate() = default;

    static NativeAdsDelegate* _instance;
    std::function<void()> heightMeasuredSlot;
};
