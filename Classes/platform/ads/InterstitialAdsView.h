#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/ads/AdsViewModel.h"

// A full-screen house ad: the app's picture over a dark veil, with open and close buttons.
// It swallows every touch while on the stage and removes itself when opened or closed.
class InterstitialAdsView : public engine::Layer {
public:
    // The model is not retained; without one the layer stays empty.
    static InterstitialAdsView* create(AdsViewModel* model);

    virtual AdsViewModel* getAdsView() const { return adsView; }
    virtual void setAdsView(AdsViewModel* model) { adsView = model; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Sends the model's shown event.
    void show();
    void onOpen(engine::Ref* sender);
    void onClose(engine::Ref* sender);

    engine::Sprite* getImage() const { return image; }

private:
    AdsViewModel* adsView = nullptr;
    engine::Sprite* image = nullptr;
};
