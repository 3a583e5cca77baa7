/*
 * Builds a scrolling grid of challenge cards and turns taps into a game start, a push of the song
 * list or a rewarded video. init lays out the fixed controls once, while initChallengeItems
 * rebuilds the cards from the manager's records, filtered by the rank type kept in GameData, on
 * entering and after a change of rank tab. Two flags hold back repeated taps: isClicked for taps
 * that leave the screen and isVideoShowing for the video. onEnter clears both.
 */
#include "challenge/ChallengeLayer.h"

#include <algorithm>

#include "CStrinCfg.h"
#include "GameData.h"
#include "NotificationNames.h"
#include "challenge/ChallengeItem.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ClippingNode.h"
#include "gui/zoxFunctions.h"
#include "home/SongSelectScene.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/AppwallButton.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/SongManager.h"

namespace {

// Fractions of the window (720x1280 design).
constexpr float kTabY = 0.918f;
constexpr float kSongButtonRight = 0.954f;
constexpr float kViewHeight = 0.83f;
constexpr float kVideoX = 0.12f;
constexpr float kVideoY = 0.86f;
constexpr float kColumnPitch = 0.305f;
// Added to heights on an iPhone X, so it moves the top controls down and shortens the scroll view
// by the same 60.
constexpr float kNotchOffset = -60;

constexpr const char* kSongButton = "img/challenge/btn_music.png";
constexpr const char* kVideoFrame = "1ad.png";
constexpr const char* kShineFrame = "xiaoguang.png";
constexpr const char* kRewardSound = "audio/bonus_diamond.mp3";
constexpr float kStencilAlpha = 0.05f;

}  // namespace

bool ChallengeLayer::init() {
    if (!engine::Layer::init()) return false;
    initView();
    return true;
}

void ChallengeLayer::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    const float dy = CPlatformDelegate::getInstance()->isDeviceIPhoneX() ? kNotchOffset : 0.f;

    rankControl_ = TabRankControl::create(
        static_cast<SONG_RANK_TYPE>(GameData::getInstance()->getChallengeRankType()), true);
    // Stays 0 when the tab control could not be created, which leaves the song button level with
    // kTabY.
    float tabHeight = 0;
    if (rankControl_) {
        rankControl_->setAnchorPoint(Vec2(0.5f, 1));
        rankControl_->setPosition(0.5f * win.width, kTabY * win.height + dy);
        rankControl_->setTabRankSelectCallback(
            [this](Ref* sender, SONG_RANK_TYPE type) { onRankTypeSelect(sender, type); });
        addChild(rankControl_, 1);
        tabHeight = rankControl_->getContentSize().height;
    }

    songButton_ = MySprite::create(
        kSongButton, [this](Ref* sender) { onSongSelectClick(sender); }, CLICK_EFFECT_GRAY);
    if (songButton_) {
        // The tab control hangs from its top edge, so half its height below kTabY is its middle,
        // and the button is lined up with that.
        songButton_->setPosition(kSongButtonRight * win.width - songButton_->getContentSize().width / 2,
                                 kTabY * win.height - tabHeight / 2 + dy);
        addChild(songButton_, 1);
    }

    // A window 1280 high gives 0.83 * 1280 = 1062.4, or 1002.4 with the notch offset.
    viewHeight = kViewHeight * win.height + dy;
    container = Node::create();
    scrollView = ScrollView::create(Size(win.width, viewHeight), container);
    if (scrollView) {
        scrollView->setDirection(ScrollView::Direction::Vertical);
        scrollView->setPosition(0, 0);
        addChild(scrollView);
    }

    const Vec2 adPosition(kVideoX * win.width, kVideoY * win.height + dy);
    // The choice between video button and app wall is made once, here. With the app wall
    // videoButton_ stays null, which onExit tests.
    if (CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        addVideoButton(adPosition);
    } else if (auto* wall = engine::createInstance<AppwallButton>()) {
        wall->setName(kAppWallName);
        wall->setAnchorPoint(Vec2(0.5f, 0));
        wall->setPosition(adPosition);
        addChild(wall, 1);
    }
    initChallengeItems();
}

