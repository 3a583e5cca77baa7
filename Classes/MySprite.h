#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

// How a pressed button shows the press.
enum EClickEffect {
    CLICK_EFFECT_NONE = 0,
    CLICK_EFFECT_GRAY = 1,     // tinted grey (166, 166, 166)
    CLICK_EFFECT_SHRINK = 2,   // scaled to 0.95 over 0.05 s
    CLICK_EFFECT_ENLARGE = 3,  // scaled to 1.05 over 0.05 s
};

// The game's button: a sprite that answers taps.
//
// A touch counts when it begins inside the touch area (centred on the content), stays inside it
// and, on a button that lets touches through (not swallowing), does not drag more than 20 points
// along the scrolling axis. The callback runs 0.01 s after the release, at the release itself
// with the grey effect, or 0.05 s after the touch began in call-at-begin mode. A one-shot button
// answers one click until setCallbackActiveTimes(0) re-arms it.
class MySprite : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender)>;
    using TouchOnCallback = std::function<void(const engine::Vec2& scenePoint)>;

    // Null when the image cannot be loaded.
    static MySprite* create(const char* file, Callback callback, EClickEffect effect);
    static MySprite* createWithSpriteFrameName(const std::string& name, Callback callback,
                                               EClickEffect effect);
    // No picture: a touch area of `size` that draws nothing.
    static MySprite* createEmpty(const engine::Size& size, Callback callback, EClickEffect effect);

    MySprite();
    ~MySprite() override;

    // Initialisation steps for derived buttons: a picture step, then initWithCallback.
    using engine::Sprite::initWithFile;
    virtual bool initWithFile(const char* file);
    bool initFrameName(const std::string& name);
    bool initWithCallback(Callback callback);
    // Registers the touch listener unless one exists.
    void initListener();

    virtual EClickEffect getClickEffect() const { return clickEffect_; }
    virtual void setClickEffect(EClickEffect effect) { clickEffect_ = effect; }
    // Stored for the screens; the button itself never reads it.
    virtual bool getIsClickFinished() const { return isClickFinished_; }
    virtual void setIsClickFinished(bool finished) { isClickFinished_ = finished; }
    // Takes effect at the next touch.
    virtual const engine::Size& getTouchAreaSize() const { return touchAreaSize_; }
    virtual void setTouchAreaSize(const engine::Size& size) { touchAreaSize_ = size; }
    // Drag axis of a non-swallowing button: true = vertical, false = horizontal.
    virtual bool getIsSwallowVertical() const { return isSwallowVertical_; }
    virtual void setIsSwallowVertical(bool vertical) { isSwallowVertical_ = vertical; }
    virtual bool getIsOnlyOnceClick() const { return isOnlyOnceClick_; }
    virtual void setIsOnlyOnceClick(bool once) { isOnlyOnceClick_ = once; }
    // Completed clicks (releases inside the area); 0 re-arms a one-shot button.
    virtual int getCallbackActiveTimes() const { return callbackActiveTimes_; }
    virtual void setCallbackActiveTimes(int times) { callbackActiveTimes_ = times; }

    // Every button swallows the touches it claims unless told otherwise.
    void setIsSwallowTouch(bool swallow);
    bool getIsSwallowTouch() const { return isSwallowTouch_; }
    // The callback then runs 0.05 s after the touch began; there is no way back.
    void setCalledBegin() { calledBegin_ = true; }
    bool isCalledBegin() const { return calledBegin_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setTouchAreaSizeScale(float scale) { setTouchAreaSizeScale(scale, scale); }
    void setTouchAreaSizeScale(float scaleX, float scaleY);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Called at every accepted press with the touch in scene coordinates.
    void setTouchOnCallback(TouchOnCallback callback) { touchOnCallback_ = std::move(callback); }

    // The button's rectangle in its parent's space, scale ignored.
    engine::Rect rect() const;
    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    bool isTouchInProgress() const { return touchInProgress_; }

    // Showing enables the button and hiding disables it, whatever setEnabled said before.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;

protected:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

private:
    bool isInTouchArea(const engine::Vec2& nodePoint) const;
    void showPress();
    void restoreLook();
    // Back to the normal look at once, with no touch pending (leaving the stage, a cancelled touch).
    void dropPress();
    void scheduleActivation(float delay);
    void activate();

    EClickEffect clickEffect_ = CLICK_EFFECT_NONE;
    bool isClickFinished_ = false;
    engine::Size touchAreaSize_;
    bool isSwallowVertical_ = true;
    bool isOnlyOnceClick_ = false;
    int callbackActiveTimes_ = 0;
    bool selected_ = false;
    bool enabled_ = false;
    bool calledBegin_ = false;
    bool touchCancelled_ = false;
    bool touchInProgress_ = false;
    float originScale_ = 1.f;
    engine::Vec2 touchStartPoint_;
    bool isSwallowTouch_ = true;
    Callback callback_;
    TouchOnCallback touchOnCallback_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

// A button from a cached sprite frame of that name, else from the image file of that name; its
// node name is `name`. Null for an empty name or when neither exists.
MySprite* zox_CreateMySprite(const std::string& name, MySprite::Callback callback, EClickEffect effect);
