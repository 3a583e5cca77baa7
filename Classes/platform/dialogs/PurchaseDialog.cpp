/*
 * Builds the gold panel and turns a watched video into gold. The offer button starts a request in
 * VideoAdsHandler, whose rewarded callback adds the gold, announces it and refreshes the label.
 * Separately, a banner height report moves the panel up after a short delay. Both VideoAdsHandler
 * and NativeAdsDelegate are singletons holding callbacks that capture this dialog, so onExit has
 * to disconnect them.
 */
#include "platform/dialogs/PurchaseDialog.h"

#include <cstdio>
#include <string>

#include "GameData.h"
#include "MultiLangLabelTTF.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/SongManager.h"

namespace {

constexpr char kBannerStepKey[] = "PurchaseDialog_bannerHeight";
const engine::Color3B kOfferBlue{6, 135, 226};
const engine::Color3B kWhite{255, 255, 255};

}  // namespace

PurchaseDialog::PurchaseDialog() {
    setBgPNG("img/dialog_purchase.png");
    setTopBgPNG("purchase/top.png");
}

void PurchaseDialog::onEnter() {
    // Leaving the stage can drop a request before either callback clears the flag, so each entry
    // starts with the button usable.
    videoBusy = false;
    BaseDialog::onEnter();
    initView();
}

void PurchaseDialog::initView() {
    using namespace engine;
    Sprite* bg = getBg();
    // Without a panel nothing is built and goldLabel stays null, which is why the reward step
    // tests it.
    if (!bg) return;
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    const Size size = bg->getContentSize();

    Sprite* goldBar = zox_CreateSprite("purchase/gold_bg.png");
    goldBar->setPosition(0.5f * size.width, size.height - 90);
    bg->addChild(goldBar);
    const Size barSize = goldBar->getContentSize();
    Sprite* goldIcon = zox_CreateSprite("purchase/gold1.png");
    // The icon is a sibling of the bar, not its child, so it is placed in panel coordinates:
    // centred on the bar's left end.
    goldIcon->setPosition(goldBar->getPosition().x - barSize.width / 2, goldBar->getPosition().y);
    bg->addChild(goldIcon);

    goldLabel = Label::createWithTTF(std::to_string(GameData::getInstance()->getGoldNum()), font, 32, Size(),
                                     TextHAlignment::Center, TextVAlignment::Center);
    goldLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    goldLabel->setPosition(0.63f * barSize.width, 0.5f * barSize.height);
    goldBar->addChild(goldLabel);

    Sprite* row = zox_CreateSprite("purchase/item_bg.png");
    row->setPosition(0.5f * size.width, size.height - 290);
    bg->addChild(row);
    const Size rowSize = row->getContentSize();
    Sprite* rowIcon = zox_CreateSprite("purchase/gold1.png");
    rowIcon->setPosition(60, 0.5f * rowSize.height);
    row->addChild(rowIcon);
    char amount[32];
    std::snprintf(amount, sizeof amount, "x %d", kRewardGolds);
    Label* amountLabel = Label::createWithTTF(amount, font, 32);
    amountLabel->setAnchorPoint(Vec2(0, 0.5f));
    amountLabel->setPosition(120, 0.5f * rowSize.height);
    amountLabel->setColor(kOfferBlue);
    row->addChild(amountLabel);

    MySprite* offer = zox_CreateMySprite(
        "purchase/btn_bg.png", [this](Ref* sender) { onVideoAdsClicked(sender); }, CLICK_EFFECT_SHRINK);
    if (offer) {
        const Size button = offer->getContentSize();
        offer->setPosition(rowSize.width - button.width / 2, 0.5f * rowSize.height);
        row->addChild(offer);
        MultiLangLabelTTF* free = MultiLangLabelTTF::create("purchase_free", 35, kWhite);
        Sprite* video = zox_CreateSprite("videoAD.png");
        // Text and icon are centred as a pair with a gap of 5: the text is anchored at its right
        // edge, the icon at its left. With a button 200 wide, text 80 and icon 40, the text ends
        // at 117.5 and the icon starts at 122.5, which leaves 37.5 free on both sides.
        const float lw = free ? free->getContentSize().width * free->getScaleX() : 0;
        const float iw = video->getContentSize().width * video->getScaleX();
        if (free) {
            free->setAnchorPoint(Vec2(1, 0.5f));
            free->setPosition((lw - iw + button.width - 5) / 2, button.height / 2);
            offer->addChild(free);
        }
        video->setAnchorPoint(Vec2(0, 0.5f));
        video->setPosition((lw - iw + button.width + 5) / 2, button.height / 2);
        offer->addChild(video);
    }

    // Uses whatever height is known now; the callback repeats the check 0.5 s after a later
    // measurement.
    onDelayBannerHeightMesured(0);
    NativeAdsDelegate::getInstance()->setBannerHeightMeasuredCallback(
        [this] { scheduleOnce([this](float dt) { onDelayBannerHeightMesured(dt); }, 0.5f, kBannerStepKey); });
}

void PurchaseDialog::onDelayBannerHeightMesured(float) {
    engine::Sprite* bg = getBg();
    if (!bg) return;
    const float banner = NativeAdsDelegate::getInstance()->getBannerHeight();
    const float bottom = bg->getPosition().y - bg->getContentSize().height / 2;
    // Works for a panel anchored at its centre. With y 400 and height 600 the lower edge is at
    // 100; a banner of 150 lifts the panel by 60, putting the edge at 160. A repeat with the same
    // banner then changes nothing, so the check can run more than once. A smaller banner does not
    // lower the panel again.
    if (banner > bottom) bg->setPosition(bg->getPosition().x, bg->getPosition().y + banner - bottom + 10);
}

void PurchaseDialog::onVideoAdsClicked(engine::Ref*) {
    if (videoBusy) return;
    videoBusy = true;
    // Kept apart from videoBusy, which is cleared as soon as an outcome arrives: the handler still
    // stores the callbacks after that, and onExit must know to clear them.
    askedForVideo = true;
    VideoAdsHandler::getInstance()->showVideo(
        [this](engine::Ref*) {
            onDelayDiamondUpdate(0);
            videoBusy = false;
        },
        [this](engine::Ref*) { videoBusy = false; }, "");
}

void PurchaseDialog::onDelayDiamondUpdate(float) {
    GameData* data = GameData::getInstance();
    // The gold is stored before the notification, so listeners that read the total see the new
    // one. The grant does not depend on the label or the active flag; those decide just the
    // visible refresh below.
    data->setGoldNum(data->getGoldNum() + kRewardGolds);
    SongManager::getInstance()->playEffect(kBonusSound);
    engine::NotificationCenter::getInstance().postNotification(notification::kUpdateGold);
    if (CAdsDelegate::getInstance()->getIsCurrentSceneActive() && goldLabel) {
        goldLabel->setString(std::to_string(data->getGoldNum()));
        goldLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.0f),
                                                      engine::ScaleTo::create(0.1f, 0.9f)));
    }
}

void PurchaseDialog::onExit() {
    // Also ends a banner step that is still waiting out its 0.5 s, which would otherwise move the
    // panel of a dialog that has left.
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    // A delivery the flow already scheduled would still reach this dialog after it is gone.
    if (askedForVideo) {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        askedForVideo = false;
    }
    // The delegate outlives this dialog and its slot captures this, so the slot must be emptied
    // here.
    NativeAdsDelegate::getInstance()->setBannerHeightMeasuredCallback(nullptr);
    BaseDialog::onExit();
}
