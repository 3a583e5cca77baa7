#pragma once

#include <functional>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/base/Ref.h"

enum EHAligment {
    EHAligment_Left = 0,
    EHAligment_Center = 1,
    EHAligment_Right = 2,
};

// The one facade through which the game reaches the general platform services of the Java side.
// Keeps the banner state the game asked for and turns the Java side's banner and interstitial
// reports into one-shot delayed steps on the game thread.
class CPlatformDelegate : public engine::Ref {
public:
    static CPlatformDelegate* getInstance();

    // Delays of the steps that follow the Java side's reports, in seconds.
    static constexpr float kBannerShowDelay = 0.5f;
    static constexpr float kFullAdCloseDelay = 0.25f;
    static constexpr float kVideoEndDelay = 0.5f;
    // Added to the banner height the Java side gives.
    static constexpr float kBannerHeightMargin = 15.0f;

    // Retained engine callback actions: the banner-shown step runs the first, `doRate` the second
    // before the rating page opens.
    virtual engine::CallFunc* getBannerShowCall() const { return bannerShowCall.get(); }
    virtual void setBannerShowCall(engine::CallFunc* call) { bannerShowCall.reset(call); }
    virtual engine::CallFunc* getRateTouchCallBack() const { return rateTouchCallBack.get(); }
    virtual void setRateTouchCallBack(engine::CallFunc* call) { rateTouchCallBack.reset(call); }
    virtual bool getIsClickCloseFinish() const { return isClickCloseFinish; }
    virtual void setIsClickCloseFinish(bool value) { isClickCloseFinish = value; }

    void doRate();
    bool isNetworkConnected();
    void startLoadBannerAd();
    void doShowInterstitialAd();
    void doRequestFullAd();
    bool isFullAdFinished();
    bool getCanPlayVedio();
    void doShowVedioAd();
    void setBannerVisible(bool visible);
    void setBannerIsAtTop(bool top);
    void setHalfBannerAdVisiable(bool visible);
    float getBannerHeight();
    void doSetHorizontalAlignment(EHAligment alignment);
    void doEventByName(const std::string& name);
    void doEventVaule(const std::string& name, int value);
    void setPlayerLevel(int level);
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    void doOpenStoreUrl(const std::string& appId);
    void doOpenStoreUrlForCorlunet(const std::string& text);
    void doListDeveloperApps(const std::string& text);
    void doSendEmail();
    void showAppWall();
    // Reaches the Java side only while shaking is enabled.
    void doShake(int value);
    void doShareImage(const std::string& imagePath, const std::string& text, const std::string& extra);
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name, bool flag);
    std::string getInstallAppPackages();
    // The name parts of the installed apps matching the filter, ","-joined; "null" when none.
    std::string getInstalledGames(const std::string& filter);
    std::string getOnlineParam(const std::string& key);
    void doAlert(const std::string& text);
    void openWebUrl(const std::string& url);
    void onVibrate(int value);
    void onCancelVibrate();
    std::string getReleaseVersion();
    std::string getDeviceIdentify();
    std::string getTotalMemory();
    std::string getMemoryFree();
    std::string getInternalToatalSpace();
    std::string getCurVersionName();
    int getCurVersionCode();
    bool isShowBannerToPhone();

    bool getIsBannerShow() const { return isBannerShow; }
    bool getBannerIsAtTop() const { return bannerIsAtTop; }
    bool getBannerIsVisible() const { return bannerIsVisible; }
    // Read from the user-defaults store, not from the flag.
    bool getEnableShake() const;
    void setEnableShake(bool enable);
    bool isDeviceIPhoneX() const { return false; }
    bool isDeviceIPhoneXSh() const { return false; }
    bool isDeviceIPhoneXXh() const { return false; }

    // Offered; they do nothing here.
    void doShowMoreGames() {}
    void doPlaySound(const std::string&) {}
    void doSetAdBorderVisible(bool) {}
    void doCallVoid_VoidFunctions(const std::string&) {}
    void doCallVoid_StrFunctions(const std::string&, const std::string&) {}
    void doCallVoid_StrIntFunctions(const std::string&, const std::string&, int) {}
    void doCallVoid_StrFloatFunctions(const std::string&, const std::string&, float) {}

    // Runs once, 0.25 s after the next interstitial closes, then is emptied.
    void setFullAdClosedCallback(std::function<void()> callback) {
        fullAdClosedCallback = std::move(callback);
    }
    // Runs 0.5 s after each platform video ends; kept.
    void setVedioPlayEnd_callBack(std::function<void()> callback) { videoEndCallback = std::move(callback); }
    void setCopyPictureCallbacks(std::function<void()> finished, std::function<void()> failed);
    void onCopyPictureToPhotoFinish();
    void onCopyPictureToPhotoDefeat();

    // Reports of the Java side.
    void onBannerShow();
    void onFullAdClose();
    void onFullAdClickClose();
    void doVedioPlayCallBack();

private:
    CPlatformDelegate();

    void _BannerShowcCall(float);
    void delayTimeFullAdClose(float);
    void onUpdateVedioAdEnd(float);
    void scheduleStepOnce(void (CPlatformDelegate::*step)(float), const char* key, float delay);

    engine::RefPtr<engine::CallFunc> bannerShowCall;
    engine::RefPtr<engine::CallFunc> rateTouchCallBack;
    std::function<void()> copyFinishedCallback;
    std::function<void()> copyFailedCallback;
    std::function<void()> fullAdClosedCallback;
    bool isClickCloseFinish = false;
    bool isBannerShow = false;
    bool bannerIsAtTop = true;
    bool bannerIsVisible = true;
    bool enableShake = false;
    std::function<void()> videoEndCallback;
};
