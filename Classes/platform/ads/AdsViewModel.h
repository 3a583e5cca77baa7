/*
 * Holds the texts and the one flag that describe an advertised app, without checking them.
 * AdsViewManager fills one model per accepted list entry and owns it, and BannerAdsView reads the
 * image path, the event names and the id back. Getters return copies, so a text already fetched
 * stays valid after the model changes or is released.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

// One app advertised by the house ads.
class AdsViewModel : public engine::Ref {
public:
    static AdsViewModel* create();  // autoreleased
    ~AdsViewModel() override = default;

    virtual std::string getAppName() const { return appName; }
    virtual void setAppName(std::string v) { appName = std::move(v); }
    virtual std::string getAppId() const { return appId; }
    virtual void setAppId(std::string v) { appId = std::move(v); }
    virtual std::string getAppIcon() const { return appIcon; }
    virtual void setAppIcon(std::string v) { appIcon = std::move(v); }
    virtual std::string getBannerImg() const { return bannerImg; }
    virtual void setBannerImg(std::string v) { bannerImg = std::move(v); }
    virtual std::string getBannerEventShow() const { return bannerEventShow; }
    virtual void setBannerEventShow(std::string v) { bannerEventShow = std::move(v); }
    virtual std::string getBannerEventOpen() const { return bannerEventOpen; }
    virtual void setBannerEventOpen(std::string v) { bannerEventOpen = std::move(v); }
    virtual std::string getBanner2Img() const { return banner2Img; }
    virtual void setBanner2Img(std::string v) { banner2Img = std::move(v); }
    virtual std::string getBanner2EventShow() const { return banner2EventShow; }
    virtual void setBanner2EventShow(std::string v) { banner2EventShow = std::move(v); }
    virtual std::string getBanner2EventOpen() const { return banner2EventOpen; }
    virtual void setBanner2EventOpen(std::string v) { banner2EventOpen = std::move(v); }
    virtual std::string getFullImg() const { return fullImg; }
    virtual void setFullImg(std::string v) { fullImg = std::move(v); }
    virtual std::string getFullEventShow() const { return fullEventShow; }
    virtual void setFullEventShow(std::string v) { fullEventShow = std::move(v); }
    virtual std::string getFullEventOpen() const { return fullEventOpen; }
    virtual void setFullEventOpen(std::string v) { fullEventOpen = std::move(v); }
    virtual bool getIsPortrait() const { return isPortrait; }
    virtual void setIsPortrait(bool v) { isPortrait = v; }

private:
    std::string appName;
    // Not empty in a model built by readList. It is the key for getAdsById and what the banner
    // passes on to open the store page.
    std::string appId;
    // Stays empty when the list entry has no text for it, so check before loading an image from
    // it.
    std::string appIcon;
    std::string bannerImg;
    std::string bannerEventShow;
    std::string bannerEventOpen;
    // readList sets these three together or leaves all three empty.
    std::string banner2Img;
    std::string banner2EventShow;
    std::string banner2EventOpen;
    std::string fullImg;
    std::string fullEventShow;
    std::string fullEventOpen;
    // True holds just for a model created directly; readList overwrites it for each entry, with
    // false when the list says nothing.
    bool isPortrait = true;
};
