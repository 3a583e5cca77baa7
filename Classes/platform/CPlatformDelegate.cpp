/*
 * Carries the game's requests for ads, analytics, sharing, vibration and device data to the
 * Android bridge object, and brings the Java side's reports back to the game. Many requests are
 * passed on as they are, while the banner, interstitial and shake calls also keep state here. A
 * report sets its flag, if it has one, and books a delayed step through scheduleStepOnce; the step
 * unschedules itself and then runs the stored callback. The banner wish links both directions,
 * because setBannerVisible stores it and the delayed banner step reads it.
 */
#include "platform/CPlatformDelegate.h"

#include "CSingleton.h"
#include "NotificationNames.h"
#include "ValueCodec.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "platform/JniEntryPoints.h"
#include "platform/jni/CAndroidIosDelegate.h"
#include "platform/jni/CJavaHelper.h"
#include "platform/jni/SlotRunner.h"

namespace {

// Slash-separated, as JNI writes class names. The exported functions at the end carry the same
// package and class in their names, so the two have to change together.
constexpr const char* kGeneralJavaClass = "cn/velmora/toolkit/FunctionLibrary";
// Name of the stored setting. Changing it would leave saved choices unread, and shaking would fall
// back to false.
constexpr const char* kEnableShakeKey = "EnableShake";

CAndroidIosDelegate& bridge() {
    return *CAndroidIosDelegate::getInstance();
}

}  // namespace

// Creates the object on first use. The reset hook captures nothing and works on the static
// pointer, so at reset it acts on whatever object that pointer then holds.
CPlatformDelegate* CPlatformDelegate::getInstance() {
    static CPlatformDelegate* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("CPlatformDelegate", [] { destroySingleton(instance); });
        instance = new CPlatformDelegate();
    }
    return instance;
}

// Caches the stored shake setting, false when nothing was saved, so that doShake can test a field
// instead of the store.
CPlatformDelegate::CPlatformDelegate() {
    enableShake = engine::UserDefault::getInstance().getBoolForKey(kEnableShakeKey, false);
    CJavaHelper::getInstance()->setClassPath(kGeneralJavaClass);
}

// Books a single run with interval 0 and no repeats. The key is what isScheduled and the step's
// own unschedule look up, so the text passed in has to equal the one used in the step. A second
// report leaves the first timing unchanged: with a 0.25 s delay and reports at 0 s and 0.1 s, the
// step still runs at about 0.25 s.
void CPlatformDelegate::scheduleStepOnce(void (CPlatformDelegate::*step)(float), const char* key,
                                         float delay) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // At most one pending run: a second report before the step ran adds nothing.
    if (scheduler->isScheduled(key, this)) return;
    scheduler->schedule([this, step](float dt) { (this->*step)(dt); }, this, 0.0f, 0, delay, false, key);
}

void CPlatformDelegate::doRate() {
    // Held while it runs: it may replace itself.
    if (engine::RefPtr<engine::CallFunc> call = rateTouchCallBack) call->execute();
    bridge().doRate();
}

bool CPlatformDelegate::isNetworkConnected() {
    bridge().isNetworkConnected();
    return true;
}

void CPlatformDelegate::startLoadBannerAd() {
    bridge().startLoadBannerAd();
}

// Clears the flag left by an earlier click-close, so that getIsClickCloseFinish speaks for this
// interstitial once its close is reported.
void CPlatformDelegate::doShowInterstitialAd() {
    isClickCloseFinish = false;
    bridge().doShowInterstitialAd();
}

void CPlatformDelegate::doRequestFullAd() {
    bridge().doRequestFullAd();
}
bool CPlatformDelegate::isFullAdFinished() {
    return bridge().isFullAdFinished();
}
bool CPlatformDelegate::getCanPlayVedio() {
    return bridge().canShowVedioAd();
}
void CPlatformDelegate::doShowVedioAd() {
    bridge().doShowVedioAd();
}

// The wish is stored as well as passed on, because _BannerShowcCall checks it after a banner
// report and hides the banner again if it is false.
void CPlatformDelegate::setBannerVisible(bool visible) {
    bannerIsVisible = visible;
    bridge().setBannerVisible(visible);
}

void CPlatformDelegate::setBannerIsAtTop(bool top) {
    bannerIsAtTop = top;
    bridge().setBannerIsAtTop(top);
}

void CPlatformDelegate::setHalfBannerAdVisiable(bool visible) {
    bridge().setHalfBannerAdVisiable(visible);
}
// A height of 50 from the bridge comes out as 65, and 0 still gives 15, so the result cannot serve
// as a test for a missing banner.
float CPlatformDelegate::getBannerHeight() {
    return bridge().getBannerHeight() + kBannerHeightMargin;
}