void ChallengeLayer::addVideoButton(const engine::Vec2& position) {
    using namespace engine;
    videoButton_ = MySprite::createWithSpriteFrameName(
        kVideoFrame, [this](Ref* sender) { showAd(sender); }, CLICK_EFFECT_GRAY);
    if (!videoButton_) return;
    videoButton_->setName(kVideoName);
    videoButton_->setAnchorPoint(Vec2(0.5f, 0));
    videoButton_->setPosition(position);
    addChild(videoButton_, 1);

    const Size button = videoButton_->getContentSize();
    // The stencil is the button's own frame, so the shine shows only inside the icon's shape and
    // not across its whole rectangle.
    Sprite* stencil = zox_CreateSprite(kVideoFrame);
    stencil->setPosition(button.width / 2, button.height / 2);
    if (ClippingNode* clip = ClippingNode::create(stencil)) {
        clip->setAlphaThreshold(kStencilAlpha);
        videoButton_->addChild(clip);
        Sprite* shine = zox_CreateSprite(kShineFrame);
        const float shineHeight = shine->getContentSize().height;
        const float shineWidth = shine->getContentSize().width;
        // Fits the shine to the button's height; a frame of height 0 keeps scale 1 instead of
        // dividing by zero.
        shine->setScale(shineHeight > 0 ? button.height / shineHeight : 1.f);
        shine->setPosition(0, button.height / 2);
        shine->setOpacity(0);
        clip->addChild(shine);
        // One round lasts 4 s: the shine returns to the left edge while transparent, fades in,
        // crosses in 0.6 s and hides again. The squash below also takes 1.5 + 5 * 0.2 + 1.5 = 4 s,
        // so the loops stay in step and the sweep is over before the squash begins.
        shine->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.5f), MoveTo::create(0.01f, Vec2(0, button.height / 2)), FadeIn::create(0.01f),
            MoveTo::create(0.6f, Vec2(button.width + shineWidth, button.height / 2)), FadeOut::create(0.01f),
            DelayTime::create(2.87f))));
    }
    videoButton_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.5f), ScaleTo::create(0.2f, 1, 0.8f), ScaleTo::create(0.2f, 1, 1.1f),
        ScaleTo::create(0.2f, 1, 0.9f), ScaleTo::create(0.2f, 1, 1.05f), ScaleTo::create(0.2f, 1, 1),
        DelayTime::create(1.5f))));
}

void ChallengeLayer::initChallengeItems() {
    using namespace engine;
    // Old pointers and cards go first, so the early return for an empty result leaves no card of
    // the previous filter behind.
    challengeCount = 0;
    challenges.fill(nullptr);
    if (container) container->removeAllChildren();
    contentHeight = 0;

    ChallengesManager* manager = ChallengesManager::getInstance();
    const int rankType = GameData::getInstance()->getChallengeRankType();
    const auto& records = manager->getRecords();
    // Bounded by the array size, since challenges is filled below without a further check.
    const int total = std::min(manager->getRecordCount(), ChallengesManager::kMaxRecords);
    for (int i = 0; i < total; ++i) {
        ChallengeModel* record = records[i];
        if (!record) continue;
        // A rank type other than these two lets no record through and gives an empty grid.
        if (rankType == SONG_RANK_DEFAULT || (rankType == SONG_RANK_LIKE && record->getIsLiked()))
            challenges[challengeCount++] = record;
    }
    if (challengeCount == 0) {
        if (rankType == SONG_RANK_LIKE)
            CPlatformDelegate::getInstance()->doAlert(getLocalString("no_challenge_marked"));
        return;
    }

    const Size win = Director::getInstance()->getWinSize();
    // Rounds up to whole rows: 7 cards give (7 + 2) / 3 = 3 rows and a content height of 3 * 251 +
    // 168 = 921.
    const int rows = (challengeCount + kColumns - 1) / kColumns;
    contentHeight = rows * kRowPitch + kExtraHeight;
    for (int i = 0; i < challengeCount; ++i) {
        ChallengeItem* card = ChallengeItem::create(challenges[i]);
        // The position comes from i, so a card that could not be created leaves its cell empty and
        // the others stay in place.
        if (!card) continue;
        const int row = i / kColumns;
        const int column = i % kColumns;
        // Columns 0, 1 and 2 become -1, 0 and 1 around the centre: at a width of 720 the x values
        // are 140.4, 360 and 579.6. Rows count down from the content's top because y points up.
        card->setPosition(0.5f * win.width + kColumnPitch * win.width * (column - 1),
                          contentHeight - kFirstRowCentre - kRowPitch * row);
        card->setChallengeSelectCallback(
            [this](ChallengeItem* item, ChallengeModel* model) { onChallengeItemClick(item, model); });
        container->addChild(card);
    }
    container->setContentSize(Size(win.width, contentHeight));
    if (scrollView) {
        scrollView->setContentSize(Size(win.width, contentHeight));
        // Lines up the content's top with the view's top: 921 in a view of 1062.4 gives 141.4, and
        // 3180 for 36 cards gives -2117.6.
        scrollView->setContentOffset(Vec2(0, viewHeight - contentHeight), false);
    }
}

