#pragma once
// The concrete actions: composites (Sequence, Spawn, Repeat, RepeatForever,
// Speed), instant steps (CallFunc, RemoveSelf, Show, Hide, ToggleVisibility,
// Place) and interval changes of a node (move, Bezier flight, scale, rotate,
// fade, blink, tint, a float tween, delay). Timing rules are in Action.h.
//
// Every interval action reads its start state (position, scale, opacity, ...)
// from the node when it starts, not when it is made: in runAction for an
// action run directly, at the time point it is reached for a step of a
// Sequence. It changes the node through the node's virtual setters
// (setPosition, setScale, setRotation, setOpacity, setColor, setVisible), so
// overriding nodes see every step.
//
// Factories return autoreleased objects, or null for bad arguments (a null
// inner action). Negative or non-finite durations count as 0.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"

namespace engine {

// ---------------------------------------------------------------- composites

// Runs its steps one after the other; lasts the sum of their durations.
// Null entries are skipped, so a trailing nullptr is harmless. When a step ends
// inside a frame, the steps after it that are due at that time (instant steps,
// zero-length intervals) run in the same frame, and the rest of the frame's
// time goes to the next interval step (which gets update(0) when nothing is
// left).
//
// An action removed while it steps (a RemoveSelf cleaning up its own node, a
// call that stops its node's actions) still finishes that step: the steps due
// in the same frame after the removal run, with the node kept alive by the
// ActionManager. It never steps again.
class Sequence : public ActionInterval {
public:
    template <class... A>
    static Sequence* create(A... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t getStepCount() const { return _steps.size(); }

    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    RefVector<FiniteTimeAction> _steps;
    std::vector<double> _starts;  // start time of each step
    size_t _current = 0;          // first step not yet finished
    bool _currentStarted = false;
};

// Runs its parts together; lasts as long as the longest. A part that is
// shorter gets its last step when the time reaches its own duration. Parts are
// updated in the order given.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    RefVector<FiniteTimeAction> _parts;
    std::vector<bool> _finished;
};

// Runs an action `times` times in a row; lasts times x its duration. Each
// round restarts the inner action from the node's state at that moment; the
// next round's instant head steps run in the frame the previous round ends.
// times = 0 gives an action that does nothing and ends at its first step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned getTimes() const { return _times; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _round = 0;
};

// Runs an interval action again and again; never done. Time left over at the
// end of a round goes into the next round, which starts in the same frame
// (its instant head steps run then): only the very first step counts no time,
// so rounds of d seconds at 1/60 s follow each other every 60 * d frames. One long frame may run several rounds; an
// inner action of (near) zero length runs once per frame. Top level only: it
// cannot be a step of a Sequence or Spawn (it has no duration).
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

    bool init(ActionInterval* action);
    ~RepeatForever() override;

private:
    RefPtr<ActionInterval> _inner;
};

// Steps an interval action faster or slower: each dt is multiplied by the
// speed (negative or non-finite speeds count as 0, which holds the action).
// The first step still counts no time, so at speed 2 a 1 s action run in
// frame k is done in frame k + 1 + 30.
// Done when the inner action is done. Top level only.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    Speed* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return _inner; }

    bool init(ActionInterval* action, float speed);
    ~Speed() override;

private:
    RefPtr<ActionInterval> _inner;
    float _speed = 1;
};

// ------------------------------------------------------------- instant steps

// Calls a function. The function object is copied when the action is made;
// clones copy it again. An empty function does nothing. The call may run,
// stop or remove actions (its own included) and remove its node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);

    CallFunc* clone() const override;
    void update(float t) override;

    bool init(std::function<void()> fn);

private:
    std::function<void()> _fn;
};

// Removes the target from its parent, with cleanup by default (which stops
// the node's actions and timers; the running sequence still finishes the
// current step, see Sequence).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

    bool init(bool cleanup);

private:
    bool _cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
    bool init() { return true; }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
    bool init() { return true; }
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
    bool init() { return true; }
};

// Sets the position (through the virtual setPosition).
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

    bool init(const Vec2& position);

private:
    Vec2 _position;
};

// ---------------------------------------------------------- interval changes

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    void update(float t) override;
    bool init(float duration) { return initWithDuration(duration); }
};

// Moves by a fixed offset from the position at the start. Each step sets
// start + offset * t; position changes made from outside during the move are
// overwritten by the next step, so the move always ends where it said.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& offset);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, const Vec2& offset);

protected:
    Vec2 _offset;
    Vec2 _start;
};

// Moves from the position at the start to an absolute point in the parent's
// space; the last step sets exactly that point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, const Vec2& position);

private:
    Vec2 _end;
};

// A cubic Bezier flight. BezierBy's points are offsets from the position at
// the start; BezierTo's are points in the parent's space. The last step sets
// exactly the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, const BezierConfig& config);

protected:
    BezierConfig _config;  // as given
    BezierConfig _offsets;  // from the start position
    Vec2 _start;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
};

// Scales both axes from their values at the start to absolute targets.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, float scaleX, float scaleY);

protected:
    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
    float _byX = 1, _byY = 1;  // ScaleBy's factors (unused by ScaleTo)
};

// Multiplies the scale at the start: end = start x factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
};

// Rotates (degrees, clockwise) by a fixed amount from the rotation at the
// start; 360 is one full clockwise turn.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, float degrees);

protected:
    float _start = 0;
    float _delta = 0;
};

// Rotates to an absolute angle the short way round (at most 180 degrees
// either way; exactly 180 turns clockwise). The last step sets exactly the
// target angle, which may differ from the path's end by a multiple of 360.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool initTo(float duration, float degrees);

private:
    float _end = 0;
};

// Fades from the opacity at the start to `opacity` (rounded to the nearest
// step; the last step sets exactly `opacity`).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, uint8_t opacity);

protected:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

// To 255 from the current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

// To 0 from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Blinks `times` times: each of the `times` equal slices shows the opposite of
// the visibility the node had at the start for its first half and the
// original for its second. The last step restores the original visibility.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, unsigned times);

private:
    unsigned _times = 1;
    bool _originalVisible = true;
};

// Tints from the colour at the start to an absolute colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, const Color3B& color);

protected:
    Color3B _from;
    Color3B _to;
};

// Tints by signed amounts per channel from the colour at the start; each
// channel is clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, int16_t dr, int16_t dg, int16_t db);

private:
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

// A linear float tween: each step calls fn(from + (to - from) * t), the last
// exactly fn(to). The node is not touched; it only owns the timing. The
// function object is copied when the action is made.
class ActionFloat : public ActionInterval {
public:
    using Callback = std::function<void(float value)>;
    static ActionFloat* create(float duration, float from, float to, Callback fn);
    ActionFloat* clone() const override;
    void update(float t) override;

    bool init(float duration, float from, float to, Callback fn);

private:
    float _from = 0, _to = 0;
    Callback _fn;
};

}  // namespace engine