// The enum's numbers are what crosses the bridge (0 left, 1 center, 2 right), so reordering the
// enum would change what the other side receives.
void CPlatformDelegate::doSetHorizontalAlignment(EHAligment alignment) {
    bridge().doHorizontalAlignment(static_cast<int>(alignment));
}

void CPlatformDelegate::doEventByName(const std::string& name) {
    bridge().doEventByName(name);
}
void CPlatformDelegate::doEventVaule(const std::string& name, int value) {
    bridge().doEventVaule(name, value);
}
void CPlatformDelegate::setPlayerLevel(int level) {
    bridge().setPlayerLevel(level);
}
void CPlatformDelegate::doEventPageStart(const std::string& name) {
    bridge().doEventPageStart(name);
}
void CPlatformDelegate::doEventPageEnd(const std::string& name) {
    bridge().doEventPageEnd(name);
}
void CPlatformDelegate::doOpenStoreUrl(const std::string& appId) {
    bridge().doOpenStoreUrl(appId);
}
void CPlatformDelegate::doOpenStoreUrlForCorlunet(const std::string& text) {
    bridge().doOpenStoreUrlForCorlunet(text);
}
void CPlatformDelegate::doListDeveloperApps(const std::string& text) {
    bridge().doListDeveloperApps(text);
}
void CPlatformDelegate::doSendEmail() {
    bridge().doSendEmail();
}
void CPlatformDelegate::showAppWall() {
    bridge().showAppWall();
}

// Tests the cached field, so a value written to the store by other means than setEnableShake is
// not noticed here.
void CPlatformDelegate::doShake(int value) {
    if (enableShake) bridge().doShake(value);
}

void CPlatformDelegate::doShareImage(const std::string& imagePath, const std::string& text,
                                     const std::string& extra) {
    bridge().doShareImage(imagePath, text, extra);
}

bool CPlatformDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name, bool flag) {
    return bridge().doCopyPictureToPhoto(path, name, flag);
}

std::string CPlatformDelegate::getInstallAppPackages() {
    return bridge().doGetInstalledGames();
}

// The filter is searched in the whole entry, so text after the ";" can match as well as the name,
// and an empty filter lets everything through. With "Chess ;com.a,Go ;com.b," and the filter
// "com.b", the second entry has its ";" at index 3, so substr(0, 2) gives "Go".
std::string CPlatformDelegate::getInstalledGames(const std::string& filter) {
    std::string result;
    // Only pieces closed by a "," are entries; what follows the last "," is not one.
    for (const std::string& entry : splitString(bridge().doGetInstalledGames(), ",")) {
        if (!filter.empty() && entry.find(filter) == std::string::npos) continue;
        const size_t semicolon = entry.find(';');
        if (semicolon == std::string::npos) continue;
        if (!result.empty()) result += ",";
        // The name part: the text before the ";", less the one character just before it.
        result += entry.substr(0, semicolon > 0 ? semicolon - 1 : 0);
    }
    // An empty list is reported as the text "null", so callers have to compare with that word
    // instead of testing for emptiness.
    return result.empty() ? "null" : result;
}

std::string CPlatformDelegate::getOnlineParam(const std::string& key) {
    return bridge().getOnlineParam(key);
}
void CPlatformDelegate::doAlert(const std::string& text) {
    bridge().doAlert(text);
}
void CPlatformDelegate::openWebUrl(const std::string& url) {
    bridge().openWebUrl(url);
}
void CPlatformDelegate::onVibrate(int value) {
    bridge().vibrate(value);
}
void CPlatformDelegate::onCancelVibrate() {
    bridge().cancelVibrate();
}
std::string CPlatformDelegate::getReleaseVersion() {
    return bridge().getReleaseVersion();
}
std::string CPlatformDelegate::getDeviceIdentify() {
    return bridge().getDeviceIdentify();
}
std::string CPlatformDelegate::getTotalMemory() {
    return bridge().getTotalMemory();
}
std::string CPlatformDelegate::getMemoryFree() {
    return bridge().getMemoryFree();
}
std::string CPlatformDelegate::getInternalToatalSpace() {
    return bridge().getInternalToatalSpace();
}
std::string CPlatformDelegate::getCurVersionName() {
    return bridge().getCurVersionName();
}
int CPlatformDelegate::getCurVersionCode() {
    return bridge().getCurVersionCode();
}
bool CPlatformDelegate::isShowBannerToPhone() {
    return bridge().isShowBannerToPhone();
}

