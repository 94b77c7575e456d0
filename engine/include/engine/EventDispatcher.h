#pragma once
// The EventDispatcher: routes touches, keys, the mouse wheel and custom
// events to listeners (EventListener.h). One per process, from
// `Director::getInstance()->getEventDispatcher()`. Engine thread only.
//
// Priority. Every dispatch asks the listeners of its kind in this order:
//   1. fixed priority < 0, lowest number first;
//   2. scene-graph priority, front to back: the node drawn on top is asked
//      first. Draw order is by global z first, then by the order the running
//      scene is visited in (a node's children with local z < 0, then the node,
//      then its other children; siblings by local z, then by arrival). So a
//      child drawn above its parent is asked before it, a later sibling before
//      an earlier one of equal z, and a higher global z before everything
//      below it. Several listeners of one node: in the order they were added;
//   3. fixed priority > 0, lowest number first.
// Ties of fixed priority go by order of registration. Fixed priority 0 is
// refused (logged): it is the place of the scene graph.
//
// Who receives. A listener receives while it is registered and enabled. A
// scene-graph listener also needs its node to be running (in the running
// scene) and not paused; only the node's own pause counts, not its
// ancestors'. Visibility does not matter: hidden nodes still get events.
// These are checked when each listener's turn comes, so a callback that
// pauses or disables another listener takes effect within the same dispatch.
// A node is retained while its listener's callback runs, so the callback may
// remove its own node from the tree.
//
// Lifetime. The dispatcher retains registered listeners. A node's destructor
// removes that node's listeners: no callback ever reaches a destroyed node.
// Cleanup of a node (removal from its parent with cleanup) keeps them; they
// work again when the node is back in the running scene.
//
// Changes during a dispatch. Removing a listener takes effect at once: a
// listener removed by an earlier callback is not called later in the same
// dispatch. Adding takes effect from the next dispatch that starts after the
// call (a nested dispatch from a later callback included), never the
// dispatch already running. A listener added outside any dispatch receives
// the very next one.
//
// Dispatch is synchronous: every listener has run when `dispatchEvent`
// returns. Dispatching from inside a callback is allowed.
//
// Touches (one by one). Each touch is dispatched on its own, with its own id
// and claims, in the order the host lists them. "began" goes to every
// listener in priority order until a swallowing listener claims it;
// "moved", "ended" and "cancelled" go only to the listeners that claimed that
// touch, in priority order, up to the first swallowing one. The claims end
// with "ended" / "cancelled", whether or not the claimer could receive them.
// A "began" for an id that is still down first cancels the old touch (the
// host lost its end). Moves and ends for unknown ids are ignored.
//
// Keys. A press of a key that is already down is dropped (no auto-repeat);
// every release is delivered.
//
// removeAllEventListeners removes every listener except those of the
// renderer-recreated event (EVENT_RENDERER_RECREATED, Renderer.h): they
// rebuild GL objects for the whole process and are not behaviour of the
// screen being silenced. `reset()` removes those too.

#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration (a listener registers once; again only after removal) ---
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    // Every listener registered with this node's scene-graph priority (not its
    // children's).
    void removeEventListenersForTarget(Node* node);
    // How many listeners are registered with this node's scene-graph
    // priority. Only the address is compared, so a destroyed node may be asked.
    size_t getListenerCountForTarget(const Node* node) const;
    void removeAllEventListeners();
    // Back to a fresh dispatcher: every listener removed (renderer-recreated
    // ones too), active touches and held keys forgotten, enabled. For tests
    // and restarts.
    void reset();

    // While disabled nothing is delivered; touch and key bookkeeping goes on.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // --- dispatch ---
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // --- host input (design coordinates, y up) ---
    // `ids` and `points` pair up by index; extra entries of the longer list
    // are ignored.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchMouseScroll(float scrollX, float scrollY);

    bool isKeyDown(KeyCode key) const { return _keysDown.count(key) != 0; }
    size_t getActiveTouchCount() const { return _touches.size(); }

private:
    bool registerListener(EventListener* listener, const char* how);
    void unregister(EventListener* listener);
    void releaseAll(std::vector<EventListener*>& listeners);
    RefVector<EventListener> listenersFor(const Event& event);
    void sortBySceneGraph(std::vector<EventListener*>& listeners);
    void dispatchTouch(EventTouch* event);
    void endTouch(int id, const Vec2& location, bool cancelled);
    void dropClaims(Touch* touch);
    bool canReceive(const EventListener* listener) const;
    void refreshDrawRanks();
    template <class Fn> void call(EventListener* listener, Event* event, Fn&& fn);

    std::vector<EventListener*> _listeners;  // retained, in registration order
    uint64_t _nextRegistration = 1;
    bool _enabled = true;
    std::map<int, Touch*> _touches;  // active touches by id, retained
    std::set<KeyCode> _keysDown;
    // Front-to-back rank of every node of the running scene, kept until the
    // scene or the draw order of some tree changes (Node::getTreeOrderVersion).
    std::unordered_map<const Node*, size_t> _drawRank;
    std::vector<Node*> _visitOrder;
    const Scene* _rankedScene = nullptr;
    uint64_t _rankedVersion = 0;
};

}  // namespace engine
