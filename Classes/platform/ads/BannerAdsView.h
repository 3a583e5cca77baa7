#pragma once

#include "MySprite.h"
#include "platform/ads/AdsViewModel.h"

// A house-ad banner: the app's banner image with four looping glints; a tap opens its store page.
class BannerAdsView : public MySprite {
public:
    // Null when the model is null or its banner image cannot be loaded. The model is not retained.
    static BannerAdsView* create(AdsViewModel* model);

    virtual AdsViewModel* getAdsView() const { return adsView; }
    virtual void setAdsView(AdsViewModel* model) { adsView = model; }

    bool init() override;
    // Sends the model's banner-shown event.
    void show();
    void onBannerClicked(engine::Ref* sender);

private:
    AdsViewModel* adsView = nullptr;
};
