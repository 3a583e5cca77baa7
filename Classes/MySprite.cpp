/*
 * Runs a button's touch from press to callback. Entering the stage registers a touch listener and
 * leaving removes it; in between, an accepted press changes the look, and a release or a cancelled
 * press restores it. The callback goes through activate(), either directly or by a short timer.
 * Two flags steer this: touchInProgress_ refuses a second press until the look is back to normal,
 * and touchCancelled_ makes the rest of a given-up touch count for nothing.
 */
#include "MySprite.h"

#include <cmath>
#include <new>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Names the pending activation, so that the destructor can withdraw the same timer that
// scheduleActivation() started.
constexpr char kActivationKey[] = "MySprite_activation";
constexpr float kPressSeconds = 0.05f;
constexpr float kRestoreSeconds = 0.01f;
constexpr float kReleaseDelay = 0.01f;
constexpr float kBeginDelay = 0.05f;
constexpr float kShrinkFactor = 0.95f;
constexpr float kEnlargeFactor = 1.05f;
// A non-swallowing button gives the touch up to the view below after a longer drag.
constexpr float kDragCancelDistance = 20.f;
const engine::Color3B kPressedGrey{166, 166, 166};
const engine::Color3B kWhite{255, 255, 255};

// Shared tail of the factories: init supplies the picture step, and a failure there ends the build
// before the callback is moved into the button. The effect is set last.
template <typename Init>
MySprite* build(Init&& init, MySprite::Callback callback, EClickEffect effect) {
    return engine::createBy<MySprite>([&](MySprite* button) {
        if (!init(button)) return false;
        button->initWithCallback(std::move(callback));
        button->setClickEffect(effect);
        return true;
    });
}

}  // namespace

MySprite* MySprite::create(const char* file, Callback callback, EClickEffect effect) {
    // The null test comes first because initWithFile() builds a std::string from the pointer,
    // which must not be null.
    return build([file](MySprite* b) { return file && b->initWithFile(file); }, std::move(callback), effect);
}

MySprite* MySprite::createWithSpriteFrameName(const std::string& name, Callback callback,
                                              EClickEffect effect) {
    return build([&name](MySprite* b) { return b->initFrameName(name); }, std::move(callback), effect);
}

MySprite* MySprite::createEmpty(const engine::Size& size, Callback callback, EClickEffect effect) {
    return build(
        [&size](MySprite* b) {
            if (!b->engine::Sprite::init()) return false;
            b->setContentSize(size);
            b->setTouchAreaSize(size);
            return true;
        },
        std::move(callback), effect);
}

MySprite::MySprite() = default;

// The timer and the listener's handlers hold a plain pointer to this button, so both must be gone
// before its memory is.
MySprite::~MySprite() {
    unschedule(kActivationKey);
    engine::stopActionsAndTimers(this);
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
}

bool MySprite::initWithFile(const char* file) {
    if (!engine::Sprite::initWithFile(std::string(file))) return false;
    touchAreaSize_ = getContentSize();
    isSwallowTouch_ = true;
    return true;
}

bool MySprite::initFrameName(const std::string& name) {
    if (!initWithSpriteFrameName(name)) return false;
    touchAreaSize_ = getContentSize();
    return true;
}

// Also enables the button. enabled_ starts out false, so a derived button that skips this step
// refuses touches until setEnabled(true) or setVisible(true).
bool MySprite::initWithCallback(Callback callback) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    selected_ = false;
    enabled_ = true;
    return true;
}

void MySprite::initListener() {
    if (touchListener_) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(isSwallowTouch_);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    touchListener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        onTouchCancelled(touch);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void MySprite::setIsSwallowTouch(bool swallow) {
    isSwallowTouch_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void MySprite::setTouchAreaSizeScale(float scaleX, float scaleY) {
    const engine::Size& content = getContentSize();
    touchAreaSize_ = engine::Size(content.width * scaleX, content.height * scaleY);
}

// Works back from the anchor: a 100 x 40 button at (200, 100) with its anchor in the middle gives
// the origin (150, 80).
engine::Rect MySprite::rect() const {
    const engine::Size& size = getContentSize();
    const engine::Vec2& anchor = getAnchorPoint();
    const engine::Vec2& position = getPosition();
    return engine::Rect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                        size.height);
}

void MySprite::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    enabled_ = visible;
}

void MySprite::onEnter() {
    engine::Sprite::onEnter();
    initListener();
}

void MySprite::onExit() {
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_.get());
        // initListener() does nothing while a listener is held, so it must be let go here for the
        // next onEnter() to register a new one.
        touchListener_.reset();
    }
    // The rest of a touch pressed when the button left will never arrive.
    if (touchInProgress_) dropPress();
    engine::Sprite::onExit();
}

// Centres the touch area on the content in node space. With content of 100 x 40 and an area of 150
// x 80 the origin is (-25, -20), so the area reaches 25 points past each side and 20 past the top
// and bottom.
bool MySprite::isInTouchArea(const engine::Vec2& nodePoint) const {
    const engine::Size& content = getContentSize();
    const engine::Rect area((content.width - touchAreaSize_.width) * 0.5f,
                            (content.height - touchAreaSize_.height) * 0.5f, touchAreaSize_.width,
                            touchAreaSize_.height);
    return area.containsPoint(nodePoint);
}

