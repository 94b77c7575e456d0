#pragma once
// Actions: timed changes of a node, stepped by the ActionManager once per
// scheduler tick.
//
// Timing rules (the game counts frames against these):
//
// - Nothing runs inside Node::runAction. An action run during frame k (from a
//   touch handler, a timer, another action, anywhere) takes its first step in
//   the tick of frame k+1, and an interval action's first step counts no
//   time: it is update(0) (instant steps at time 0, such as a CallFunc at the
//   head of a sequence, run then). Its clock starts there: every later step
//   adds that tick's dt (one animation interval under the Director's fixed
//   step), so after n + 1 steps its elapsed time is n * dt.
// - Action time tau maps to a frame: an interval action of duration d run in
//   frame k, stepped by h per frame, is at tau = n * h in frame k+1+n and is
//   done in frame k + 1 + ceil(d / h). So a 0.3 s move at 1/60 s ends in frame
//   k+19, a 0.24 s tween takes 16 steps (its first, then 14.4 intervals), a
//   duration of exactly n frames takes n + 1 steps, and a zero-length action
//   runs in frame k+1.
// - Within a frame the actions step first in the Scheduler's pass, before the
//   per-frame updates, the timers and the posted functions (Scheduler.h), so
//   what a call at the end of an action starts, an update carries on in that
//   same frame. ActionManager.h gives the order among actions.
// - "Reached" means within a tolerance of 1 microsecond per second of
//   duration (at least 1 microsecond), so float rounding of the accumulated
//   dt never costs an extra frame.
// - The last step of an interval action is always update(1.0f) exactly, so
//   every action lands on its end value (a MoveTo ends exactly on its point,
//   an ActionFloat passes exactly its `to`). Before it, update receives
//   elapsed / duration, strictly below 1.
// - Instant actions (duration 0) run in the step in which the time reaches
//   them. At the head of a sequence that is the sequence's first step.
//   Consecutive instant steps at the same time point all run within one step,
//   in order, together with the end of the interval step before them; time
//   left over from a step that ends inside a frame carries into the next one.
// - Example: Sequence(CallFunc a, DelayTime 0.3, CallFunc b) run in frame k
//   at 1/60 s calls a in frame k+1 (tau = 0) and b in frame k+19 (tau = 0.3).
// - Composites count time once, at the top: their parts get positions in
//   that time, not steps of their own, so a part's time starts exactly where
//   the part before it ended. Speed scales the dt of the steps after the
//   first; the rounds of a RepeatForever follow each other without a gap.
// - isDone() is true only once the action has taken its last step. An action
//   stopped or removed before its end stays not done. A finished action may be
//   run again: startWithTarget restarts it from the target's state then.
//
// Writing an action: derive from ActionInterval (or ActionInstant), call
// initWithDuration from init, read the node's start state in startWithTarget
// (calling the base first), apply progress in update(t), and implement clone.
// Keep stop() to detaching: it also runs when the action is cut off.
//
// An action is a Ref; the ActionManager retains those it runs. Composite
// actions (Sequence, Spawn, Repeat, easing, Speed) retain their inner actions.
// An action object runs on one target at a time.

#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;
class ActionManager;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, not started, autoreleased.
    virtual Action* clone() const = 0;

    // True once the action has run to its end (see the timing rules).
    virtual bool isDone() const;
    // Binds the action to a node and resets its progress; called by the
    // ActionManager when the action is added, and by composites for their parts.
    virtual void startWithTarget(Node* target);
    // Detaches from the target. Called at the natural end and when the action
    // is removed early. stop() never applies a remaining step; an action cut
    // off mid-way leaves the node as its last step left it.
    virtual void stop();
    // Advances by dt seconds (an interval action's first step counts none).
    // Called once per tick by the ActionManager.
    virtual void step(float dt);
    // Applies progress t: 0 is the start, 1 the end. Eased actions may pass
    // values outside [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Bumped by every startWithTarget. Composites compare it around the calls
    // into their parts, so a callback that restarts its own action (runs it
    // again) ends the current pass instead of recursing.
    uint32_t generation() const { return _generation; }

    Node* _target = nullptr;

private:
    friend class ActionManager;
    int _tag = INVALID_TAG;
    uint32_t _generation = 0;
    ActionManager* _manager = nullptr;  // set while an ActionManager runs it
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    void setDuration(float d);

    float _duration = 0;
};

// An action that runs over time. Its elapsed time grows by the dt of each
// step after the first.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds stepped since the start (may pass the duration at the last step).
    float getElapsed() const { return static_cast<float>(_elapsed); }
    // Makes the next step count its dt although it is the first since the
    // start: for a repeat whose new round begins inside a frame, with the time
    // that frame has left.
    void continueClock() { _firstStep = false; }

    // The tolerance for "time reached" used by every action of this duration.
    static double timeTolerance(double duration);

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double _elapsed = 0;
    bool _done = false;
    bool _firstStep = true;
};

// An action with no length: its one step applies it at once.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

}  // namespace engine
