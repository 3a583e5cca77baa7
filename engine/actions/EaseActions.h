/*
 * Puts a curve between an interval action and its progress, so that the inner action speeds up,
 * slows down or overshoots without knowing it. A base class keeps the inner action and leaves the
 * curve to a virtual ease method. Macros then stamp out the concrete classes, which differ in the
 * easing function they call and in whether they pass it a rate, a period or nothing more. Their
 * init stores that parameter before ease can read it.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

// Easing curves: progress in [0, 1] to eased progress (back and elastic leave [0, 1] briefly).
namespace easing {
// The rate is an exponent: with rate 2 a progress of 0.5 becomes 0.25 here and about 0.71 in
// easeOut, while a rate of 1 leaves progress unchanged in both.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
}  // namespace easing

// Runs an inner action with its progress reshaped by a curve; same duration as the inner one.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    // Back and elastic curves can hand the inner action a progress below 0 or above 1, so it must
    // cope with both. A MoveBy of 100 given 1.1 stands at 110 for that moment, since it multiplies
    // its delta without clamping.
    void update(float t) override;
    void stop() override;
    // Lends the pointer while inner_ keeps its reference, so a caller that needs the action for
    // longer than this wrapper lives must hold a reference of its own.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    // A new curve is added by overriding this. It is const, so the result should rest on t and the
    // stored parameter, not on earlier steps.
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Curves with a rate: in = t^rate, out = t^(1/rate).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    // ease reads rate_ at each call, so a rate set while the action runs takes effect at the next
    // step and can make the progress jump.
    void setRate(float rate) { rate_ = rate; }

protected:
    bool init(ActionInterval* action, float rate) {
        rate_ = rate;
        return initWithAction(action);
    }

    float rate_ = 2.f;
};

// The public init reopens the protected one of EaseRateAction. A class added with this macro also
// needs definitions for create, clone and reverse, which are only declared here. reverse returns
// the ActionEase base, which leaves room for the opposite curve to be a different class.
#define ENGINE_RATE_EASE(Name, curve)                                                                \
    class Name : public EaseRateAction {                                                             \
    public:                                                                                          \
        static Name* create(ActionInterval* action, float rate);                                     \
        bool init(ActionInterval* action, float rate) { return EaseRateAction::init(action, rate); } \
        Name* clone() const override;                                                                \
        ActionEase* reverse() const override;                                                        \
                                                                                                     \
    protected:                                                                                       \
        float ease(float t) const override { return easing::curve(t, rate_); }                       \
    };

// Expands to a class whose ease returns easing::easeIn(t, rate_). The second argument must name a
// function in easing that takes a progress and a rate.
ENGINE_RATE_EASE(EaseIn, easeIn)
ENGINE_RATE_EASE(EaseOut, easeOut)
ENGINE_RATE_EASE(EaseInOut, easeInOut)
#undef ENGINE_RATE_EASE

#define ENGINE_NAMED_EASE(Name, curve)                                       \
    class Name : public ActionEase {                                         \
    public:                                                                  \
        static Name* create(ActionInterval* action);                         \
        bool init(ActionInterval* action) { return initWithAction(action); } \
        Name* clone() const override;                                        \
        ActionEase* reverse() const override;                                \
                                                                             \
    protected:                                                               \
        float ease(float t) const override { return easing::curve(t); }      \
    };

ENGINE_NAMED_EASE(EaseSineIn, sineIn)
ENGINE_NAMED_EASE(EaseSineOut, sineOut)
ENGINE_NAMED_EASE(EaseSineInOut, sineInOut)
ENGINE_NAMED_EASE(EaseExponentialIn, exponentialIn)
ENGINE_NAMED_EASE(EaseExponentialOut, exponentialOut)
ENGINE_NAMED_EASE(EaseExponentialInOut, exponentialInOut)
ENGINE_NAMED_EASE(EaseBackIn, backIn)
ENGINE_NAMED_EASE(EaseBackOut, backOut)
ENGINE_NAMED_EASE(EaseBackInOut, backInOut)
ENGINE_NAMED_EASE(EaseBounceIn, bounceIn)
ENGINE_NAMED_EASE(EaseBounceOut, bounceOut)
ENGINE_NAMED_EASE(EaseBounceInOut, bounceInOut)
ENGINE_NAMED_EASE(EaseQuadraticIn, quadraticIn)
ENGINE_NAMED_EASE(EaseQuadraticOut, quadraticOut)
ENGINE_NAMED_EASE(EaseQuadraticInOut, quadraticInOut)
ENGINE_NAMED_EASE(EaseCubicIn, cubicIn)
ENGINE_NAMED_EASE(EaseCubicOut, cubicOut)
ENGINE_NAMED_EASE(EaseCubicInOut, cubicInOut)
#undef ENGINE_NAMED_EASE

// Elastic curves take a period (0.3 by default).
#define ENGINE_ELASTIC_EASE(Name, curve)                                         \
    class Name : public ActionEase {                                             \
    public:                                                                      \
        static Name* create(ActionInterval* action, float period = 0.3f);        \
        bool init(ActionInterval* action, float period) {                        \
            period_ = period;                                                    \
            return initWithAction(action);                                       \
        }                                                                        \
        Name* clone() const override;                                            \
        ActionEase* reverse() const override;                                    \
        float getPeriod() const { return period_; }                              \
                                                                                 \
    protected:                                                                   \
        float ease(float t) const override { return easing::curve(t, period_); } \
        float period_ = 0.3f;                                                    \
    };

ENGINE_ELASTIC_EASE(EaseElasticIn, elasticIn)
ENGINE_ELASTIC_EASE(EaseElasticOut, elasticOut)
ENGINE_ELASTIC_EASE(EaseElasticInOut, elasticInOut)
#undef ENGINE_ELASTIC_EASE

}  // namespace engine
