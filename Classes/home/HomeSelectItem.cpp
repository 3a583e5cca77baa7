/*
 * Lays out a tappable row and turns a touch on it into a short scale animation followed by a
 * delayed callback. create fills the fields, init makes the touch listener and the children, and
 * onEnter and onExit register and remove that listener. The touch handlers share the start point,
 * the scale to return to and a cancelled flag; once the flag is set, the rest of that touch is
 * ignored.
 */
#include "home/HomeSelectItem.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeExit.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr const char* kPanelFrame = "item_bg.png";
constexpr const char* kArrowFrame = "top/arrow.png";
const engine::Rect kPanelInsets(20, 60, 133, 93);
// The panel reaches this far below the row, a shadow under the next row's top.
constexpr float kPanelOverhang = 36;
constexpr float kTitleGap = 20;
constexpr float kArrowX = 0.965f;
constexpr float kPressScale = 0.95f;
constexpr const char* kActivateKey = "HomeSelectItem_activate";

}  // namespace

HomeSelectItem* HomeSelectItem::create(engine::Sprite* icon, engine::Label* title, float width, float height,
                                       Callback callback, bool hasArrow) {
    // Everything is stored before init runs, because init reads the callback to decide on a
    // listener and initView reads the size, the icon and the title.
    return engine::createBy<HomeSelectItem>([&](HomeSelectItem* item) {
        item->pendingIcon_ = icon;
        item->pendingTitle_ = title;
        item->width = width;
        item->height = height;
        item->callback = std::move(callback);
        item->hasArrow = hasArrow;
        return item->init();
    });
}

HomeSelectItem::~HomeSelectItem() {
    // The listener's lambdas hold a bare pointer to this row, so it must not stay registered after
    // the row is gone.
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
}

bool HomeSelectItem::init() {
    if (!engine::Node::init()) return false;
    // This is decided once: a row created without a callback gets no listener, and a later
    // setCallback does not make it respond to touch.
    if (callback) {
        listener_ = engine::EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(false);
        listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return onTouchBegan(touch);
        };
        listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
        listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
        listener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { cancelPress(); };
    }
    initView();
    return true;
}

void HomeSelectItem::initView() {
    using namespace engine;
    setContentSize(Size(width, height));
    if (NineSliceSprite* panel = NineSliceSprite::createWithName(kPanelFrame, kPanelInsets)) {
        panel->setAnchorPoint(Vec2(0.5f, 1));
        // The panel hangs from the row's top edge and the extra height falls below it: a row 160
        // high gets a panel of 196, spanning y from -36 to 160. The content size and the touch
        // area leave out the overhang.
        panel->setContentSize(Size(width, height + kPanelOverhang));
        panel->setPosition(width / 2, height);
        addChild(panel, -1);
    }
    float titleX = kTitleGap;
    icon = pendingIcon_.get();
    if (icon) {
        const float iconHeight = icon->getContentSize().height;
        // The icon is scaled to fill the row's height and the title follows its scaled width. An
        // icon of 100x80 in a row 160 high gets scale 2, which puts the title at 2 * 100 + 20 =
        // 220; without an icon it starts at 20. An icon of zero height keeps scale 1, avoiding a
        // division by zero.
        const float scale = iconHeight > 0 ? height / iconHeight : 1.f;
        icon->setScale(scale);
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setPosition(0, height / 2);
        addChild(icon);
        titleX = scale * icon->getContentSize().width + kTitleGap;
    }
    title = pendingTitle_.get();
    if (title) {
        title->setAnchorPoint(Vec2(0, 0.5f));
        title->setPosition(titleX, height / 2);
        addChild(title);
    }
    // The children are now held by the node tree, so the temporary references can go; icon and
    // title remain as plain pointers.
    pendingIcon_.reset();
    pendingTitle_.reset();
    if (hasArrow) {
        Sprite* arrow = zox_CreateSprite(kArrowFrame);
        arrow->setAnchorPoint(Vec2(1, 0.5f));
        arrow->setPosition(kArrowX * width, height / 2);
        addChild(arrow);
    }
}

void HomeSelectItem::onEnter() {
    engine::Node::onEnter();
    if (listener_) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void HomeSelectItem::onExit() {
    // This also drops an activate still waiting on its timer, so the callback does not run for a
    // row that has left the screen.
    engine::stopActionsAndTimers(this);
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
    engine::Node::onExit();
}

void HomeSelectItem::activate(float) {
    if (callback) callback(this);
}

bool HomeSelectItem::inside(const engine::Vec2& point) const {
    return engine::Rect(0, 0, width, height).containsPoint(point);
}

bool HomeSelectItem::onTouchBegan(engine::Touch* touch) {
    if (!callback || !isVisible()) return false;
    touchBeganPoint = convertToNodeSpace(touch->getLocation());
    if (!inside(touchBeganPoint)) return false;
    pressCancelled = false;
    // The shrink is relative to the current scale, so a row shown at 0.8 goes to 0.76 and later
    // returns to 0.8.
    savedScale = getScale();
    runAction(engine::ScaleTo::create(kPressTime, kPressScale * savedScale));
    return true;
}

void HomeSelectItem::onTouchMoved(engine::Touch* touch) {
    if (pressCancelled) return;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Only vertical drift counts against the limit: from y 40, a move to 45 keeps the press and 46
    // cancels it. Sideways movement is fine until it leaves the row.
    if (!inside(point) || std::abs(point.y - touchBeganPoint.y) > kDragCancel) cancelPress();
}

void HomeSelectItem::cancelPress() {
    if (pressCancelled) return;
    pressCancelled = true;
    // The shrink may still be running and would compete with the return to savedScale.
    stopAllActions();
    runAction(engine::ScaleTo::create(kPressTime, savedScale));
}

void HomeSelectItem::onTouchEnded(engine::Touch* touch) {
    if (pressCancelled) return;
    stopAllActions();
    runAction(engine::ScaleTo::create(kPressTime, savedScale));
    // The callback waits as long as the scale takes to return, so the release is seen before the
    // callback changes anything on screen.
    if (inside(convertToNodeSpace(touch->getLocation())))
        scheduleOnce([this](float dt) { activate(dt); }, kPressTime, kActivateKey);
}
