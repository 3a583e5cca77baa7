#pragma once

#include "BaseDialog.h"
#include "engine/ui/Label.h"

// The gold dialog: the player's gold and one offer, 50 gold for watching a rewarded video.
// Opened as "purchase" on the running scene at z 1001. When it leaves the stage it disconnects
// the video flow, so an outcome that arrives later never reaches it.
class PurchaseDialog : public BaseDialog {
public:
    static constexpr int kRewardGolds = 50;
    static constexpr const char* kBonusSound = "audio/bonus_diamond.mp3";

    PurchaseDialog();
    ENGINE_CREATE_FUNC(PurchaseDialog)

    void onEnter() override;
    void onExit() override;

    void initView();
    // The offer button's handler: one video at a time.
    void onVideoAdsClicked(engine::Ref* sender);
    // Grants the reward and refreshes the gold label.
    void onDelayDiamondUpdate(float dt);
    // Lifts the panel 10 points above a native banner that would cover its lower edge.
    void onDelayBannerHeightMesured(float dt);

    bool isVideoBusy() const { return videoBusy; }
    engine::Label* getGoldLabel() const { return goldLabel; }

private:
    bool videoBusy = false;
    // This dialog asked for a video, so its callbacks may still be stored in the flow.
    bool askedForVideo = false;
    engine::Label* goldLabel = nullptr;
};
