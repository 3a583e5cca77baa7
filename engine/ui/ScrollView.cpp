/*
 * Scrolls a container node by moving its position, driven by a finger, by a timed animation or by
 * a glide after release. Each of these ends in applyOffset(), which moves the container and then
 * calls onScrolled(), the hook for the delegate and for subclasses. One scheduled tick() serves
 * both animation and glide and unschedules itself when neither runs; a new touch stops both.
 * relocate() starts the spring back whenever the content rests outside its limits. The touch
 * listener lives from onEnter() to onExit() while touch is enabled.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTickKey = "engine.scrollview.tick";
constexpr float kStopSpeed = 60.f;  // points per second below which a glide ends

}  // namespace

ScrollView* ScrollView::create() {
    return create(Size(200, 200), nullptr);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    viewSize_ = viewSize;
    setContainer(container);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container) container = Node::create();
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    // Detached without cleanup, as the node is only changing parents. From addChild() on, the
    // child list keeps it alive; container_ is a plain pointer.
    if (container_->getParent()) container_->removeFromParentAndCleanup(false);
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    // Until a container exists the size goes to the node itself, so this override also works while
    // Node is still being initialised.
    if (container_) {
        container_->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& s = container_->getContentSize();
    // The lowest offset that still fills the view: a view 200 wide over content 500 wide gives
    // -300. Content smaller than the view gives a positive value, 80 for a width of 120.
    return Vec2(viewSize_.width - s.width * container_->getScaleX(),
                viewSize_.height - s.height * container_->getScaleY());
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // With small content the minimum lies above the maximum of 0, and std::clamp needs its bounds
    // in order, so they are sorted for each axis.
    return Vec2(std::clamp(offset.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                std::clamp(offset.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)));
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!container_) return;
    container_->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    animating_ = false;
    applyOffset(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    // A bounceable view accepts a target beyond the limits as given, and nothing here springs it
    // back; a non-bounceable one has the target limited before the animation starts.
    Vec2 target = bounceable_ ? offset : clamped(offset);
    if (duration <= 0.f) {
        animating_ = false;
        applyOffset(target);
        return;
    }
    gliding_ = false;
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animDuration_ = duration;
    animElapsed_ = 0.f;
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void ScrollView::tick(float dt) {
    RefPtr<ScrollView> keep(this);  // the delegate may remove the view
    if (animating_) {
        animElapsed_ += dt;
        float t = std::min(1.f, animElapsed_ / animDuration_);
        // Quadratic ease-out, fast first and slow at the end: half the time (t = 0.5) covers 0.75
        // of the way. The last step uses animTo_ itself, so rounding can't leave the content
        // slightly off.
        float eased = 1.f - (1.f - t) * (1.f - t);
        applyOffset(t >= 1.f ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased);
        if (t >= 1.f) animating_ = false;
    } else if (gliding_) {
        Vec2 raw = getContentOffset() + velocity_ * dt;
        Vec2 inRange = clamped(raw);
        // Scaled by the frame time so the glide slows alike at any frame rate: a 1/60 s step keeps
        // 0.95 of the speed, a 1/30 s step 0.95 squared, about 0.90.
        velocity_ *= std::pow(kDeceleration, dt * 60.f);
        bool hitEnd = raw != inRange;
        applyOffset(bounceable_ ? raw : inRange);
        // Passing an end stops the glide at once. A bounceable view has by then moved past the
        // limit by this one step, and relocate() animates it back.
        if (hitEnd || velocity_.length() < kStopSpeed) {
            gliding_ = false;
            relocate();
        }
    }
    // Checked last because relocate() above, or a delegate, may just have started an animation
    // that still needs the tick.
    if (!animating_ && !gliding_) unschedule(kTickKey);
}

void ScrollView::startGlide() {
    // Too slow to glide, but the drag may have left the content past an end.
    if (velocity_.length() < kStopSpeed) {
        relocate();
        return;
    }
    animating_ = false;
    gliding_ = true;
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void ScrollView::relocate() {
    Vec2 offset = getContentOffset();
    Vec2 target = clamped(offset);
    if (target != offset) setContentOffsetInDuration(target, kBounceDuration);
}

void ScrollView::setTouchEnabled(bool enabled) {
    removeListener();
    touchEnabled_ = enabled;
    if (enabled) registerListener();
}

void ScrollView::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void ScrollView::registerListener() {
    // Both setTouchEnabled() and onEnter() come here; the check keeps the view from having two
    // listeners.
    if (listener_ || !touchEnabled_) return;
    listener_.reset(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(swallow_);
    // The lambdas call the virtual handlers, so a subclass override receives the touches.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::removeListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    // No further events of this touch will arrive, so it is forgotten here; otherwise
    // onTouchBegan() would refuse every later finger.
    touch_ = nullptr;
    dragging_ = false;
}

void ScrollView::onEnter() {
    Node::onEnter();
    registerListener();
}

void ScrollView::onExit() {
    removeListener();
    Node::onExit();
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused while the first is followed.
    if (touch_ || !container_ || !isVisibleInTree()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    // Touching moving content holds it where it is, even halfway through a spring back; the
    // release then settles it.
    animating_ = gliding_ = false;
    unschedule(kTickKey);
    touch_ = touch;
    touchPoint_ = touchStart_ = p;
    dragging_ = touchMoved_ = false;
    velocity_ = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != touch_) return;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    // Moving the start point along with the ignored step takes it out of the drag distance: after
    // 10 ignored points the finger must still travel more than kDragThreshold.
    if (moveCheck_ && !moveCheck_(this, p.y - touchPoint_.y)) {
        touchStart_ += p - touchPoint_;  // an ignored move counts for nothing, now or later
        touchPoint_ = p;
        return;
    }
    auto restrict = [this](Vec2 v) {
        switch (direction_) {
            case Direction::Horizontal:
                return Vec2(v.x, 0);
            case Direction::Vertical:
                return Vec2(0, v.y);
            case Direction::None:
                return Vec2();
            case Direction::Both:
                break;
        }
        return v;
    };
    Vec2 delta = restrict(p - touchPoint_);
    touchPoint_ = p;
    if (!dragging_) {
        // Measured from the start point and along the allowed direction only, so a sideways finger
        // never starts a vertical drag. With Direction::None the total stays 0 and no drag begins.
        Vec2 total = restrict(p - touchStart_);
        if (total.length() <= kDragThreshold) return;
        dragging_ = touchMoved_ = true;
        delta = total;  // the content point under the finger stays under it
    }
    Vec2 next = getContentOffset() + delta;
    applyOffset(bounceable_ ? next : clamped(next));
    // Takes one move event per 1/60 s: a step of 5 points counts as 300 points per second. The
    // last step before release sets the glide's starting speed.
    velocity_ = delta * 60.f;
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    bool wasDragging = dragging_;
    dragging_ = false;
    if (wasDragging) {
        startGlide();
    } else {
        // Not a drag, but this touch may have interrupted a spring back, which has to be finished.
        relocate();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    relocate();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clipping_ || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // The clip rectangle is in world space, so the node's own transform is applied before the
    // parent's. Each push is matched by the pop after the children are drawn.
    renderer.pushClipRect(getNodeToParentTransform().then(parentToWorld).apply(Rect(Vec2(), viewSize_)));
    Node::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

}  // namespace engine
