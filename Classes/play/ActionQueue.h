#pragma once
// The level challenge's one timed queue of steps: every animated
// consequence of a shot (counters, flights, the score bar, the stars, the
// continue step, the end of the level) waits here for its turn, so they
// play one after another in the order they were queued.
//
// Timing, on the frame clock of the node the queue runs on (the HUD): each
// frame adds its dt to queueClock; once queueClock reaches nextActionAt the
// front step runs and the next one waits its delay after it. So at most one
// step runs a frame, the first on the first frame after run(); a delay of 0
// still leaves a frame between two steps; steps queued by a running step go
// to the back. An empty queue resets both clocks and stops its tick.
//
// A step keeps the nodes it animates (RefPtr), so a node taken off the
// screen before the step runs is still there to animate. clear() drops every
// step with its nodes and stops the tick: a restarted level never plays the
// previous attempt's steps. A step may clear the queue while it runs.
//
// Engine thread only.

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"

class ActionQueue {
public:
    struct NodeAction {
        std::function<void()> callback;  // may be empty
        float delay = 0;                 // seconds to wait after it
        std::vector<engine::RefPtr<engine::Node>> keep;
    };

    ActionQueue() = default;
    ~ActionQueue();
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    // The node whose frames drive the queue and the key of its tick.
    void setHost(engine::Node* node, std::string key);
    // Appends a step; `keep` stay alive until it has run or is dropped.
    void addAction(std::function<void()> callback, float delay, std::initializer_list<engine::Node*> keep = {});
    // Starts the tick on the host unless it already runs (nothing without a host).
    void runActionQueue();
    void actionQueueTick(float dt);
    // Drops every step, the clocks to 0, the tick stopped.
    void clear();

    bool isRunning() const;
    size_t size() const { return actionQueue.size(); }
    float getQueueClock() const { return queueClock; }
    float getNextActionAt() const { return nextActionAt; }

private:
    void stop();

    std::deque<NodeAction> actionQueue;
    float queueClock = 0;
    float nextActionAt = 0;
    unsigned clears = 0;  // tells a running step that it cleared the queue
    engine::RefPtr<engine::Node> host;
    std::string key;
};
