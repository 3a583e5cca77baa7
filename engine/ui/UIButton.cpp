/*
 * Draws a button as up to three overlapping child pictures, showing one at a time, and turns
 * touches into press, move, click and cancel reports. Loading a picture, resizing, enabling and
 * highlighting all end in updateLook, which picks the visible picture and lays out all three from
 * the state flags. The touch listener exists only while the node is running and touch-enabled:
 * onEnter or setTouchEnabled makes it, onExit or setTouchEnabled drops it. Its handlers update the
 * highlight first and call the user's callbacks afterwards, so a callback sees the button in its
 * new state.
 */
#include "engine/ui/UIButton.h"

#include <new>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {
// Marks the zoom action so that setHighlighted can stop its own previous zoom and leave other
// actions on the button running.
constexpr int kZoomTag = 0x2b7f;
}

UIButton::UIButton() {
    setAnchorPoint(Vec2::anchorMiddle());
}

UIButton* UIButton::create() {
    auto* button = new (std::nothrow) UIButton();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

UIButton* UIButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureType type) {
    UIButton* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool UIButton::init() {
    return Node::init();
}

// An empty name gives null silently, while a name that cannot be loaded gives null with a warning.
// Either way the caller's slot ends up empty.
RefPtr<NineSliceSprite> UIButton::load(const std::string& name, TextureType type) {
    if (name.empty()) return {};
    NineSliceSprite* s = nullptr;
    if (type == TextureType::Plist) {
        s = NineSliceSprite::createWithSpriteFrameName(name);
    } else {
        s = NineSliceSprite::create(name);
    }
    if (!s) logAt(LogLevel::Warning, kLogTag, "UIButton: no picture %s", name.c_str());
    return RefPtr<NineSliceSprite>(s);
}

// The old picture leaves the node tree before the slot lets go of it. Order -1 draws the new one
// behind children added at the default order 0, such as a caption.
void UIButton::replace(RefPtr<NineSliceSprite>& slot, RefPtr<NineSliceSprite> renderer) {
    if (slot) slot->removeFromParent();
    slot = renderer;
    if (slot) addChild(slot.get(), -1);
}

void UIButton::loadTextures(const std::string& normal, const std::string& pressed,
                            const std::string& disabled, TextureType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void UIButton::loadTextureNormal(const std::string& name, TextureType type) {
    replace(normal_, load(name, type));
    // Calls the base setter so that the override does not run updateLook as well; the call below
    // covers both changes.
    if (!scale9_) Node::setContentSize(normal_ ? normal_->getOriginalSize() : Size());
    updateLook();
}

void UIButton::loadTexturePressed(const std::string& name, TextureType type) {
    replace(pressed_, load(name, type));
    updateLook();
}

void UIButton::loadTextureDisabled(const std::string& name, TextureType type) {
    replace(disabled_, load(name, type));
    updateLook();
}

// Disabled wins over highlighted. A disabled button with no disabled picture shows the normal one,
// even if a pressed picture exists. The result is null when the fallback, the normal picture, is
// missing.
NineSliceSprite* UIButton::getCurrentRenderer() const {
    if (!enabled_ && disabled_) return disabled_.get();
    if (enabled_ && highlighted_ && pressed_) return pressed_.get();
    return normal_.get();
}

void UIButton::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Switching nine-slicing off discards a size set by the caller and goes back to the normal
    // picture's.
    if (!scale9_) Node::setContentSize(normal_ ? normal_->getOriginalSize() : Size());
    updateLook();
}

void UIButton::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateLook();
}

// Centres every picture, so a 200 by 80 button puts them at (100, 40). With nine-slicing off, a
// content size set by hand changes the touch area and this centre, but the pictures keep their
// original sizes.
void UIButton::updateLook() {
    NineSliceSprite* current = getCurrentRenderer();
    const Size& size = getContentSize();
    for (NineSliceSprite* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (!r) continue;
        r->setVisible(r == current);
        r->setContentSize(scale9_ ? size : r->getOriginalSize());
        r->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void UIButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    updateLook();
}

void UIButton::setHighlighted(bool highlighted) {
    // Every touch move calls this method, so an unchanged state must return here or the zoom would
    // restart on each move.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updateLook();
    if (zoomOnPress_) {
        stopActionByTag(kZoomTag);
        Action* zoom = ScaleTo::create(0.05f, highlighted ? 1.1f : 1.f);
        zoom->setTag(kZoomTag);
        runAction(zoom);
    }
}

void UIButton::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void UIButton::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled && listener_) {
        getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    } else if (enabled && isRunning()) {
        // Off stage only the flag is recorded, and onEnter registers the listener later.
        registerListener();
    }
}

bool UIButton::hit(const Touch* touch) const {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void UIButton::report(TouchEventType type) {
    if (touch_) touch_(this, type);
}

void UIButton::registerListener() {
    // Both onEnter and setTouchEnabled come here, and this test keeps a second listener from being
    // added.
    if (listener_ || !touchEnabled_) return;
    listener_.reset(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isVisibleInTree() || !hit(t)) return false;
        // A callback may remove the button from its parent, so this reference keeps it alive until
        // the handler returns. The other handlers do the same.
        RefPtr<UIButton> keep(this);
        setHighlighted(true);
        report(TouchEventType::Began);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        RefPtr<UIButton> keep(this);
        // Sliding off the button drops the highlight and sliding back restores it, so the
        // highlight at release decides whether it was a click.
        setHighlighted(enabled_ && hit(t));
        report(TouchEventType::Moved);
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        RefPtr<UIButton> keep(this);
        // Must be read before the next line clears the highlight.
        bool clicked = highlighted_ && enabled_;
        setHighlighted(false);
        if (clicked) {
            report(TouchEventType::Ended);
            if (click_) click_(this);
        } else {
            report(TouchEventType::Canceled);
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        RefPtr<UIButton> keep(this);
        setHighlighted(false);
        report(TouchEventType::Canceled);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void UIButton::onEnter() {
    Node::onEnter();
    registerListener();
}

void UIButton::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    }
    // With the listener gone no release will arrive to clear this, so the button would otherwise
    // come back on stage looking pressed.
    highlighted_ = false;
    updateLook();
    Node::onExit();
}

}  // namespace engine
