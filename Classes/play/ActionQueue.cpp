/*
 * Plays queued callbacks one at a time from a tick scheduled on a host node. addAction only stores
 * a step: nothing plays until runActionQueue schedules the tick, and that needs a host from
 * setHost. The clocks, the step list and the clear counter are shared by the tick and by the
 * callbacks it runs.
 */
#include "play/ActionQueue.h"

#include <utility>

ActionQueue::~ActionQueue() { stop(); }

void ActionQueue::setHost(engine::Node* node, std::string tickKey)
{
    // Must come before the new host and key are stored, because stop() finds the old tick by them.
    stop();
    host = node;
    key = std::move(tickKey);
}

void ActionQueue::addAction(std::function<void()> callback, float delay, std::initializer_list<engine::Node*> keep)
{
    NodeAction action{std::move(callback), delay, {}};
    for (engine::Node* n : keep)
        if (n) action.keep.emplace_back(n);
    actionQueue.push_back(std::move(action));
}

void ActionQueue::runActionQueue()
{
    if (!host || host->isScheduled(key)) return;
    host->schedule([this](float dt) { actionQueueTick(dt); }, key);
}

bool ActionQueue::isRunning() const { return host && host->isScheduled(key); }

void ActionQueue::actionQueueTick(float dt)
{
    queueClock += dt;
    if (queueClock < nextActionAt) return;
    // Reached only after the last step's delay has passed, so a step queued during that delay
    // still waits its turn.
    if (actionQueue.empty()) {
        queueClock = 0;
        nextActionAt = 0;
        stop();
        return;
    }
    // Taken off first: the step may queue more, or clear the queue.
    NodeAction action = std::move(actionQueue.front());
    actionQueue.pop_front();
    const unsigned before = clears;
    if (action.callback) action.callback();
    // A step that called clear() has set the clocks back to 0; writing its delay here would hold
    // up whatever is queued next.
    if (clears == before) nextActionAt = queueClock + action.delay;
}

void ActionQueue::clear()
{
    ++clears;
    actionQueue.clear();
    queueClock = 0;
    nextActionAt = 0;
    stop();
}

void ActionQueue::stop()
{
    if (host && host->isScheduled(key)) host->unschedule(key);
}
