// Stand-ins for engine functions that other modules define (actions, drawing).
// Each module deletes its entries here when it brings the real definitions.
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

// actions
__attribute__((weak)) Action* Node::runAction(Action* action) { return action; }
__attribute__((weak)) void Node::stopAllActions() {}
__attribute__((weak)) void Node::stopAction(Action*) {}
__attribute__((weak)) void Node::stopActionByTag(int) {}
__attribute__((weak)) Action* Node::getActionByTag(int) { return nullptr; }
__attribute__((weak)) size_t Node::getNumberOfRunningActions() const { return 0; }

}  // namespace engine
