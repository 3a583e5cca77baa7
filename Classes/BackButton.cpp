/*
 * Builds a touchable bar from two stacked colour layers, a localized label and an arrow, and turns
 * a press and release on it into one callback. The factory stores the settings, initialises the
 * node, builds the view and then registers the touch listener, in that order, since each step uses
 * what the earlier ones set up. The touch handlers share a cancelled flag that decides whether a
 * release still counts. A language notification replaces the word and moves the arrow to fit it.
 */
#include "BackButton.h"

#include <new>

#include "CStrinCfg.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr uint8_t kNormalAlpha = 210;
constexpr uint8_t kPressedAlpha = 235;
constexpr float kFontSize = 45.f;
constexpr float kArrowGap = 10.f;
constexpr char kBackKey[] = "back";
constexpr char kArrowFrame[] = "arrow_back.png";

}  // namespace

BackButton::BackButton() {
    // Observing starts in the constructor, before the view is built, so the handler has to cope
    // with a label that is still null.
    engine::NotificationCenter::getInstance().addObserver(this, notification::kLanguage,
                                                          [this](engine::Ref*) {
                                                              if (!label_) return;
                                                              label_->setString(getLocalString(kBackKey));
                                                              placeArrow();
                                                          });
}

BackButton::~BackButton() {
    // The observer and the touch handlers capture this raw pointer, so both must be unregistered
    // before the object goes away.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    engine::stopActionsAndTimers(this);
}

BackButton* BackButton::create(Callback callback, float width, float height, const engine::Color3B& color) {
    return engine::createBy<BackButton>([&](BackButton* bar) {
        // The settings go in before buildView(), which reads the size and the colour; returning
        // false reports a failed init() to createBy.
        bar->callback_ = std::move(callback);
        bar->backColor_ = color;
        bar->width_ = width;
        bar->height_ = height;
        if (!bar->init()) return false;
        bar->buildView();
        bar->registerListener();
        return true;
    });
}

bool BackButton::init() {
    return engine::Node::init();
}

void BackButton::buildView() {
    setContentSize(engine::Size(width_, height_));
    const engine::Color4B normal(backColor_.r, backColor_.g, backColor_.b, kNormalAlpha);
    const engine::Color4B pressed(backColor_.r, backColor_.g, backColor_.b, kPressedAlpha);
    normalLayer_ = engine::LayerColor::create(normal, width_, height_);
    addChild(normalLayer_);
    pressedLayer_ = engine::LayerColor::create(pressed, width_, height_);
    // Both layers cover the same area, and showPressed() shows exactly one of them, so the two
    // opacities do not add up.
    pressedLayer_->setVisible(false);
    addChild(pressedLayer_);

    label_ = engine::Label::createWithTTF(
        getLocalString(kBackKey), MultiLanguageManager::getInstance()->getLanguageBoldFont(), kFontSize,
        engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_->setPosition(width_ * 0.5f, height_ * 0.5f);
    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    addChild(label_);

    arrow_ = zox_CreateSprite(kArrowFrame);
    // With the anchor at the right edge, placeArrow() can position the arrow's tip side without
    // knowing the sprite's width. For a label centred at x 500 and 100 wide, the right edge lands
    // at 500 - 50 - 10 = 440.
    arrow_->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    addChild(arrow_);
    placeArrow();
}

void BackButton::placeArrow() {
    // The arrow ends a little left of the word, whatever its length in this language.
    arrow_->setPosition(label_->getPositionX() - label_->getContentSize().width * 0.5f - kArrowGap,
                        label_->getPositionY());
}

void BackButton::showPressed(bool pressed) {
    normalLayer_->setVisible(!pressed);
    pressedLayer_->setVisible(pressed);
}

bool BackButton::isInside(const engine::Vec2& nodePoint) const {
    // The point must already be in this node's own space, where the bar starts at (0, 0) wherever
    // it stands on screen.
    return engine::Rect(0.f, 0.f, width_, height_).containsPoint(nodePoint);
}

void BackButton::registerListener() {
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Without a callback the touch is not claimed, so it stays available to other listeners
        // instead of being swallowed.
        if (!callback_ || !isInside(convertToNodeSpace(touch->getLocation()))) return false;
        // Clears what an earlier press that slid off or was cancelled left behind.
        touchCancelled_ = false;
        showPressed(true);
        return true;
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Once given up, a press stays given up: sliding back onto the bar neither highlights it
        // again nor lets the release fire.
        if (touchCancelled_ || isInside(convertToNodeSpace(touch->getLocation()))) return;
        touchCancelled_ = true;
        showPressed(false);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (touchCancelled_) return;
        showPressed(false);
        // The release point is tested again because a finger can lift outside without a move
        // having reported it.
        if (!isInside(convertToNodeSpace(touch->getLocation())) || !callback_) return;
        // The screen usually leaves from here, dropping the bar.
        engine::RefPtr<BackButton> keep(this);
        // Runs a copy, so a setCallback() made from inside the callback cannot destroy the
        // function while it executes.
        Callback callback = callback_;
        callback(this);
    };
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        touchCancelled_ = true;
        showPressed(false);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

BackButton* BackButton::addBackBar(engine::Node* screen, Callback callback) {
    constexpr float kBarHeight = 0.1f;  // of the window
    const engine::Color3B kBarColor(115, 116, 207);
    constexpr int kBarZOrder = 1;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // On a window 1000 units high the bar is 100 high.
    BackButton* back = create(std::move(callback), win.width, kBarHeight * win.height, kBarColor);
    if (!back) return nullptr;
    // Anchored at its bottom centre, so half the window's width and y 0 put it flush with the
    // lower edge.
    back->setAnchorPoint(engine::Vec2(0.5f, 0));
    back->setPosition(win.width / 2, 0);
    screen->addChild(back, kBarZOrder);
    return back;
}
