#pragma once
// The ActionManager runs every action of every node. The Director owns one;
// the Scheduler calls update(dt) once per tick. Nodes use it through
// Node::runAction and friends; other code rarely needs it directly.
//
// Rules of a tick (timing of single actions is in Action.h):
// - The tick comes first in the scheduler pass, before the per-frame updates
//   and timers (Scheduler.h).
// - Targets are stepped in the order they first got an action (since they last
//   had none); each target's actions in the order they were added.
// - An action added during a tick (by a callback, a timer, another action)
//   first steps at the next tick, never inside addAction or the current tick;
//   one added by an update or a timer, after the tick, also steps at the next
//   one.
// - An action removed during a tick before its turn does not step. An action
//   removed while it steps finishes that step (see Sequence) and never steps
//   again; its stop() runs after the step.
// - While a target's actions step, the manager retains the target, so a step
//   that removes the node from its parent (RemoveSelf) or destroys its
//   owner still leaves the node valid until the step returns.
// - The manager does not retain targets otherwise: a node removes its actions
//   when it is cleaned up or destroyed. It retains the actions it runs and
//   releases them when they end or are removed.
// - A paused target's actions are skipped; resuming continues them where they
//   were (paused time does not count). The paused state belongs to the
//   target's entry, which exists while the target has actions: addAction's
//   `paused` sets it when the entry is made (Node passes "not running or
//   paused"), pauseTarget/resumeTarget change it afterwards.
// - Running an action that is already running (on any target) first removes
//   it there, then starts it again on the new target.
//
// Engine thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts the action on the target (startWithTarget runs now; the first
    // step at the next tick). Null arguments are ignored.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action with that tag on the target (in the order added).
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action with that tag on the target, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One tick: steps every action of every target that is not paused.
    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr;  // retained; null once removed during a tick
        uint64_t addedInTick = 0;
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool removed = false;  // no longer in the map; deleted after the tick
    };

    Entry* find(const Node* target) const;
    void removeSlot(Entry* entry, size_t index);
    void removeEntry(Entry* entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;  // in first-action order
    std::unordered_map<const Node*, Entry*> _byTarget;
    uint64_t _tick = 0;
    bool _updating = false;
    Action* _stepping = nullptr;      // the action whose step is running
    bool _steppingRemoved = false;    // it was removed during its step
};

}  // namespace engine
