/*
 * Declares a singleton that carries platform requests such as ads, analytics events, sharing,
 * vibration and device queries to Java. It has no data members, so nothing has to be prepared on
 * the object itself; the class path lives in CJavaHelper and must be set before a call can find
 * its method.
 */
#pragma once

#include <string>

// One method per static method of the general Java class; the class path is CJavaHelper's.
// Reached through the platform facade, never directly by the screens.
class CAndroidIosDelegate {
public:
    // Creates the object on first use; the private constructor keeps callers from building their
    // own.
    static CAndroidIosDelegate* getInstance();

    void doAlert(const std::string& text);
    void showAppWall();
    void doRate();
    bool isNetworkConnected();
    void doShowInterstitialAd();
    bool canShowVedioAd();
    void doShowVedioAd();
    void startLoadBannerAd();
    void doRequestFullAd();
    bool isFullAdFinished();
    bool isBannerAdLoaded();
    void setBannerIsAtTop(bool top);
    void setBannerVisible(bool visible);
    void setHalfBannerAdVisiable(bool visible);
    float getBannerHeight();
    void doEventByName(const std::string& name);
    void setPlayerLevel(int level);
    void doEventVaule(const std::string& name, int value);
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    void doOpenStoreUrl(const std::string& appId);
    void doOpenStoreUrlForCorlunet(const std::string& text);
    void doListDeveloperApps(const std::string& text);
    void doSendEmail();
    // The flag stays on this side.
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name, bool flag);
    void doHorizontalAlignment(int value);
    void doShake(int value);
    void doShareImage(const std::string& imagePath, const std::string& text, const std::string& extra);
    std::string doGetInstalledGames();
    std::string getOnlineParam(const std::string& key);
    std::string getDeviceIdentify();
    std::string getReleaseVersion();
    void vibrate(int value);
    void cancelVibrate();
    void openWebUrl(const std::string& url);
    std::string getTotalMemory();
    std::string getMemoryFree();
    std::string getInternalToatalSpace();
    std::string getCurVersionName();
    int getCurVersionCode();

    // Answered in C++ with a constant, so it needs no class path and no Java call.
    bool isShowBannerToPhone() { return true; }
    // Forwarded to the facade.
    void onBannerShow();
    // Ends in the facade's doVedioPlayCallBack.
    void onVedioAdEnd();

private:
    CAndroidIosDelegate() = default;
};
