/*
 * Forwards native banner and app wall requests to static Java methods, and keeps one callback to
 * run when the banner's height is known. The requests keep no state here; the callback slot is the
 * shared state. It can be run in two ways: directly, which leaves it set, or as a scheduler step,
 * which uses it up.
 */
#include "platform/ads/NativeAdsDelegate.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/jni/JavaCall.h"
#include "platform/jni/SlotRunner.h"

using namespace javacall;

namespace {
constexpr const char* kNativeAdsClass = "cn/velmora/toolkit/AdmobNativeUtils";
constexpr const char* kAppWallClass = "org/appshell/cpp/AppWallActivity";
}  // namespace

NativeAdsDelegate* NativeAdsDelegate::_instance = nullptr;

NativeAdsDelegate* NativeAdsDelegate::getInstance() {
    if (!_instance) {
        engine::ResetRegistry::add("NativeAdsDelegate", [] { destroySingleton(_instance); });
        _instance = new NativeAdsDelegate();
    }
    return _instance;
}

void NativeAdsDelegate::onLoadNativeAds() {
    callVoid(kNativeAdsClass, "loadAds", sig::kVoid);
}

void NativeAdsDelegate::setVerticalGravity(int gravity) {
    callVoid(kNativeAdsClass, "setVerticalGravity", sig::kVoidInt, {int32_t(gravity)});
}

void NativeAdsDelegate::showNativeBanner(bool show) {
    callVoid(kNativeAdsClass, "showBanner", sig::kVoidBool, {show});
}
void NativeAdsDelegate::hideNativeBanner() {
    callVoid(kNativeAdsClass, "hideBanner", sig::kVoid);
}
float NativeAdsDelegate::getBannerHeight() {
    return callFloat(kNativeAdsClass, "getBannerHeight", sig::kFloat);
}
void NativeAdsDelegate::showNativeAppWall() {
    callVoid(kAppWallClass, "start", sig::kVoid);
}
void NativeAdsDelegate::onBannerHeightMeasured() {
    runSlot(heightMeasuredSlot);
}

void NativeAdsDelegate::onUpdateBannerHeightMeasured(float) {
    engine::Director::getInstance()->getScheduler()->unschedule("onUpdateBannerHeightMeasured", this);
    // The slot is emptied before its function runs, so a function that sets a new callback does
    // not have it wiped afterwards. The explicit nullptr is needed because a moved-from
    // std::function has no specified content.
    auto slot = std::move(heightMeasuredSlot);
    heightMeasuredSlot = nullptr;
    if (slot) slot();
}
