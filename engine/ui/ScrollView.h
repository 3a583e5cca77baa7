#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

// Told of every change of the content offset.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// A window of `viewSize` (from the node's origin) onto a container node that the finger drags.
// The content offset is the container's position: (0, 0) puts the container's origin at the
// view's origin; the offsets between viewSize - contentSize and 0 keep the view filled.
// `setContentSize`/`getContentSize` are the container's size. A drag starts once the finger has
// moved `kDragThreshold` points; a bounceable view may be dragged past the ends and springs back,
// a non-bounceable one stops at them. On release the content glides on and slows down.
// The view claims single touches that go down inside it and does not swallow them, so listeners
// of the content that do not swallow either see the same touches.
class ScrollView : public Node {
public:
    enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };
    // Move-check hook: the view and the vertical distance of this move; false ignores the move.
    using MoveCheck = std::function<bool(Ref* view, float dy)>;

    static constexpr float kDragThreshold = 8.f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kAnimatedScrollDuration = 0.15f;
    // Velocity kept per 1/60 s while gliding.
    static constexpr float kDeceleration = 0.95f;

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    // A plain node is made when none is given. The old container is removed.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setViewSize(const Size& size) { viewSize_ = size; }
    const Size& getViewSize() const { return viewSize_; }
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // Without bounce the offset stays between the limits.
    virtual void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0, 0); }
    bool isAnimating() const { return animating_; }

    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Off removes the touch listener; on registers a new one.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    void setMoveCheckCallback(MoveCheck check) { moveCheck_ = std::move(check); }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    // The renderer clips the content to the view rectangle (node space (0, 0) to viewSize).
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    bool isDragging() const { return dragging_; }
    // The current (or last) touch became a drag.
    bool isTouchMoved() const { return touchMoved_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }
    // The view rectangle in world space.
    Rect getViewRect() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    ScrollView() = default;
    // After every offset change: the delegate by default.
    virtual void onScrolled();
    Vec2 clamped(const Vec2& offset) const;
    bool isFollowing(const Touch* touch) const { return touch && touch == touch_; }

private:
    void registerListener();
    void removeListener();
    void applyOffset(const Vec2& offset);
    void startGlide();
    void tick(float dt);
    void relocate();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = false;
    bool clipping_ = true;
    MoveCheck moveCheck_;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;

    Touch* touch_ = nullptr;  // the finger being followed
    Vec2 touchPoint_;
    Vec2 touchStart_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 velocity_;  // points per second while gliding
    bool gliding_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animDuration_ = 0.f, animElapsed_ = 0.f;
};

}  // namespace engine
