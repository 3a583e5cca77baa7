#include "home/PersonLayer.h"

#include <cstdio>

#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "game/GameOverScene.h"
#include "gui/zoxFunctions.h"
#include "home/HomeScene.h"
#include "home/LanguageSetScene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/jni/CSocialShareDelegate.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kArrowImage = "person/item_arrow.png";
constexpr const char* kSwitchOn = "person/switch_bg_enable.png";
constexpr const char* kSwitchOff = "person/switch_bg_disable.png";
constexpr const char* kSwitchDot = "person/switch_dot.png";
constexpr const char* kGoldIcon = "home_top_gold.png";
constexpr const char* kAmountDigits = "img/number/person_info_ads.png";
constexpr const char* kVideoDesc = "video_desc";
constexpr const char* kVideoDesc2 = "video_desc_2";
constexpr const char* kVersion = "v1.66";
constexpr const char* kPrivacyPolicyUrl = "https://brisvale.example/privacy.html";
constexpr int kVideoGold = 50;
constexpr float kTitleSize = 32;
constexpr float kVersionSize = 30;
constexpr float kTitleX = 0.205f;  // of the row width
constexpr float kRightX = 0.967f;  // of the row width
constexpr float kDescGap = 15;
constexpr float kAmountGap = 5;
constexpr float kJumpHeight = 15;
constexpr float kSwitchTime = 0.2f;
constexpr float kDotOnX = 0.75f;
constexpr float kDotOffX = 0.25f;
// Fractions of the 720x1280 window.
constexpr float kContentStart = 0.156f;
constexpr float kViewHeight = 0.957f;
constexpr float kNotchCut = 60;
const engine::Color3B kTitleColor(73, 125, 182);
const engine::Color3B kRowTextColor(83, 129, 182);
const engine::Color3B kLanguageArrow(252, 115, 161);

}  // namespace

// ---- SettingItem ----

SettingItem* SettingItem::create(engine::Sprite* icon, Callback callback, MultiLangLabelTTF* title,
                                 bool hasArrow, const engine::Color3B& arrowColor) {
    return engine::createBy<SettingItem>([&](SettingItem* row) {
        row->setIcon(icon);
        row->setTitleTTF(title);
        row->setHasArraw(hasArrow);
        row->setArrawColor(arrowColor);
        if (!row->initWithFile(kBackgroundFile)) return false;
        row->setClickEffect(CLICK_EFFECT_SHRINK);
        if (!row->initWithCallback(callback ? callback : [](engine::Ref*) {})) return false;
        row->setIsSwallowTouch(false);
        row->initListener();
        row->initView();
        return true;
    });
}

void SettingItem::initView() {
    using namespace engine;
    const Size size = getContentSize();
    if (icon) {
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setPosition(0, size.height / 2);
        addChild(icon);
    }
    for (Node* t : {static_cast<Node*>(title), static_cast<Node*>(titleTTF)}) {
        if (!t) continue;
        t->setAnchorPoint(Vec2(0, 0.5f));
        t->setPosition(kTitleX * size.width, size.height / 2);
        t->setColor(kRowTextColor);
        addChild(t);
    }
    if (hasArraw) {
        Sprite* arrow = zox_CreateSprite(kArrowImage);
        arrow->setAnchorPoint(Vec2(1, 0.5f));
        arrow->setPosition(kRightX * size.width, size.height / 2);
        arrow->setColor(arrawColor);
        addChild(arrow);
    }
}

void SettingItem::addDescription(engine::Sprite* sprite) {
    if (!sprite) return;
    const engine::Size size = getContentSize();
    engine::Node* t = title ? static_cast<engine::Node*>(title) : static_cast<engine::Node*>(titleTTF);
    const float x = t ? t->getPositionX() + t->getContentSize().width + kDescGap : size.width / 2;
    sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    sprite->setPosition(x, size.height / 2);
    addChild(sprite);
}

void SettingItem::updateTitleStringKey(const std::string& key) {
    if (titleTTF) titleTTF->updateView(key);
}

void SettingItem::onExit() {
    engine::stopActionsAndTimers(this);
    MySprite::onExit();
}

// ---- Switcher ----

Switcher* Switcher::create(SWITCHER_STATUS status) {
    return engine::createBy<Switcher>([&](Switcher* s) {
        s->setStatus(status);
        return s->init();
    });
}

bool Switcher::init() {
    if (!initWithSpriteFrame(zox_GetSpriteFrame(status == SWITCHER_STATUS_OFF ? kSwitchOff : kSwitchOn)))
        return false;
    addListener();
    initView();
    return true;
}

