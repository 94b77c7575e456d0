/*
 * Steps the actions attached to nodes, one pass per update() call. Each target has an Entry with a
 * list of slots; _entries owns the entries and _byTarget finds them by node. A slot holds one
 * reference to its action, and the action's _manager points back here while it is attached.
 * Removal empties slots and flags entries, and compact() erases them only when no loop has raised
 * _updating, so such loops keep valid indexes and pointers while callbacks add or remove actions.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    action->retain();  // survives its removal from another target below
    if (action->_manager) removeAction(action);

    Entry* e = find(target);
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->target = target;
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // current state.
        e->paused = paused;
        _byTarget[target] = e;
    }
    e->slots.push_back(Slot{action, _tick});
    // Slot and back pointer are set before startWithTarget(), so game code run by the start can
    // already find or remove the action.
    action->_manager = this;
    // The slot owns the reference taken above.
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry* e, size_t index)
{
    Action* a = e->slots[index].action;
    if (!a) return;
    // Emptied before stop() runs, so a removal made from inside that callback finds no slot and
    // cannot release the action twice.
    e->slots[index].action = nullptr;
    a->_manager = nullptr;
    if (a == _stepping)
        _steppingRemoved = true;  // stopped once its step returns
    else
        a->stop();
    a->release();
    if (!_updating) compact();
}

void ActionManager::removeEntry(Entry* e)
{
    // Detach first, so stop() callbacks that look the target up find nothing.
    _byTarget.erase(e->target);
    e->removed = true;
    const bool wasUpdating = _updating;
    _updating = true;  // one compaction at the end
    for (size_t i = 0; i < e->slots.size(); ++i) removeSlot(e, i);
    _updating = wasUpdating;
    if (!_updating) compact();
}

void ActionManager::compact()
{
    for (auto& e : _entries) {
        auto& s = e->slots;
        s.erase(std::remove_if(s.begin(), s.end(), [](const Slot& x) { return x.action == nullptr; }), s.end());
        // A removed entry has already left _byTarget, and its node may have a newer entry under
        // the same key; erasing by target again would unlink that one.
        if (s.empty() && !e->removed) {
            _byTarget.erase(e->target);
            e->removed = true;
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->removed; }),
                   _entries.end());
}

void ActionManager::removeAllActions()
{
    const bool wasUpdating = _updating;
    _updating = true;
    // The size is read again each time round, so entries added by stop() callbacks are removed
    // too.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i]->removed) removeEntry(_entries[i].get());
    _updating = wasUpdating;
    if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (Entry* e = find(target)) removeEntry(e);
}

void ActionManager::removeAction(Action* action)
{
    if (!action || action->_manager != this) return;
    // The action knows its manager, not its slot; targets are few, so search.
    for (auto& e : _entries) {
        if (e->removed) continue;
        for (size_t i = 0; i < e->slots.size(); ++i)
            if (e->slots[i].action == action) {
                removeSlot(e.get(), i);
                // Leave at once: removeSlot() may have compacted, which invalidates both loops.
                return;
            }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            removeSlot(e, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Entry* e = find(target);
    if (!e) return;
    const bool wasUpdating = _updating;
    // Holds off compaction so the remaining slots keep their indexes while matches are emptied.
    _updating = true;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) removeSlot(e, i);
    _updating = wasUpdating;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    size_t n = 0;
    for (const auto& [target, e] : _byTarget) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt)
{
    if (_updating) {
        logMessage(LogLevel::Warning, "ActionManager::update called from inside an action step; ignored");
        return;
    }
    _updating = true;
    ++_tick;
    // Entries added by steps lie past this count and wait for the next pass.
    const size_t entryCount = _entries.size();
    for (size_t ei = 0; ei < entryCount; ++ei) {
        Entry* e = _entries[ei].get();
        if (e->removed || e->paused) continue;
        Node* target = e->target;
        target->retain();
        for (size_t i = 0; i < e->slots.size(); ++i) {
            // A step may pause the target or remove this whole entry.
            if (e->removed || e->paused) break;
            Action* a = e->slots[i].action;
            // Slots added during this pass carry the current tick and wait for the next one: added
            // in tick 6, an action is skipped in pass 6 and first stepped in pass 7.
            if (!a || e->slots[i].addedInTick >= _tick) continue;
            // The step may empty its own slot and drop the slot's reference; this one keeps the
            // action alive until the checks below are done.
            a->retain();
            _stepping = a;
            _steppingRemoved = false;
            a->step(dt);
            _stepping = nullptr;
            if (_steppingRemoved) {
                if (!a->_manager) a->stop();  // unless it was run again meanwhile
            } else if (e->slots[i].action == a && a->isDone()) {
                removeSlot(e, i);
            }
            a->release();
        }
        target->release();
    }
    _updating = false;
    compact();
}

}  // namespace engine