bool MySprite::onTouchBegan(engine::Touch* touch) {
    if (!enabled_ || !callback_) return false;
    if (isOnlyOnceClick_ && callbackActiveTimes_ >= 1) return false;
    // One touch at a time: a second press during a scale effect would record the altered scale as
    // originScale_.
    if (touchInProgress_) return false;

    touchStartPoint_ = convertToNodeSpace(touch->getLocation());
    if (!isInTouchArea(touchStartPoint_)) return false;

    touchCancelled_ = false;
    touchInProgress_ = true;
    // The press handler is outside code that may release the button, which is still used
    // afterwards. The handler is copied for the same reason, as it may replace itself.
    engine::RefPtr<MySprite> keep(this);
    if (touchOnCallback_) {
        TouchOnCallback onTouch = touchOnCallback_;
        onTouch(touch->getLocation());
    }
    showPress();
    if (calledBegin_) scheduleActivation(kBeginDelay);
    return true;
}

void MySprite::onTouchMoved(engine::Touch* touch) {
    if (touchCancelled_) return;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Leaving the area is final: sliding back in does not revive the press, because
    // touchCancelled_ is cleared only by the next accepted one.
    if (!isInTouchArea(point)) {
        touchCancelled_ = true;
        restoreLook();
    }
    if (!isSwallowTouch_) {
        // Measured from the press point along one axis only. With the vertical axis, going from y
        // 10 to y 31 is a drag of 21 and cancels, while exactly 20 does not; sideways movement is
        // ignored.
        const float drag = isSwallowVertical_ ? point.y - touchStartPoint_.y : point.x - touchStartPoint_.x;
        if (std::fabs(drag) > kDragCancelDistance) {
            touchCancelled_ = true;
            restoreLook();
        }
    }
}

void MySprite::onTouchEnded(engine::Touch* touch) {
    if (touchCancelled_) return;
    // The callback may remove the button (or an ancestor); the count below still needs it.
    engine::RefPtr<MySprite> keep(this);
    // Restored before the area test, so a release outside also brings the normal look back.
    restoreLook();
    if (!isInTouchArea(convertToNodeSpace(touch->getLocation()))) return;
    // In this mode the press has already scheduled the callback, so the release must not run it
    // again.
    if (calledBegin_) return;
    if (clickEffect_ == CLICK_EFFECT_GRAY) {
        activate();
    } else {
        scheduleActivation(kReleaseDelay);
    }
    ++callbackActiveTimes_;
}

void MySprite::onTouchCancelled(engine::Touch*) {
    if (touchCancelled_) return;
    touchCancelled_ = true;
    dropPress();
}

void MySprite::showPress() {
    switch (clickEffect_) {
        case CLICK_EFFECT_ENLARGE:
        case CLICK_EFFECT_SHRINK:
            // Taken at each press, so a button that a screen has scaled to 2 shrinks to 1.9 and
            // returns to 2 rather than to 1.
            originScale_ = getScale();
            runAction(engine::ScaleTo::create(
                kPressSeconds,
                originScale_ * (clickEffect_ == CLICK_EFFECT_ENLARGE ? kEnlargeFactor : kShrinkFactor)));
            break;
        case CLICK_EFFECT_GRAY:
            setColor(kPressedGrey);
            break;
        case CLICK_EFFECT_NONE:
            break;
    }
}

void MySprite::restoreLook() {
    switch (clickEffect_) {
        case CLICK_EFFECT_ENLARGE:
        case CLICK_EFFECT_SHRINK:
            // Stops a press animation that is still running, which would otherwise compete with
            // the way back. It stops other actions run on this button too.
            stopAllActions();
            runAction(
                engine::Sequence::create(engine::ScaleTo::create(kRestoreSeconds, originScale_),
                                         engine::CallFunc::create([this] { touchInProgress_ = false; })));
            break;
        case CLICK_EFFECT_GRAY:
            setColor(kWhite);
            touchInProgress_ = false;
            break;
        case CLICK_EFFECT_NONE:
            touchInProgress_ = false;
            break;
    }
}

// Sets the scale directly instead of through an action, so the look and the flag are both settled
// on return. originScale_ is meaningful only once a press has recorded it, which is why onExit()
// calls this only with a touch in progress.
void MySprite::dropPress() {
    switch (clickEffect_) {
        case CLICK_EFFECT_ENLARGE:
        case CLICK_EFFECT_SHRINK:
            stopAllActions();
            setScale(originScale_);
            break;
        case CLICK_EFFECT_GRAY:
            setColor(kWhite);
            break;
        case CLICK_EFFECT_NONE:
            break;
    }
    touchInProgress_ = false;
}

void MySprite::scheduleActivation(float delay) {
    scheduleOnce([this](float) { activate(); }, delay, kActivationKey);
}

void MySprite::activate() {
    // Checked again because a delayed call comes after the press or release: a button disabled or
    // hidden in the meantime stays silent.
    if (!enabled_ || !callback_) return;
    engine::RefPtr<MySprite> keep(this);
    // A copy: the callback may replace itself.
    Callback callback = callback_;
    callback(this);
}

MySprite* zox_CreateMySprite(const std::string& name, MySprite::Callback callback, EClickEffect effect) {
    if (name.empty()) return nullptr;
    // The cache is asked first, so a frame wins over an image file of the same name. Only the
    // chosen branch runs, so the callback is moved once.
    MySprite* button = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)
                           ? MySprite::createWithSpriteFrameName(name, std::move(callback), effect)
                           : MySprite::create(name.c_str(), std::move(callback), effect);
    if (button) button->setName(name);
    return button;
}
