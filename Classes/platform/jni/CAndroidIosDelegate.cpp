/*
 * Turns C++ calls into static calls on one Java class and passes two events back to the platform
 * facade. Most methods hand a Java method name and their arguments to the CJavaHelper wrapper
 * whose signature fits; two build the call directly with javacall and take the class path from the
 * same helper. No result is cached here, so a repeated query goes to Java again. Java methods are
 * looked up by name, so a string here must match the Java method letter for letter, including its
 * spelling and capitals.
 */
#include "platform/jni/CAndroidIosDelegate.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/CPlatformDelegate.h"
#include "platform/jni/CJavaHelper.h"
#include "platform/jni/JavaCall.h"

namespace {

CJavaHelper& java() {
    return *CJavaHelper::getInstance();
}
// Read from the helper on each use, so a path set later with setClassPath takes effect here too.
const std::string& generalClass() {
    return CJavaHelper::getInstance()->getClassPath();
}

}  // namespace

CAndroidIosDelegate* CAndroidIosDelegate::getInstance() {
    static CAndroidIosDelegate* instance = nullptr;
    if (!instance) {
        // The reset hook is registered just before the object is built, and the null check above
        // builds a new one if the pointer has been cleared.
        engine::ResetRegistry::add("CAndroidIosDelegate", [] { destroySingleton(instance); });
        instance = new CAndroidIosDelegate();
    }
    return instance;
}

void CAndroidIosDelegate::doAlert(const std::string& text) {
    java().callStaticVoidStringFunction("alert", text);
}
void CAndroidIosDelegate::showAppWall() {
    java().callStaticVoidVoidFunction("showAppWall");
}
void CAndroidIosDelegate::doRate() {
    java().callStaticVoidVoidFunction("doRate");
}
bool CAndroidIosDelegate::isNetworkConnected() {
    return java().callStaticBoolVoidFunction("isNetworkConnected");
}
// Passes a constant true; the Java method takes a flag that callers of this one can't set.
void CAndroidIosDelegate::doShowInterstitialAd() {
    java().callStaticVoidBoolFunction("doShowFullAd", true);
}
bool CAndroidIosDelegate::canShowVedioAd() {
    return java().callStaticBoolVoidFunction("canShowVedioAd");
}
void CAndroidIosDelegate::doShowVedioAd() {
    java().callStaticVoidVoidFunction("doShowVedioAd");
}
// The Java name, startLoadAds, differs from the C++ one, as also happens in setBannerIsAtTop,
// doHorizontalAlignment and doGetInstalledGames; the string decides which method runs.
void CAndroidIosDelegate::startLoadBannerAd() {
    java().callStaticVoidVoidFunction("startLoadAds");
}
void CAndroidIosDelegate::doRequestFullAd() {
    java().callStaticVoidVoidFunction("doRequestFullAd");
}
bool CAndroidIosDelegate::isFullAdFinished() {
    return java().callStaticBoolVoidFunction("isFullAdFinished");
}
bool CAndroidIosDelegate::isBannerAdLoaded() {
    return java().callStaticBoolVoidFunction("isBannerAdLoaded");
}
void CAndroidIosDelegate::setBannerIsAtTop(bool top) {
    java().callStaticVoidBoolFunction("setBannerIsTop", top);
}

void CAndroidIosDelegate::setBannerVisible(bool visible) {
    java().callStaticVoidBoolFunction("setBannerVisible", visible);
}

void CAndroidIosDelegate::setHalfBannerAdVisiable(bool visible) {
    java().callStaticVoidBoolFunction("setHalfBannerAdVisiable", visible);
}

// No scaling happens here; the caller gets the helper's float as it is.
float CAndroidIosDelegate::getBannerHeight() {
    return java().callStaticFloatVoidFunction("getBannerHeight");
}

void CAndroidIosDelegate::doEventByName(const std::string& name) {
    java().callStaticVoidStringFunction("doEventByName", name);
}

// Goes through an int wrapper, so a missing Java method shows a box; the same holds for
// doEventVaule, doHorizontalAlignment and doShake.
void CAndroidIosDelegate::setPlayerLevel(int level) {
    java().callStaticVoidIntFunction("setPlayerLevel", level);
}

