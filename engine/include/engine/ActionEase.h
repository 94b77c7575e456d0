#pragma once
// Easing: an ActionEase wraps an interval action of the same duration and
// feeds it eased progress ease(t) instead of t. Every easing gives exactly 0 at
// t = 0 and exactly 1 at t = 1, so eased actions still end exactly on their end
// values; in between, back and elastic easings leave [0, 1] (the inner action
// then overshoots, e.g. a MoveTo goes past its point and comes back).
//
// The curves are also available as plain functions in engine::easing, for
// code that eases values without an action.
//
// Families (In speeds up from the start, Out slows down into the end, InOut
// does both, symmetric about t = 0.5):
//   EaseIn / EaseOut / EaseInOut (rate):  t^rate; Out is t^(1/rate)
//   EaseSine*, EaseQuad*, EaseCubic*, EaseExponential*
//   EaseBack*      overshoots by the classic 1.70158 factor
//   EaseElastic*   (period; default 0.3, InOut 0.45) springs around the end
//   EaseBounce*    bounces into the end

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

namespace easing {
float linear(float t);
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.45f);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace easing

// Base of every easing action: same duration as the inner action; starting,
// stopping and cloning pass through to it.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return _inner; }

    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

protected:
    ActionEase() = default;
    // The curve; the base clamps t = 0 and t = 1 to exact ends around it.
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> _inner;
};

// An easing with a rate (the power of EaseIn / EaseOut / EaseInOut).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }
    bool initWithAction(ActionInterval* action, float rate);

protected:
    EaseRateAction() = default;
    float _rate = 2;
};

// An easing with a period (the elastic ones). A period <= 0 takes the default.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    void setPeriod(float period);
    bool initWithAction(ActionInterval* action, float period);

protected:
    EaseElastic() = default;
    float _period = 0.3f;
};

#define ENGINE_EASE_RATE_CLASS(Name)                                   \
    class Name final : public EaseRateAction {                         \
    public:                                                            \
        static Name* create(ActionInterval* action, float rate);      \
        Name* clone() const override;                                  \
                                                                       \
    protected:                                                         \
        float ease(float t) const override;                            \
    };

#define ENGINE_EASE_CLASS(Name)                                        \
    class Name final : public ActionEase {                             \
    public:                                                            \
        static Name* create(ActionInterval* action);                  \
        Name* clone() const override;                                  \
                                                                       \
    protected:                                                         \
        float ease(float t) const override;                            \
    };

#define ENGINE_EASE_ELASTIC_CLASS(Name, defaultPeriod)                       \
    class Name final : public EaseElastic {                                  \
    public:                                                                  \
        static constexpr float DEFAULT_PERIOD = defaultPeriod;               \
        static Name* create(ActionInterval* action, float period = defaultPeriod); \
        Name* clone() const override;                                        \
                                                                             \
    protected:                                                               \
        float ease(float t) const override;                                  \
    };

ENGINE_EASE_RATE_CLASS(EaseIn)
ENGINE_EASE_RATE_CLASS(EaseOut)
ENGINE_EASE_RATE_CLASS(EaseInOut)

ENGINE_EASE_CLASS(EaseSineIn)
ENGINE_EASE_CLASS(EaseSineOut)
ENGINE_EASE_CLASS(EaseSineInOut)
ENGINE_EASE_CLASS(EaseQuadIn)
ENGINE_EASE_CLASS(EaseQuadOut)
ENGINE_EASE_CLASS(EaseQuadInOut)
ENGINE_EASE_CLASS(EaseCubicIn)
ENGINE_EASE_CLASS(EaseCubicOut)
ENGINE_EASE_CLASS(EaseCubicInOut)
ENGINE_EASE_CLASS(EaseExponentialIn)
ENGINE_EASE_CLASS(EaseExponentialOut)
ENGINE_EASE_CLASS(EaseExponentialInOut)
ENGINE_EASE_CLASS(EaseBackIn)
ENGINE_EASE_CLASS(EaseBackOut)
ENGINE_EASE_CLASS(EaseBackInOut)
ENGINE_EASE_CLASS(EaseBounceIn)
ENGINE_EASE_CLASS(EaseBounceOut)
ENGINE_EASE_CLASS(EaseBounceInOut)

ENGINE_EASE_ELASTIC_CLASS(EaseElasticIn, 0.3f)
ENGINE_EASE_ELASTIC_CLASS(EaseElasticOut, 0.3f)
ENGINE_EASE_ELASTIC_CLASS(EaseElasticInOut, 0.45f)

#undef ENGINE_EASE_RATE_CLASS
#undef ENGINE_EASE_CLASS
#undef ENGINE_EASE_ELASTIC_CLASS

}  // namespace engine
