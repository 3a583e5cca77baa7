/*
 * Builds a dialog around one SongRecordModel whose single button serves every kind of unlock.
 * initView creates all marks and texts once, and updateView hides them and shows the set that fits
 * the record's state. A press goes to onConfirmClick, which opens the purchase dialog when gold is
 * short, asks for a video, or calls the confirm callback. A watched video saves the unlock and may
 * re-enter onConfirmClick to finish. The native banner and the song preview last from onEnter to
 * onExit.
 */
#include "home/UnlockSongDialog.h"
#include "OverlayNames.h"

#include <cstdio>
#include <new>
#include <string>

#include "CStrinCfg.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Scene.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/PurchaseDialog.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

constexpr const char* kBgImage = "img/dialog_bg_short.png";
constexpr const char* kTopImage = "img/dialog_unlock_top.png";
constexpr const char* kBannerStepKey = "UnlockSongDialog_bannerHeight";
constexpr const char* kUnlockSound = "audio/unlock_song.mp3";
const engine::Vec2 kTitlePos(0.5f, 0.324f);
const engine::Color3B kTitleColor(11, 126, 198);
constexpr float kTitleSize = 35;
const engine::Vec2 kDiscPos(0.5f, 0.778f);
// The disc's axis as a share of its picture. It serves as the picture's anchor and as the place of
// the turning parts, so all of them share one centre.
const engine::Vec2 kDiscAnchor(0.5f, 0.586f);
constexpr float kDiscHalfTurnTime = 3.f;
const engine::Vec2 kButtonPos(0.5f, 0.136f);
constexpr float kPlayTextSize = 37;
constexpr float kLevelTextSize = 28;
constexpr float kMarkGap = 10;
constexpr float kPriceGap = 20;
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);
// The four songs whose video unlock lasts one run, and their counter digits.
constexpr int kRecoveryFirstSong = 83;
constexpr int kRecoveryLastSong = 86;

std::string formatted(const std::string& format, int value) {
    char text[128];
    // The format must hold a single integer conversion, as value is the only argument. Text beyond
    // 127 bytes is cut.
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

engine::RepeatForever* turning() {
    using namespace engine;
    // Two half turns of 3 seconds make one full turn in 6. It is called once per node, so each
    // turning part gets its own action.
    return RepeatForever::create(Sequence::create(RotateBy::create(kDiscHalfTurnTime, 180.f),
                                                  RotateBy::create(kDiscHalfTurnTime, 180.f)));
}

}  // namespace

UnlockSongDialog* UnlockSongDialog::create(SongRecordModel* record) {
    return engine::createBy<UnlockSongDialog>([&](UnlockSongDialog* dialog) {
        dialog->setBgPNG(kBgImage);
        dialog->setTopBgPNG(kTopImage);
        // The record must be set before the dialog enters a scene, because initView, run from
        // onEnter, builds nothing without it.
        dialog->setRecord(record);
        return dialog->init();
    });
}

bool UnlockSongDialog::init() {
    return engine::Layer::init();
}

void UnlockSongDialog::onEnter() {
    BaseDialog::onEnter();
    NativeAdsDelegate::getInstance()->setVerticalGravity(0);
    NativeAdsDelegate::getInstance()->showNativeBanner(true);
    GameData::getInstance()->setBannterAdsVisible(false);
    initView();
}