void Switcher::initView() {
    const engine::Size size = getContentSize();
    onX = kDotOnX * size.width;
    offX = kDotOffX * size.width;
    dot = zox_CreateSprite(kSwitchDot);
    dot->setPosition(status == SWITCHER_STATUS_OFF ? offX : onX, size.height / 2);
    addChild(dot);
}

void Switcher::addListener() {
    using namespace engine;
    if (touchListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (switching || !isVisible()) return false;
        const Size s = getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch))) return false;
        moved = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        const Size s = getContentSize();
        if (!moved && !Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch)))
            moved = true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        const Size s = getContentSize();
        if (!moved && Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch)))
            startSwitch();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void Switcher::removeListener() {
    if (!touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
}

void Switcher::onEnter() {
    engine::Sprite::onEnter();
    addListener();
}

void Switcher::onExit() {
    removeListener();
    engine::stopActionsAndTimers(this);
    engine::Sprite::onExit();
}

void Switcher::startSwitch() {
    using namespace engine;
    switching = true;
    const float x = status == SWITCHER_STATUS_ON ? offX : onX;
    dot->runAction(Sequence::create(MoveTo::create(kSwitchTime, Vec2(x, getContentSize().height / 2)),
                                    CallFunc::create([this] { onAfterSwitched(); }), nullptr));
}

void Switcher::onAfterSwitched() {
    const bool on = status == SWITCHER_STATUS_OFF;
    status = on ? SWITCHER_STATUS_ON : SWITCHER_STATUS_OFF;
    setSpriteFrame(zox_GetSpriteFrame(on ? kSwitchOn : kSwitchOff));
    switching = false;
    if (changedCallback) changedCallback(on);
}

// ---- PersonLayer ----

bool PersonLayer::init() {
    if (!engine::Layer::init()) return false;
    initView();
    return true;
}

void PersonLayer::onEnter() {
    engine::Node::onEnter();
}

void PersonLayer::onExit() {
    engine::stopActionsAndTimers(this);
    engine::Node::onExit();
}

void PersonLayer::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    contentHeight = kContentStart * win.height;
    container = Node::create();

    struct RowSpec {
        SettingItem** row;
        const char* icon;
        const char* key;
        MySprite::Callback tap;
        bool arrow;
        float extra;
    };
    const RowSpec rows[] = {
        {&feedbackRow, "person/item_icon_email.png", "setting_email", [this](Ref* s) { onFeedbackClick(s); },
         false, 14},
        {&languageRow, "person/item_icon_language.png", "language", [this](Ref* s) { onLanguageSetClick(s); },
         true, 14},
        {&ratingRow, "person/item_icon_rating.png", "setting_rating", [this](Ref* s) { onRatingClick(s); },
         false, 14},
        {&soundRow, "person/item_icon_sound_on.png", "setting_sound", nullptr, false, 14},
        {&videoRow, "micon_videoAD.png", "setting_video_ads", [this](Ref* s) { onVideoClick(s); }, false, 39},
        {&privacyRow, "yscy.png", "Privacy Policy", [this](Ref* s) { onPrivacyClick(s); }, false, 0},
    };
    for (const RowSpec& entry : rows) {
        MultiLangLabelTTF* title = MultiLangLabelTTF::create(entry.key, kTitleSize, kTitleColor);
        SettingItem* row =
            SettingItem::create(zox_CreateSprite(entry.icon), entry.tap, title, entry.arrow, kLanguageArrow);
        *entry.row = row;
        contentHeight += entry.extra;
        if (!row) continue;
        row->setPositionX(win.width / 2);
        container->addChild(row);
    }
    if (feedbackRow) {
        const Size s = feedbackRow->getContentSize();
        Label* version = Label::createWithTTF(
            kVersion, MultiLanguageManager::getInstance()->getLanguageFont(), kVersionSize);
        if (version) {
            version->setAnchorPoint(Vec2(1, 0.5f));
            version->setPosition(kRightX * s.width, s.height / 2);
            version->setColor(kTitleColor);
            feedbackRow->addChild(version);
        }
    }
    if (soundRow) {
        const Size s = soundRow->getContentSize();
        switcher_ = Switcher::create(GameData::getInstance()->getIsVoiceEnable() ? SWITCHER_STATUS_ON
                                                                                 : SWITCHER_STATUS_OFF);
        if (switcher_) {
            switcher_->setAnchorPoint(Vec2(1, 0.5f));
            switcher_->setPosition(kRightX * s.width, s.height / 2);
            switcher_->setChangedCallback([this](bool on) { onVoiceChanged(on); });
            soundRow->addChild(switcher_);
        }
    }

    float viewHeight = kViewHeight * win.height;
    if (CPlatformDelegate::getInstance()->isDeviceIPhoneX()) viewHeight -= kNotchCut;
    scrollView = ScrollView::create(Size(win.width, viewHeight), container);
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setPosition(0, 0);
    scrollView->setTouchEnabled(false);
    addChild(scrollView);

    updateScrollView(false);
    updateVideoAds();
}

