/*
 * Shows the themes as a scrolling row of icons with a marker on the current one. initView builds
 * the buttons, tags each with its theme type and scrolls towards the marker. A tap on an open
 * theme moves the marker and calls the owner's callback; a tap on a locked one keeps its badge in
 * pendingBadge and starts a video, and onDelayViewed finishes the unlock from that badge.
 * waitingVideo blocks taps in between, and onExit resets both.
 */
#include "home/ThemeSelectSlider.h"

#include <cstdio>

#include "GameConfig.h"
#include "MySprite.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "gui/zoxFunctions.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

// Icons sit this far apart beyond their own width, with a margin at each end of the strip.
constexpr float kIconGap = 4.f;
constexpr float kStripMargin = 10.f;
constexpr int kMarkerZOrder = 1;
constexpr int kBadgeZOrder = 2;
constexpr int kBackgroundZOrder = -1;

}  // namespace

ThemeSelectSlider::~ThemeSelectSlider() = default;

std::string ThemeSelectSlider::iconFrameName(THEME_TYPE type) {
    return std::string("color/icon_") + themeTypeName(type) + ".png";
}

bool ThemeSelectSlider::init() {
    if (!engine::Node::init()) return false;
    initView();
    return true;
}

void ThemeSelectSlider::initView() {
    using namespace engine;
    const float winWidth = Director::getInstance()->getWinSize().width;

    background = zox_CreateSprite(kBackgroundFrame);
    background->setScale(GameConfig::getInstance()->getBgScale());
    const float h = background->getContentSize().height;
    setContentSize(Size(winWidth, h));
    background->setPosition(winWidth / 2, h / 2);
    addChild(background, kBackgroundZOrder);

    // Only measured, not added to the scene. The black icon's width sets the spacing for all
    // icons.
    Sprite* measure = zox_CreateSprite(iconFrameName(THEME_BLACK));
    const Size icon = measure->getContentSize();
    if (icon.width <= 0)
        log("ThemeSelectSlider: no icon frame %s, the icons overlap", measure->getName().c_str());
    const float step = icon.width + kIconGap;

    container = Node::create();
    marker = zox_CreateSprite(kMarkerFrame);
    marker->setAnchorPoint(Vec2(0.5f, 1));
    // Anchored at its top centre, so the marker's top edge lines up with the top edge of the
    // icons.
    marker->setPosition(0, h / 2 + icon.height / 2);
    container->addChild(marker, kMarkerZOrder);

    ThemeManager* themes = ThemeManager::getInstance();
    const auto& list = themes->getThemeList();
    const int count = themes->getThemeCount();
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        ThemeModel* theme = list[static_cast<size_t>(i)].get();
        if (!theme) continue;
        // Counted before the button is built, and positions follow i, so a theme whose icon is
        // missing leaves an empty slot and the others stay in place.
        stripWidth += step;
        const THEME_TYPE type = theme->getType();
        MySprite* button = MySprite::createWithSpriteFrameName(
            iconFrameName(type), [this](Ref* sender) { onColorClicked(sender); }, CLICK_EFFECT_NONE);
        if (!button) {
            log("ThemeSelectSlider: no icon frame %s, the theme is left out", iconFrameName(type).c_str());
            continue;
        }
        button->setIsSwallowTouch(false);
        button->setIsSwallowVertical(false);
        // With icons 80 wide, step is 84 and the first two centres are 42 + 10 = 52 and 136.
        // Fifteen themes make a strip of 1260 + 20 = 1280.
        button->setPosition(step / 2 + kStripMargin + step * i, h / 2);
        button->setTag(type);
        container->addChild(button);
        if (type == themes->getCurrentThemeType()) marker->setPositionX(button->getPosition().x);
        if (!theme->getUnlock()) {
            Sprite* badge = zox_CreateSprite(kBadgeImage);
            badge->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            badge->setName(kBadgeName);
            button->addChild(badge, kBadgeZOrder);
        }
    }
    stripWidth += 2 * kStripMargin;

    scrollView = ScrollView::create(Size(winWidth, h), container);
    scrollView->setDirection(ScrollView::Direction::Horizontal);
    addChild(scrollView);
    container->setContentSize(Size(stripWidth, h));
    scrollView->setContentSize(Size(stripWidth, h));

    // The current theme in the middle, as far as the ends allow.
    const float overhang = marker->getPosition().x - winWidth / 2;
    float offset = 0;
    // With a window of 640 and a strip of 1280, a marker at 556 has an overhang of 236 and gives
    // -236. One at 1228 has 908, more than the 640 that can scroll, so the offset stops at -640.
    if (overhang <= 0) {
        offset = 0;
    } else if (overhang < stripWidth - winWidth) {
        offset = -overhang;
    } else {
        offset = winWidth - stripWidth;
    }
    scrollView->setContentOffset(Vec2(offset, 0));
}

