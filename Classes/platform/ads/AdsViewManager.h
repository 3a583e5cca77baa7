#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "platform/ads/AdsViewModel.h"

// The house-ad list: up to three apps read from "data/ads_list.json", handed out in turn to the
// banner and to the full-screen ad (each with its own turn).
class AdsViewManager : public engine::Ref {
public:
    static constexpr int kMaxAds = 3;
    static constexpr const char* kListFile = "data/ads_list.json";

    // The first call creates the manager and reads the list.
    static AdsViewManager* getInstance();
    // Forgets the manager and its models (tests).
    static void destroyInstance();

    ~AdsViewManager() override;

    // Reads the packaged list; a missing, unparsable or empty list leaves no models.
    bool init();
    // Replaces the models with those of `json`. An element that is not an object, lacks a
    // required text or holds another type there is skipped (logged) and still counts among the
    // first three, like one with an empty "android_id".
    void readList(const std::string& json);

    virtual int getAdsCount() const { return adsCount; }
    virtual void setAdsCount(int count) { adsCount = count; }
    virtual int getCurBannerAdsIndex() const { return curBannerAdsIndex; }
    virtual void setCurBannerAdsIndex(int index) { curBannerAdsIndex = index; }
    virtual int getCurFullAdsIndex() const { return curFullAdsIndex; }
    virtual void setCurFullAdsIndex(int index) { curFullAdsIndex = index; }

    // The next model in turn; null when the list is empty.
    AdsViewModel* getNextBannerAds();
    AdsViewModel* getNextFullAds();
    AdsViewModel* getAdsById(const std::string& id) const;
    AdsViewModel* getAdsByName(const std::string& name) const;
    // The model in slot `index`, or null.
    AdsViewModel* getAdsAt(int index) const;

private:
    AdsViewManager() = default;
    void clearModels();
    AdsViewModel* takeTurn(int& index);

    static AdsViewManager* instance;

    int adsCount = 0;
    int curBannerAdsIndex = 0;
    int curFullAdsIndex = 0;
    AdsViewModel* models[kMaxAds] = {nullptr, nullptr, nullptr};
};