void CAndroidIosDelegate::doEventVaule(const std::string& name, int value) {
    java().callStaticVoidString_IntFunction("doEventVaule", name, value);
}

void CAndroidIosDelegate::doEventPageStart(const std::string& name) {
    java().callStaticVoidStringFunction("doEventPageStart", name);
}

void CAndroidIosDelegate::doEventPageEnd(const std::string& name) {
    java().callStaticVoidStringFunction("doEventPageEnd", name);
}

void CAndroidIosDelegate::doOpenStoreUrl(const std::string& appId) {
    java().callStaticVoidStringFunction("doOpenStoreUrl", appId);
}

void CAndroidIosDelegate::doOpenStoreUrlForCorlunet(const std::string& text) {
    java().callStaticVoidStringFunction("doOpenStoreUrlForCorlunet", text);
}

void CAndroidIosDelegate::doListDeveloperApps(const std::string& text) {
    java().callStaticVoidStringFunction("doListDeveloperApps", text);
}

void CAndroidIosDelegate::doSendEmail() {
    java().callStaticVoidVoidFunction("doSendEmail");
}

// The helper has no wrapper for two strings with a bool result, so the JNI signature is written
// out: two String parameters, then Z for a boolean return.
bool CAndroidIosDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name, bool) {
    return javacall::callBool(generalClass(), "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                              {path, name});
}

void CAndroidIosDelegate::doHorizontalAlignment(int value) {
    java().callStaticVoidIntFunction("setHorizontalAlignment", value);
}

void CAndroidIosDelegate::doShake(int value) {
    java().callStaticVoidIntFunction("doShake", value);
}

// The three strings travel in the declared order. They share one type, so the signature lookup
// can't notice a swap.
void CAndroidIosDelegate::doShareImage(const std::string& imagePath, const std::string& text,
                                       const std::string& extra) {
    java().callStaticVoidString3Function("doShareImage", imagePath, text, extra);
}

std::string CAndroidIosDelegate::doGetInstalledGames() {
    return java().callStaticStringVoidFunction("GetInstallApps");
}

std::string CAndroidIosDelegate::getOnlineParam(const std::string& key) {
    return java().callStaticString_StringFunction("GetOnlineParam", key);
}

std::string CAndroidIosDelegate::getDeviceIdentify() {
    return java().callStaticStringVoidFunction("GetDeviceIdentify");
}
std::string CAndroidIosDelegate::getReleaseVersion() {
    return java().callStaticStringVoidFunction("GetReleaseVersion");
}

// Unlike the other int-taking calls, a missing "vibrate" shows no box.
void CAndroidIosDelegate::vibrate(int value) {
    // int32_t has the width of the Java int that the signature names.
    javacall::callVoid(generalClass(), "vibrate", javacall::sig::kVoidInt, {int32_t(value)});
}

void CAndroidIosDelegate::cancelVibrate() {
    java().callStaticVoidVoidFunction("cancelVibrate");
}
void CAndroidIosDelegate::openWebUrl(const std::string& url) {
    java().callStaticVoidStringFunction("openWebUrl", url);
}
// The memory and storage figures come back as text; a caller that needs numbers must parse them.
std::string CAndroidIosDelegate::getTotalMemory() {
    return java().callStaticStringVoidFunction("getTotalMemory");
}
std::string CAndroidIosDelegate::getMemoryFree() {
    return java().callStaticStringVoidFunction("getMemoryFree");
}

std::string CAndroidIosDelegate::getInternalToatalSpace() {
    return java().callStaticStringVoidFunction("getInternalToatalSpace");
}

std::string CAndroidIosDelegate::getCurVersionName() {
    return java().callStaticStringVoidFunction("getCurVersionName");
}
int CAndroidIosDelegate::getCurVersionCode() {
    return java().callStaticIntVoidFunction("getCurVersionCode");
}

// From here the direction is reversed: an event goes up to the facade instead of down to Java.
void CAndroidIosDelegate::onBannerShow() {
    CPlatformDelegate::getInstance()->onBannerShow();
}
void CAndroidIosDelegate::onVedioAdEnd() {
    CPlatformDelegate::getInstance()->doVedioPlayCallBack();
}
