/*
 * A tap is settled over three touch events: the start is accepted and its point noted, a move may
 * give the touch up, and the end flips isLike_, swaps the frame and then runs the callback. The
 * listener is added by create or onEnter, whichever comes first, and removed by onExit,
 * removeListener or the destructor.
 */
#include "LikeButton.h"

#include <cmath>
#include <new>

#include "ClickSound.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// How far the finger may drift up or down while the list under the button scrolls.
constexpr float kDriftLimit = 5.f;

}  // namespace

LikeButton* LikeButton::create(bool isLike, const std::string& likeStr, const std::string& likeDisableStr) {
    return engine::createBy<LikeButton>([&](LikeButton* button) {
        // The fields are set before init, which picks the first frame from them.
        button->isLike_ = isLike;
        button->likeStr_ = likeStr;
        button->likeDisableStr_ = likeDisableStr;
        if (!button->init()) return false;
        button->registerListener();
        return true;
    });
}

LikeButton::~LikeButton() {
    removeListener();
    engine::stopActionsAndTimers(this);
}

bool LikeButton::init() {
    return initWithSpriteFrameName(isLike_ ? likeStr_ : likeDisableStr_);
}

void LikeButton::onEnter() {
    engine::Sprite::onEnter();
    registerListener();
}

void LikeButton::onExit() {
    removeListener();
    engine::Sprite::onExit();
}

void LikeButton::removeListener() {
    // Can be called repeatedly; the reset below lets registerListener build a new listener when
    // the node enters again.
    if (!touchListener_) return;
    getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

void LikeButton::updateIsLike(bool isLike) {
    isLike_ = isLike;
    showState();
}

void LikeButton::showState() {
    setSpriteFrame(isLike_ ? likeStr_ : likeDisableStr_);
}

bool LikeButton::isInTouchArea(const engine::Vec2& nodePoint) const {
    const engine::Size& size = getContentSize();
    // In node space: a size of 100 by 80 gives x from -25 to 125 and y from -20 to 100.
    const engine::Rect area(-0.25f * size.width, -0.25f * size.height, 1.5f * size.width, 1.5f * size.height);
    return area.containsPoint(nodePoint);
}

void LikeButton::registerListener() {
    if (touchListener_) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Returning false leaves the touch to other listeners; an accepted touch is swallowed.
        if (!isVisible()) return false;
        touchStartPoint_ = convertToNodeSpace(touch->getLocation());
        if (!isInTouchArea(touchStartPoint_)) return false;
        touchCancelled_ = false;
        return true;
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (touchCancelled_) return;
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        // Drift is measured from the start point, so small steps add up, and moving back does not
        // revive the touch.
        if (!isInTouchArea(point) || std::fabs(point.y - touchStartPoint_.y) > kDriftLimit) {
            touchCancelled_ = true;
        }
    };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (touchCancelled_) return;
        // The cell may drop the button from its callback.
        engine::RefPtr<LikeButton> keep(this);
        isLike_ = !isLike_;
        showState();
        if (!isLike_) playClickSound();
        if (isLikeUpdateCallback_) {
            // A copy runs, so the callback may set another one without destroying the function
            // being executed.
            Callback callback = isLikeUpdateCallback_;
            callback(this, isLike_);
        }
    };
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touchCancelled_ = true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}