void ChallengeLayer::onEnter() {
    engine::Layer::onEnter();
    isClicked = false;
    isVideoShowing = false;
    if (scrollView) {
        scrollView->setTouchEnabled(false);
        scrollView->setTouchEnabled(true);
    }
    // Reads the records again, so a liked flag changed while the layer was off screen shows up in
    // the filter.
    initChallengeItems();
}

void ChallengeLayer::onExit() {
    engine::stopActionsAndTimers(this);
    // The callbacks passed on in showAd capture this, so they must not outlast the layer's time on
    // screen.
    if (videoButton_) VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    engine::Layer::onExit();
}

void ChallengeLayer::onChallengeItemClick(ChallengeItem*, ChallengeModel* model) {
    if (isClicked || !model) return;
    // Stays set until the next onEnter, so a second tap before the game scene takes over cannot
    // launch another challenge.
    isClicked = true;
    SongManager::getInstance()->playClickEffect();
    ChallengesManager::getInstance()->startChallengeGame(model->getID());
}

void ChallengeLayer::onRankTypeSelect(engine::Ref*, SONG_RANK_TYPE type) {
    // Stored first, because initChallengeItems reads the type back from GameData.
    GameData::getInstance()->setChallengeRankType(type);
    initChallengeItems();
}

void ChallengeLayer::onSongSelectClick(engine::Ref*) {
    if (isClicked) return;
    isClicked = true;
    if (SongSelectScene* list = engine::createInstance<SongSelectScene>()) {
        engine::Director::getInstance()->pushScene(list);
    }
}

void ChallengeLayer::showAd(engine::Ref*) {
    if (isVideoShowing) return;
    isVideoShowing = true;
    CPlatformDelegate::getInstance()->doEventByName(analytics::kMenuTopButtonAd);
    // The first callback pays the reward; the second pays nothing and only lets the button work
    // again.
    VideoAdsHandler::getInstance()->showVideo([this](engine::Ref* sender) { onDelayViewed(sender); },
                                              [this](engine::Ref*) { isVideoShowing = false; }, "");
}

void ChallengeLayer::onDelayViewed(engine::Ref*) {
    if (!CAdsDelegate::getInstance()->getIsCurrentSceneActive()) return;
    isVideoShowing = false;
    GameData* data = GameData::getInstance();
    data->setGoldNum(data->getGoldNum() + kVideoReward);
    SongManager::getInstance()->playEffect(kRewardSound);
    // Posted after the new total is stored, so an observer that reads the gold finds the raised
    // amount, for example 170 after 120.
    engine::NotificationCenter::getInstance().postNotification(notification::kUpdateGold);
}