void PersonLayer::updateScrollView(bool) {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    const std::pair<SettingItem*, float> places[] = {
        {videoRow, 82.5f},     {soundRow, 197.5f},    {ratingRow, 312.5f},
        {languageRow, 427.5f}, {feedbackRow, 542.5f}, {privacyRow, 657.5f},
    };
    for (const auto& place : places)
        if (place.first) place.first->setPositionY(contentHeight - place.second);
    container->setContentSize(Size(win.width, contentHeight));
    scrollView->setContentSize(Size(win.width, contentHeight));
    scrollView->setContentOffset(Vec2(0, scrollView->getViewSize().height - contentHeight));
}

void PersonLayer::updatePersonInfo(float) {
    updateVideoAds();
}

void PersonLayer::updateVideoAds() {
    using namespace engine;
    if (!videoRow) return;
    if (Node* old = videoRow->getChildByName(kVideoDesc)) {
        old->stopAllActions();
        old->removeFromParent();
    }
    if (Node* old = videoRow->getChildByName(kVideoDesc2)) old->removeFromParent();
    videoRow->setEnabled(true);
    const Size s = videoRow->getContentSize();
    if (SpriteFrame* frame = SpriteFrame::create(SettingItem::kBackgroundFile, Rect(0, 0, s.width, s.height)))
        videoRow->setSpriteFrame(frame);
    videoRow->updateTitleStringKey("setting_video_ads");

    Sprite* gold = zox_CreateSprite(kGoldIcon);
    gold->setName(kVideoDesc);
    videoRow->addDescription(gold);
    char text[16];
    std::snprintf(text, sizeof text, "/%d", kVideoGold);
    CharMapLabel* amount = CharMapLabel::create(text, kAmountDigits, 26, 32, '/');
    if (amount) {
        amount->setColor(kRowTextColor);
        amount->setAnchorPoint(Vec2(0, 0.5f));
        amount->setPosition(gold->getPositionX() + gold->getContentSize().width + kAmountGap,
                            gold->getPositionY());
        amount->setName(kVideoDesc2);
        videoRow->addChild(amount);
        amount->runAction(getDiamondJumpAni(kJumpHeight));
    }
    gold->runAction(getDiamondJumpAni(kJumpHeight));
}

void PersonLayer::onVideoClick(engine::Ref*) {
    VideoAdsHandler* videos = VideoAdsHandler::getInstance();
    videos->setVideoShowStartCallback([this](engine::Ref*) {
        if (videoRow) videoRow->setEnabled(false);
    });
    videos->showVideo(
        [this](engine::Ref*) {
            GameData* data = GameData::getInstance();
            data->setGoldNum(data->getGoldNum() + kVideoGold);
            if (auto* home = dynamic_cast<HomeScene*>(getParent())) home->onGoldAdded(kVideoGold, true);
            if (videoRow) videoRow->setEnabled(true);
        },
        [this](engine::Ref*) {
            if (videoRow) videoRow->setEnabled(true);
        },
        "");
}

void PersonLayer::onVoiceChanged(bool on) {
    GameData::getInstance()->setIsVoiceEnable(on);
    if (on) SongManager::getInstance()->playClickEffect();
}

void PersonLayer::onRatingClick(engine::Ref*) {
    CPlatformDelegate::getInstance()->doRate();
}

void PersonLayer::onLanguageSetClick(engine::Ref*) {
    if (LanguageSetScene* picker = LanguageSetScene::create())
        engine::Director::getInstance()->pushScene(picker);
}

void PersonLayer::onFeedbackClick(engine::Ref*) {
    CSocialShareDelegate::getInstance()->doFeedback();
}

void PersonLayer::onPrivacyClick(engine::Ref*) {
    CPlatformDelegate::getInstance()->openWebUrl(kPrivacyPolicyUrl);
}
