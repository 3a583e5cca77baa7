#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

// One row of the home page: an icon, a title and an arrow on a rounded panel. A press shrinks it;
// a release inside after no more than a small vertical drag runs its callback, so the scroll view
// under it can still scroll.
class HomeSelectItem : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender)>;
    // Vertical drag beyond which a press is a scroll.
    static constexpr float kDragCancel = 5.f;
    static constexpr float kPressTime = 0.05f;

    static HomeSelectItem* create(engine::Sprite* icon, engine::Label* title, float width, float height,
                                  Callback callback, bool hasArrow);
    ~HomeSelectItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Runs the callback with the item.
    void activate(float dt);

    virtual engine::Sprite* getIcon() const { return icon; }
    virtual void setIcon(engine::Sprite* value) { icon = value; }
    virtual engine::Label* getTitle() const { return title; }
    virtual void setTitle(engine::Label* value) { title = value; }
    virtual bool getHasArrow() const { return hasArrow; }
    virtual void setHasArrow(bool value) { hasArrow = value; }
    virtual const Callback& getCallback() const { return callback; }
    virtual void setCallback(Callback value) { callback = std::move(value); }
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }

private:
    void initView();
    bool inside(const engine::Vec2& point) const;
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void cancelPress();

    engine::Sprite* icon = nullptr;  // owned by the node tree
    engine::Label* title = nullptr;  // owned by the node tree
    bool hasArrow = false;
    Callback callback;
    float height = 0;
    float width = 0;
    engine::Vec2 touchBeganPoint;
    float savedScale = 1;
    bool pressCancelled = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    // Holds icon and title between create and init.
    engine::RefPtr<engine::Sprite> pendingIcon_;
    engine::RefPtr<engine::Label> pendingTitle_;
};