engine::Node* ThemeSelectSlider::getIcon(THEME_TYPE type) const {
    if (!container) return nullptr;
    for (engine::Node* child : container->getChildren()) {
        // The marker shares the container with the icons, so it is ruled out whatever its tag.
        if (child != marker && child->getTag() == type) return child;
    }
    return nullptr;
}

void ThemeSelectSlider::onEnter() {
    engine::Node::onEnter();
    // The view's listener is registered anew, so it ranks with the icons as they stand now.
    if (scrollView) {
        scrollView->setTouchEnabled(false);
        scrollView->setTouchEnabled(true);
    }
}

void ThemeSelectSlider::onExit() {
    engine::stopActionsAndTimers(this);
    // The outcome of a video under way is dropped with the strip, so it stops waiting for it.
    waitingVideo = false;
    pendingBadge.reset();
    // The video callbacks capture this strip as a raw pointer, so they have to go before it can be
    // destroyed.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    engine::Node::onExit();
}

void ThemeSelectSlider::setBgVisible(bool visible) {
    if (background) background->setVisible(visible);
}

void ThemeSelectSlider::sendEvent(const std::string& name) const {
    CPlatformDelegate::getInstance()->doEventByName(name);
}

void ThemeSelectSlider::onColorClicked(engine::Ref* sender) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (!icon || waitingVideo) return;
    if (icon->getTag() == ThemeManager::getInstance()->getCurrentThemeType()) return;

    pendingBadge = icon->getChildByName(kBadgeName);
    // An unlock hides the badge and leaves it in the tree, so its visibility, not its presence,
    // tells that the theme is still locked.
    if (pendingBadge && pendingBadge->isVisible()) {
        // Set before the call: if showVideo reported a failure at once, setting it afterwards
        // would leave the strip ignoring taps.
        waitingVideo = true;
        VideoAdsHandler::getInstance()->showVideo([this](engine::Ref*) { onDelayViewed(0); },
                                                  [this](engine::Ref*) { waitingVideo = false; }, "");
        return;
    }
    marker->setPositionX(icon->getPosition().x);
    if (onThemeSlider) {
        // The copy keeps the function alive even if the owner replaces the callback while it runs.
        ThemeCallback callback = onThemeSlider;
        callback(static_cast<THEME_TYPE>(icon->getTag()));
    }
    // Sent after the callback, because the name is read from the theme manager, where the owner
    // has just applied the new theme.
    sendEvent(analytics::themeSelect(ThemeManager::getInstance()->getThemeStr()));
}

void ThemeSelectSlider::onDelayViewed(float) {
    // Cleared first, so the early returns below still leave the strip open to taps. The badge
    // moves into a local, which keeps it alive here and ends the pending state.
    waitingVideo = false;
    engine::RefPtr<engine::Node> badge = std::move(pendingBadge);
    engine::Node* icon = badge ? badge->getParent() : nullptr;
    if (!icon) return;
    const auto type = static_cast<THEME_TYPE>(icon->getTag());
    ThemeModel* theme = ThemeManager::getInstance()->getTheme(type);
    if (!theme) return;

    // Unlocked before the callback, so the owner already finds the theme open when it applies it.
    theme->setUnlock(true);
    badge->setVisible(false);
    marker->setPositionX(icon->getPosition().x);
    if (onThemeSlider) {
        ThemeCallback callback = onThemeSlider;
        callback(type);
    }
    sendEvent(analytics::themeSelectVideo(ThemeManager::getInstance()->getThemeStr()));
}