void UnlockSongDialog::initView() {
    using namespace engine;
    engine::Sprite* bg = getBg();
    if (!record || !bg) return;
    const Size size = bg->getContentSize();
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();

    Label* title = Label::createWithTTF(record->getTitle(), font, kTitleSize);
    title->setColor(kTitleColor);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setPosition(kTitlePos.x * size.width, kTitlePos.y * size.height);
    bg->addChild(title, 1);

    Sprite* disc = zox_CreateSprite("img/unlock/disc_bg.png");
    disc->setAnchorPoint(kDiscAnchor);
    disc->setPosition(kDiscPos.x * size.width, kDiscPos.y * size.height);
    bg->addChild(disc);
    const Size discSize = disc->getContentSize();
    turningDisc = zox_CreateSprite("img/unlock/disc_rotate.png");
    discIcon = zox_CreateSprite("img/unlock/disc_icon.png");
    for (Sprite* part : {turningDisc, discIcon}) {
        // The parts are children of the disc, so this is in the disc's own coordinates: on a 400
        // by 500 picture it gives (200, 293).
        part->setPosition(kDiscAnchor.x * discSize.width, kDiscAnchor.y * discSize.height);
        disc->addChild(part);
        part->runAction(turning());
    }

    unlockButton = MySprite::createWithSpriteFrameName(
        "unlock/unlock_btn_bg.png", [this](Ref* sender) { onConfirmClick(sender); }, CLICK_EFFECT_GRAY);
    if (unlockButton) {
        unlockButton->setPosition(kButtonPos.x * size.width, kButtonPos.y * size.height);
        bg->addChild(unlockButton);
        const Size button = unlockButton->getContentSize();
        videoMark = zox_CreateSprite("unlock/unlock_btn_video.png");
        videoMark->setAnchorPoint(Vec2(1, 0.5f));
        videoMark->setPosition(0.5f * button.width - kMarkGap, 0.5f * button.height);
        unlockButton->addChild(videoMark);
        goldMark = zox_CreateSprite("unlock/unlock_btn_gold.png");
        goldMark->setAnchorPoint(Vec2(1, 0.5f));
        goldMark->setPosition(0.5f * button.width, 0.5f * button.height);
        unlockButton->addChild(goldMark);
        priceLabel = CharMapLabel::createWithName(std::to_string(record->getUnlockVal()),
                                                  "img/number/dialog_confirm_val.png", 23, 34, '0');
        if (priceLabel) {
            priceLabel->setColor(kWhite);
            priceLabel->setAnchorPoint(Vec2(0, 0.5f));
            priceLabel->setPosition(0.5f * button.width, 0.5f * button.height);
            unlockButton->addChild(priceLabel);
        }
        playText = Label::createWithTTF(getLocalString("home_play"), font, kPlayTextSize);
        playText->setAnchorPoint(Vec2(0.5f, 0.5f));
        playText->setPosition(0.5f * button.width, 0.5f * button.height);
        unlockButton->addChild(playText);
        // getUnlockVal is a level here and a gold price in priceLabel; the unlock type decides in
        // updateView which of the two is shown.
        levelText = Label::createWithTTF(formatted(getLocalString("level_unlock"), record->getUnlockVal()),
                                         font, kLevelTextSize);
        levelText->setColor(kWhite);
        levelText->setAnchorPoint(Vec2(0.5f, 0.5f));
        levelText->setPosition(0.5f * button.width, 0.5f * button.height);
        unlockButton->addChild(levelText);
    }
    // Must follow the creation of the button's parts, since it measures and places them.
    updateView();
    SongManager::getInstance()->playSong(record->getID());

    // Run once now for a banner whose height is already known, then half a second after each later
    // measurement. The callback holds a bare this, which is why onExit clears it.
    onDelayBannerHeightMesured(0);
    NativeAdsDelegate::getInstance()->setBannerHeightMeasuredCallback(
        [this] { scheduleOnce([this](float dt) { onDelayBannerHeightMesured(dt); }, 0.5f, kBannerStepKey); });
}

void UnlockSongDialog::updateView() {
    using namespace engine;
    if (!record || !unlockButton) return;
    // Everything is hidden first, so a call after a change of state leaves no mark from the old
    // one.
    for (Node* part : std::initializer_list<Node*>{videoMark, goldMark, priceLabel, playText, levelText})
        if (part) part->setVisible(false);
    unlockButton->setColor(kWhite);
    const Size button = unlockButton->getContentSize();
    const float centre = 0.5f * button.width;
    if (record->checkIsUnlocked()) {
        // The video layout moves this text to the right of its mark, so it has to be centred again
        // once the song is unlocked.
        playText->setPosition(centre, 0.5f * button.height);
        playText->setVisible(true);
        return;
    }
    switch (record->getUnlockType()) {
        case SONG_UNLOCK_LEVEL:
            unlockButton->setColor(kGrey);
            levelText->setVisible(true);
            break;
        case SONG_UNLOCK_GOLD: {
            if (!priceLabel) break;
            const float mark = goldMark->getContentSize().width;
            const float price = priceLabel->getContentSize().width;
            // Centres mark, gap and price as one group, which works because kMarkGap is half of
            // kPriceGap. With centre 150, a mark 40 wide and a price 60 wide, the mark ends at 130
            // and the price starts at 150, so the group spans 90 to 210.
            const float markRight = centre + (mark - price) / 2 - kMarkGap;
            goldMark->setPosition(markRight, 0.5f * button.height);
            priceLabel->setPosition(markRight + kPriceGap, 0.5f * button.height);
            goldMark->setVisible(true);
            priceLabel->setVisible(true);
            break;
        }
        case SONG_UNLOCK_VIDEO: {
            // A press asks for a video, so the button is limited to one click; setting the count
            // to 0 readies it again, as the second callback given to showVideo does.
            unlockButton->setIsOnlyOnceClick(true);
            unlockButton->setCallbackActiveTimes(0);
            const float mark = videoMark->getContentSize().width;
            const float text = playText->getContentSize().width;
            const float markRight = centre + (mark - text) / 2 - kMarkGap;
            videoMark->setPosition(markRight, 0.5f * button.height);
            // The same centring as for gold, but this text is anchored at its middle, hence the
            // added half width. With centre 150, mark 40 and text 80, the mark ends at 120 and the
            // text spans 140 to 220.
            playText->setPosition(markRight + kPriceGap + text / 2, 0.5f * button.height);
            videoMark->setVisible(true);
            playText->setVisible(true);
            break;
        }
        default:
            break;
    }
}

