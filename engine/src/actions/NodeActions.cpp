// Node's action methods: thin calls into the Director's ActionManager.
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

namespace {
ActionManager* manager() { return Director::getInstance()->getActionManager(); }
}  // namespace

// A null action is handed back as null. Otherwise the same pointer is returned even when there is
// no manager and nothing was added, so the result does not prove that the action was scheduled.
Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // The flag is true for a node that is paused or not running.
    if (auto* am = manager()) am->addAction(action, this, !isRunning() || isPaused());
    return action;
}

void Node::stopAllActions()
{
    if (auto* am = manager()) am->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // Only this node's own action.
    if (auto* am = manager(); am && action && action->getTarget() == this) am->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (auto* am = manager()) am->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag)
{
    auto* am = manager();
    return am ? am->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const
{
    auto* am = manager();
    // With no manager the count is 0, just as for a node without actions.
    return am ? am->getNumberOfRunningActionsInTarget(this) : 0;
}

}  // namespace engine
