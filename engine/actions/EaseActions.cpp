/*
 * Bends the progress of an inner action along a curve. The easing functions map linear progress
 * from 0 to 1 onto a curve that starts at 0 and ends at 1, though some leave that range in
 * between. ActionEase runs the clock with the inner action's duration and passes eased progress to
 * the inner update(), so the inner action's own step() is not used. The macros at the end generate
 * create(), clone() and reverse() for each concrete ease.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"

namespace engine {
namespace easing {
namespace {
constexpr float kPi = 3.14159265358979f;
// Weight of the pull-back in the back curves; with this value backIn() dips to about -0.1 near t =
// 0.42.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

// A rate of 1 is linear and larger rates start slower: at rate 2, t = 0.5 gives 0.25.
float easeIn(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse function of easeIn() at the same rate, so 0.25 at rate 2 gives 0.5. The rate must
// not be 0, as it is a divisor here.
float easeOut(float t, float rate) {
    return std::pow(t, 1.f / rate);
}
// Doubles t so that each half covers a range of 1, then scales the result to half height. At rate
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float easeInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

// A quarter of a cosine wave, slow at the start: t = 0.5 gives about 0.29. sineInOut() uses half a
// wave and is slow at both ends.
float sineIn(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2.f);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float exponentialIn(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is returned as an
    // exact 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
float exponentialOut(float t) {
    // Same reason at the other end: the formula reaches only about 0.999 at t = 1.
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}
float exponentialInOut(float t) {
    // Both ends are pinned because neither formula reaches them exactly. In the middle the halves
    // meet at 0.5.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f)));
}

float backIn(float t) {
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}
// backIn() turned around, 1 - backIn(1 - t): it rises to about 1.1 before it settles at 1.
float backOut(float t) {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}
float backInOut(float t) {
    // Each half is scaled by 0.5, which would also halve the dip. The larger weight makes up for
    // it, so the curve still reaches about -0.1 and 1.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

// Four pieces of one parabola, with 7.5625 being 2.75 squared, so the first reaches 1 at t =
// 1/2.75. The later pieces dip to 0.75, 0.9375 and 0.984375 and each climbs back to 1. A change to
// one constant breaks the joins unless the others follow.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1.f - bounceOut(1.f - t);
}
float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(2.f * t);
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

// A sine wave that grows towards the end. The ends are returned directly, since the formula is not
// exactly 0 at t = 0, and a period of 0 or less falls back to 0.3.
float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    if (period <= 0.f) period = 0.3f;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the formula meets
    // 1 at the end here and 0 at the start in elasticOut().
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    if (period <= 0.f) period = 0.3f;
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}
float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    if (period <= 0.f) period = 0.3f * 1.5f;
    float s = period / 4.f;
    // Moves t to the range -1 to 1, so the wave is strongest in the middle, where both halves give
    // 0.5.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return 0.5f * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float quadraticIn(float t) {
    return t * t;
}
// Equals 1 - (1 - t)^2, the mirror of quadraticIn(): t = 0.5 gives 0.75.
float quadraticOut(float t) {
    return -t * (t - 2.f);
}
float quadraticInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t;
    t -= 1.f;
    return -0.5f * (t * (t - 2.f) - 1.f);
}

float cubicIn(float t) {
    return t * t * t;
}
float cubicOut(float t) {
    t -= 1.f;
    return t * t * t + 1.f;
}
float cubicInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

}  // namespace easing

// A null action makes init fail, and createAction() then returns nullptr. The duration is read
// once here, so a later change to the inner action's duration is not followed.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Values below 0 or above 1 from ease() go to the inner action unclamped, which lets a curve
// overshoot.
void ActionEase::update(float t) {
    // Every curve ends at 1; hand the end over exactly so the inner action lands on its value.
    inner_->update(t >= 1.f ? 1.f : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

namespace {

// The cast is unchecked, so the copy has to be an ActionInterval. A null copy stays null, and the
// generated methods test for it.
template <typename T>
ActionInterval* innerClone(const T& ease) {
    return static_cast<ActionInterval*>(ease.getInnerAction()->clone());
}

template <typename T>
ActionInterval* innerReverse(const T& ease) {
    return static_cast<ActionInterval*>(ease.getInnerAction()->reverse());
}

}  // namespace

// Generates the methods of an ease that carries rate_. reverse() reverses the inner action and
// also swaps the curve for Opposite, so a slow start turns into a slow end. If the inner action
// cannot be copied or reversed, the result is nullptr.
#define ENGINE_RATE_EASE_IMPL(Name, Opposite)                    \
    Name* Name::create(ActionInterval* action, float rate) {     \
        return detail::createAction<Name>(action, rate);         \
    }                                                            \
    Name* Name::clone() const {                                  \
        ActionInterval* inner = innerClone(*this);               \
        return inner ? create(inner, rate_) : nullptr;           \
    }                                                            \
    ActionEase* Name::reverse() const {                          \
        ActionInterval* inner = innerReverse(*this);             \
        return inner ? Opposite::create(inner, rate_) : nullptr; \
    }

// An InOut ease names itself as its opposite, since its curve shape is the same from either end.
// The two macros after this one follow the same pattern and differ only in what they pass on:
// nothing, or period_.
ENGINE_RATE_EASE_IMPL(EaseIn, EaseOut)
ENGINE_RATE_EASE_IMPL(EaseOut, EaseIn)
ENGINE_RATE_EASE_IMPL(EaseInOut, EaseInOut)
#undef ENGINE_RATE_EASE_IMPL

#define ENGINE_NAMED_EASE_IMPL(Name, Opposite)            \
    Name* Name::create(ActionInterval* action) {          \
        return detail::createAction<Name>(action);        \
    }                                                     \
    Name* Name::clone() const {                           \
        ActionInterval* inner = innerClone(*this);        \
        return inner ? create(inner) : nullptr;           \
    }                                                     \
    ActionEase* Name::reverse() const {                   \
        ActionInterval* inner = innerReverse(*this);      \
        return inner ? Opposite::create(inner) : nullptr; \
    }

ENGINE_NAMED_EASE_IMPL(EaseSineIn, EaseSineOut)
ENGINE_NAMED_EASE_IMPL(EaseSineOut, EaseSineIn)
ENGINE_NAMED_EASE_IMPL(EaseSineInOut, EaseSineInOut)
ENGINE_NAMED_EASE_IMPL(EaseExponentialIn, EaseExponentialOut)
ENGINE_NAMED_EASE_IMPL(EaseExponentialOut, EaseExponentialIn)
ENGINE_NAMED_EASE_IMPL(EaseExponentialInOut, EaseExponentialInOut)
ENGINE_NAMED_EASE_IMPL(EaseBackIn, EaseBackOut)
ENGINE_NAMED_EASE_IMPL(EaseBackOut, EaseBackIn)
ENGINE_NAMED_EASE_IMPL(EaseBackInOut, EaseBackInOut)
ENGINE_NAMED_EASE_IMPL(EaseBounceIn, EaseBounceOut)
ENGINE_NAMED_EASE_IMPL(EaseBounceOut, EaseBounceIn)
ENGINE_NAMED_EASE_IMPL(EaseBounceInOut, EaseBounceInOut)
ENGINE_NAMED_EASE_IMPL(EaseQuadraticIn, EaseQuadraticOut)
ENGINE_NAMED_EASE_IMPL(EaseQuadraticOut, EaseQuadraticIn)
ENGINE_NAMED_EASE_IMPL(EaseQuadraticInOut, EaseQuadraticInOut)
ENGINE_NAMED_EASE_IMPL(EaseCubicIn, EaseCubicOut)
ENGINE_NAMED_EASE_IMPL(EaseCubicOut, EaseCubicIn)
ENGINE_NAMED_EASE_IMPL(EaseCubicInOut, EaseCubicInOut)
#undef ENGINE_NAMED_EASE_IMPL

#define ENGINE_ELASTIC_EASE_IMPL(Name, Opposite)                   \
    Name* Name::create(ActionInterval* action, float period) {     \
        return detail::createAction<Name>(action, period);         \
    }                                                              \
    Name* Name::clone() const {                                    \
        ActionInterval* inner = innerClone(*this);                 \
        return inner ? create(inner, period_) : nullptr;           \
    }                                                              \
    ActionEase* Name::reverse() const {                            \
        ActionInterval* inner = innerReverse(*this);               \
        return inner ? Opposite::create(inner, period_) : nullptr; \
    }

ENGINE_ELASTIC_EASE_IMPL(EaseElasticIn, EaseElasticOut)
ENGINE_ELASTIC_EASE_IMPL(EaseElasticOut, EaseElasticIn)
ENGINE_ELASTIC_EASE_IMPL(EaseElasticInOut, EaseElasticInOut)
#undef ENGINE_ELASTIC_EASE_IMPL

}  // namespace engine