bool CPlatformDelegate::getEnableShake() const {
    return engine::UserDefault::getInstance().getBoolForKey(kEnableShakeKey, false);
}

// Writes both copies: the field takes effect in doShake at once, while the stored value is what
// getEnableShake and the constructor read.
void CPlatformDelegate::setEnableShake(bool enable) {
    enableShake = enable;
    engine::UserDefault::getInstance().setBoolForKey(kEnableShakeKey, enable);
}

void CPlatformDelegate::setCopyPictureCallbacks(std::function<void()> finished,
                                                std::function<void()> failed) {
    copyFinishedCallback = std::move(finished);
    copyFailedCallback = std::move(failed);
}

void CPlatformDelegate::onCopyPictureToPhotoFinish() {
    runSlot(copyFinishedCallback);
}

void CPlatformDelegate::onCopyPictureToPhotoDefeat() {
    runSlot(copyFailedCallback);
}

// The flag turns true at once, so getIsBannerShow already answers true during the delay, before
// the notifications are posted.
void CPlatformDelegate::onBannerShow() {
    isBannerShow = true;
    scheduleStepOnce(&CPlatformDelegate::_BannerShowcCall, "_BannerShowcCall", kBannerShowDelay);
}

void CPlatformDelegate::onFullAdClose() {
    isClickCloseFinish = false;
    scheduleStepOnce(&CPlatformDelegate::delayTimeFullAdClose, "delayTimeFullAdClose", kFullAdCloseDelay);
}

// Shares its step and key with onFullAdClose. If both reports arrive within 0.25 s, one step runs
// and the flag keeps the value of the later report, which the closed callback can read through
// getIsClickCloseFinish.
void CPlatformDelegate::onFullAdClickClose() {
    isClickCloseFinish = true;
    scheduleStepOnce(&CPlatformDelegate::delayTimeFullAdClose, "delayTimeFullAdClose", kFullAdCloseDelay);
}

void CPlatformDelegate::doVedioPlayCallBack() {
    scheduleStepOnce(&CPlatformDelegate::onUpdateVedioAdEnd, "onUpdateVedioAdEnd", kVideoEndDelay);
}

void CPlatformDelegate::_BannerShowcCall(float) {
    // Done first to free the key, so that a banner report made while the rest of this step runs
    // can book a new one.
    engine::Director::getInstance()->getScheduler()->unschedule("_BannerShowcCall", this);
    engine::NotificationCenter::getInstance().postNotification(notification::kBannerShow);
    engine::NotificationCenter::getInstance().postNotification(notification::kBannerShow2);
    // The game asked to hide the banner before the Java side showed it: hide it again.
    if (!bannerIsVisible) bridge().setBannerVisible(false);
    // Held while it runs, as in doRate: an action that calls setBannerShowCall would otherwise
    // release itself in mid-run.
    if (engine::RefPtr<engine::CallFunc> call = bannerShowCall) call->execute();
}

void CPlatformDelegate::delayTimeFullAdClose(float) {
    engine::Director::getInstance()->getScheduler()->unschedule("delayTimeFullAdClose", this);
    // Emptied before it runs, so it runs at most once even if it stores a new one.
    auto callback = std::move(fullAdClosedCallback);
    // A moved-from std::function has no specified content, so it is emptied explicitly; another
    // close report then finds nothing to run.
    fullAdClosedCallback = nullptr;
    if (callback) callback();
}

void CPlatformDelegate::onUpdateVedioAdEnd(float) {
    engine::Director::getInstance()->getScheduler()->unschedule("onUpdateVedioAdEnd", this);
    runSlot(videoEndCallback);
}

extern "C" {

// The instance is fetched inside the posted lambda, so a first-time creation also happens on the
// game thread. This report goes to CAndroidIosDelegate, while the two interstitial reports go
// straight to CPlatformDelegate.
void Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(JniEnv, JniClass) {
    onGameThread([] { CAndroidIosDelegate::getInstance()->onBannerShow(); });
}

// JNI finds the function by its name, built from package, class and method, so renaming it breaks
// the link to Java. The extern "C" block keeps C++ name mangling from altering it.
void Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed(JniEnv, JniClass) {
    onGameThread([] { CPlatformDelegate::getInstance()->onFullAdClose(); });
}

void Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed(JniEnv, JniClass) {
    onGameThread([] { CPlatformDelegate::getInstance()->onFullAdClickClose(); });
}

}  // extern "C"