void UnlockSongDialog::onConfirmClick(engine::Ref*) {
    if (!record) return;
    const SONG_UNLOCK_TYPE type = record->getUnlockType();
    // Having exactly the price is enough. When gold is short, the purchase dialog goes on the
    // running scene, this dialog stays open and the confirm callback is not called.
    if (type == SONG_UNLOCK_GOLD && GameData::getInstance()->getGoldNum() < record->getUnlockVal()) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        PurchaseDialog* purchase = PurchaseDialog::create();
        if (running && purchase) {
            purchase->setName(overlay::kPurchase);
            running->addChild(purchase, overlay::kOverlayZOrder);
        }
        return;
    }
    // Once the record counts as unlocked this branch is skipped, which lets the call from
    // onVideoAdsViewCallback reach the confirm callback instead of asking for another video.
    if (type == SONG_UNLOCK_VIDEO && !record->getIsUnlcoked()) {
        // The id is kept for the reward, which arrives later, and the flag tells onExit that video
        // callbacks may still be pending.
        videoSongId = record->getID();
        askedForVideo_ = true;
        VideoAdsHandler::getInstance()->showVideo(
            [this](engine::Ref* sender) { onVideoAdsViewCallback(sender); },
            [this](engine::Ref*) {
                if (unlockButton) unlockButton->setCallbackActiveTimes(0);
            },
            "");
        return;
    }
    if (confirmCallback_) confirmCallback_(this);
    // The press restored the button's normal colour; a level song still out of reach stays grey.
    if (unlockButton && record && type == SONG_UNLOCK_LEVEL && !record->checkIsUnlocked())
        unlockButton->setColor(kGrey);
}

void UnlockSongDialog::onVideoAdsViewCallback(engine::Ref*) {
    // Cleared first, so a repeated report of the same viewing finds no handler here.
    CAdsDelegate::getInstance()->setRewardedAdViewedCallback(nullptr);
    SongRecordManager* records = SongRecordManager::getInstance();
    if (videoSongId >= kRecoveryFirstSong && videoSongId <= kRecoveryLastSong) {
        // Each of the four songs counts in its own decimal digit: 83 adds 1, 84 adds 10, 85 adds
        // 100 and 86 adds 1000. From 0, one unlock of 83 and two of 85 give 201.
        int digit = 1;
        for (int id = kRecoveryFirstSong; id < videoSongId; ++id) digit *= 10;
        records->setRecoveryNumber(records->getRecoveryNumber() + digit);
    }
    records->saveUnlock(videoSongId, true);
    const bool active = CAdsDelegate::getInstance()->getIsCurrentSceneActive();
    SongManager::getInstance()->playEffect(kUnlockSound);
    // The unlock is saved in either case; only going on to the confirm step depends on the scene
    // being active.
    if (active) onConfirmClick(unlockButton);
}

void UnlockSongDialog::onDelayBannerHeightMesured(float) {
    engine::Sprite* bg = getBg();
    if (!bg) return;
    const float banner = NativeAdsDelegate::getInstance()->getBannerHeight();
    const float bottom = bg->getPosition().y - bg->getContentSize().height / 2;
    // The panel is only ever moved up. At y 640 and 900 high its lower edge is 190; a banner of
    // 250 lifts it by 70, to 260. A second call with the same banner then changes nothing.
    if (banner > bottom) bg->setPosition(bg->getPosition().x, bg->getPosition().y + (banner - bottom) + 10);
}

void UnlockSongDialog::onExit() {
    // Cleared before the timers are stopped below, so no new measurement can schedule another step
    // in between.
    NativeAdsDelegate::getInstance()->setBannerHeightMeasuredCallback(nullptr);
    NativeAdsDelegate::getInstance()->hideNativeBanner();
    GameData::getInstance()->setBannterAdsVisible(false);
    if (turningDisc) turningDisc->stopAllActions();
    if (discIcon) discIcon->stopAllActions();
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    // A reward delivered after the dialog left must not reach it.
    if (askedForVideo_) {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        // onVideoAdsViewCallback reads this flag to decide whether to go on to the confirm step.
        CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    }
    SongManager::getInstance()->stopPlaySong();
    engine::stopActionsAndTimers(this);
    BaseDialog::onExit();
}
