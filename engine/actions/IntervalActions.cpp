/*
 * Changes a node's position, scale, rotation, skew, opacity, colour or visibility over a span of
 * time. create stores the settings, startWithTarget reads the node's current state and works out
 * the distance to cover, and update turns progress into a value measured from that start, so
 * rounding does not build up between steps. Position actions share moveRelative, which tolerates
 * other movers; the rest write absolute values, so two of the same kind on one node overwrite each
 * other. The To variants keep their goal and derive the change at start, while the By variants are
 * given the change.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Rounds before clamping, so 127.5 gives 128 and 300 gives 255. Without the clamp an eased
// progress beyond 1 could wrap a channel round to a dark value. The bounds are long because
// std::clamp needs the type that lround returns.
uint8_t toChannel(float value) {
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    return toChannel(float(from) + (float(to) - float(from)) * t);
}

// The clamp touches the result alone, not the sum behind it: 250 plus 20 shows as 255, yet a
// later, smaller t still gives the exact lower value.
uint8_t addChannel(uint8_t from, int16_t delta, float t) {
    return toChannel(float(from) + float(delta) * t);
}

// Puts `target` at `start + offset`. Whatever moved the node since the last step (another action,
// the game) is first carried into `start`, so relative moves running together add up.
void moveRelative(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    // With start 10 and previous 15, a node found at 18 was moved 3 by something else, so start
    // becomes 13 and an offset of 8 puts it at 21.
    start += target->getPosition() - previous;
    previous = start + offset;
    target->setPosition(previous);
}

// The four weights add up to 1, because u + t is 1. At t = 0 the result is a, at t = 1 it is d,
// and at 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

}  // namespace

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return detail::createAction<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both must equal the current position, or the first moveRelative would take the difference
    // for an outside move.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) moveRelative(target_, start_, previous_, delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return detail::createAction<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From x = 30 to an end of 100 the delta is 70, and the inherited update does the rest. The
    // delta is not worked out again, so if another action shifts the node by 5 meanwhile, this one
    // finishes at 105.
    delta_ = end_ - target->getPosition();
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return detail::createAction<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return detail::createAction<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so callers must be ready for null. Otherwise a factor of 2 is
    // undone by 0.5.
    if (endX_ == 0.f || endY_ == 0.f) return nullptr;
    return create(duration_, 1.f / endX_, 1.f / endY_);
}

// Here endX_ and endY_ are factors, so the deltas set by the base class are replaced. A start of
// 1.5 with factor 2 needs a delta of 1.5 to reach 3, where the base would have stopped at 2.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    return detail::createAction<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns, so a node at 725 degrees starts from 5.
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = std::fmod(end_ - start_, 360.f);
    // Picks the shorter way: from 350 to 10 the difference is -340, which becomes 20, and the node
    // ends at 370, the same heading as 10. A difference of exactly 180 keeps its sign.
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return detail::createAction<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Unlike RotateTo, the angle and the delta are not reduced, so 720 degrees makes two full
    // turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- SkewTo / SkewBy ----

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return detail::createAction<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    endX_ = skewX;
    endY_ = skewY;
    return initWithDuration(duration);
}

SkewTo* SkewTo::clone() const {
    return create(duration_, endX_, endY_);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    auto* action = detail::createAction<SkewBy>(duration, deltaX, deltaY);
    // The inherited init puts the amounts in endX_ and endY_, so they are stored again here. An
    // action set up through init alone would have byX_ and byY_ at zero and not skew at all.
    if (action) {
        action->byX_ = deltaX;
        action->byY_ = deltaY;
    }
    return action;
}

SkewBy* SkewBy::clone() const {
    return create(duration_, byX_, byY_);
}
SkewBy* SkewBy::reverse() const {
    return create(duration_, -byX_, -byY_);
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // Replaces the deltas the base class has just computed as if the amounts were absolute
    // targets, so this must come after the base call.
    deltaX_ = byX_;
    deltaY_ = byY_;
}

// ---- Fades ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return detail::createAction<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    return detail::createAction<FadeIn>(duration, uint8_t(255));
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
// Fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return detail::createAction<FadeOut>(duration, uint8_t(0));
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// ---- Tints ----

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return detail::createAction<TintTo>(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                              lerpChannel(start_.b, end_.b, t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return detail::createAction<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    deltaR_ = deltaRed;
    deltaG_ = deltaGreen;
    deltaB_ = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaR_, deltaG_, deltaB_);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts. The reverse does not always restore the
    // colour: 200 plus 100 is held at 255, and taking 100 off again gives 155.
    return create(duration_, int16_t(-deltaR_), int16_t(-deltaG_), int16_t(-deltaB_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(addChannel(start_.r, deltaR_, t), addChannel(start_.g, deltaG_, t),
                              addChannel(start_.b, deltaB_, t)));
}

// ---- Blink ----

Blink* Blink::create(float duration, int times) {
    return detail::createAction<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    // At least one blink, since update divides by times_.
    times_ = std::max(1, times);
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // The finish is handled apart because fmod would put t = 1 at the start of a slice, or close
    // to its end, and the node could be left hidden.
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.f / float(times_);
    float inSlice = std::fmod(t, slice);
    // Each slice is hidden in its first half and visible in its second. With two blinks a slice is
    // 0.5 long, so t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
    target_->setVisible(inSlice > slice / 2.f);
}

void Blink::stop() {
    // An action stopped midway could leave the node hidden. The restore comes before the base
    // stop, while target_ is still in place.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// ---- Jumps ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return detail::createAction<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With zero jumps hop would stay at 0 and the node would slide along without an arc.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // Only the travel is negated; the height keeps its sign so the hops still rise on the way
    // back.
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    float hop = std::fmod(t * float(jumps_), 1.f);
    // An eased progress beyond 1 would begin another hop: 1.1 with two jumps leaves 0.2 after
    // fmod.
    if (t >= 1.f) hop = 0.f;
    // The factor 4 makes the arc peak at exactly height_, since hop * (1 - hop) is at most 0.25.
    // With height 40 and two jumps, t = 0.25 gives hop 0.5 and a rise of 40 on top of the straight
    // travel.
    float y = height_ * 4.f * hop * (1.f - hop) + delta_.y * t;
    float x = delta_.x * t;
    moveRelative(target_, start_, previous_, Vec2(x, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = detail::createAction<JumpTo>(duration, position, height, jumps);
    if (action) action->end_ = position;
    return action;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Until this line delta_ holds the absolute position given to init, or the distance from an
    // earlier run, so it is set afresh from end_ at each start.
    delta_ = end_ - target->getPosition();
}

// ---- Béziers ----

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return detail::createAction<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to where the forward one ended.
    BezierConfig back;
    // The control points swap places and are measured from the old end. With an end of 100 and a
    // second control point at 80, the way back begins with a control point at -20 and ends at
    // -100.
    back.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    back.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    back.endPosition = -config_.endPosition;
    return create(duration_, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2 c1 = config_.controlPoint1, c2 = config_.controlPoint2, end = config_.endPosition;
    // The curve begins at 0 because it yields an offset, to which moveRelative adds the start
    // position.
    Vec2 offset(bezierAt(0.f, c1.x, c2.x, end.x, t), bezierAt(0.f, c1.y, c2.y, end.y, t));
    moveRelative(target_, start_, previous_, offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = detail::createAction<BezierTo>(duration, config);
    // absolute_ keeps the points as given, because startWithTarget overwrites config_ with
    // relative ones. clone and later starts read absolute_, so they do not subtract a position
    // twice.
    if (action) action->absolute_ = config;
    return action;
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 from = target->getPosition();
    config_.controlPoint1 = absolute_.controlPoint1 - from;
    config_.controlPoint2 = absolute_.controlPoint2 - from;
    config_.endPosition = absolute_.endPosition - from;
}

DelayTime* DelayTime::create(float duration) {
    return detail::createAction<DelayTime>(duration);
}

}  // namespace engine
