#include "engine/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {

bool listensTo(const EventListener* l, const Event& event)
{
    switch (event.getType()) {
    case Event::Type::TOUCH:
        return l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE;
    case Event::Type::KEYBOARD:
        return l->getType() == EventListener::Type::KEYBOARD;
    case Event::Type::MOUSE:
        return l->getType() == EventListener::Type::MOUSE;
    case Event::Type::CUSTOM:
        return l->getType() == EventListener::Type::CUSTOM &&
               static_cast<const EventListenerCustom*>(l)->getEventName() ==
                   static_cast<const EventCustom&>(event).getEventName();
    }
    return false;
}

bool keptByRemoveAll(const EventListener* l)
{
    return l->getType() == EventListener::Type::CUSTOM &&
           static_cast<const EventListenerCustom*>(l)->getEventName() == EVENT_RENDERER_RECREATED;
}

// Visit order of the draw pass: children with local z < 0, the node, then the
// other children, siblings already sorted by local z and arrival.
void collectVisitOrder(Node* node, std::vector<Node*>& out)
{
    const std::vector<Node*>& kids = node->getSortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectVisitOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) collectVisitOrder(kids[i], out);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { reset(); }

// --- registration ---

bool EventDispatcher::registerListener(EventListener* listener, const char* how)
{
    if (!listener) {
        logMessage(LogLevel::Warning, "EventDispatcher: %s: no listener given", how);
        return false;
    }
    if (listener->_registered) {
        logMessage(LogLevel::Warning, "EventDispatcher: %s: the listener is already registered", how);
        return false;
    }
    listener->retain();
    listener->_registered = true;
    listener->_registration = _nextRegistration++;
    _listeners.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        logMessage(LogLevel::Warning, "EventDispatcher: scene-graph priority without a node; listener ignored");
        return;
    }
    if (!registerListener(listener, "scene-graph priority")) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        logMessage(LogLevel::Warning, "EventDispatcher: fixed priority 0 is the scene graph's; listener ignored");
        return;
    }
    if (!registerListener(listener, "fixed priority")) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
}

void EventDispatcher::unregister(EventListener* listener)
{
    listener->_registered = false;
    listener->_node = nullptr;
    listener->_fixedPriority = 0;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
}

// Releasing may destroy a listener, and with it whatever its callbacks
// captured, which may remove more listeners: only release once _listeners is
// consistent again.
void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners)
{
    for (EventListener* l : listeners) unregister(l);
    for (EventListener* l : listeners) l->release();
    listeners.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    std::vector<EventListener*> removed{listener};
    releaseAll(removed);
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (!node) return;
    std::vector<EventListener*> kept, removed;
    for (EventListener* l : _listeners) (l->_node == node ? removed : kept).push_back(l);
    if (removed.empty()) return;
    _listeners.swap(kept);
    releaseAll(removed);
}

size_t EventDispatcher::getListenerCountForTarget(const Node* node) const
{
    if (!node) return 0;
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [node](const EventListener* l) { return l->_node == node; }));
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> kept, removed;
    for (EventListener* l : _listeners) (keptByRemoveAll(l) ? kept : removed).push_back(l);
    _listeners.swap(kept);
    releaseAll(removed);
}

void EventDispatcher::reset()
{
    std::vector<EventListener*> removed;
    removed.swap(_listeners);
    releaseAll(removed);
    std::map<int, Touch*> touches;
    touches.swap(_touches);
    for (auto& [id, touch] : touches) touch->release();
    _keysDown.clear();
    _enabled = true;
    _drawRank.clear();
    _visitOrder.clear();
    _rankedScene = nullptr;
}

// --- order ---

RefVector<EventListener> EventDispatcher::listenersFor(const Event& event)
{
    std::vector<EventListener*> before, sceneGraph, after;
    for (EventListener* l : _listeners) {
        if (!listensTo(l, event)) continue;
        if (l->_node)
            sceneGraph.push_back(l);
        else
            (l->_fixedPriority < 0 ? before : after).push_back(l);
    }
    // _listeners is in registration order, so stable sorts keep it for ties.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!sceneGraph.empty()) sortBySceneGraph(sceneGraph);

    RefVector<EventListener> out;
    for (auto* list : {&before, &sceneGraph, &after})
        for (EventListener* l : *list) out.pushBack(l);
    return out;
}

void EventDispatcher::refreshDrawRanks()
{
    const Scene* scene = Director::getInstance()->getRunningScene();
    const uint64_t version = Node::getTreeOrderVersion();
    if (scene == _rankedScene && version == _rankedVersion) return;
    _rankedScene = scene;
    _rankedVersion = version;
    _drawRank.clear();
    _visitOrder.clear();
    if (!scene) return;
    collectVisitOrder(const_cast<Scene*>(scene), _visitOrder);
    // The renderer sorts draw commands stably by global z.
    std::stable_sort(_visitOrder.begin(), _visitOrder.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    for (size_t i = 0; i < _visitOrder.size(); ++i) _drawRank[_visitOrder[i]] = _visitOrder.size() - 1 - i;
}

void EventDispatcher::sortBySceneGraph(std::vector<EventListener*>& listeners)
{
    // Front-to-back rank of each listening node. Nodes outside the running
    // scene keep the largest rank; they are skipped unless running anyway.
    constexpr size_t kUnranked = std::numeric_limits<size_t>::max();
    refreshDrawRanks();
    auto rankOf = [&](const EventListener* l) {
        auto it = _drawRank.find(l->_node);
        return it == _drawRank.end() ? kUnranked : it->second;
    };
    std::stable_sort(listeners.begin(), listeners.end(),
                     [&](const EventListener* a, const EventListener* b) { return rankOf(a) < rankOf(b); });
}

// --- dispatch ---

bool EventDispatcher::canReceive(const EventListener* listener) const
{
    if (!listener->_registered || !listener->_enabled) return false;
    if (const Node* node = listener->_node) return node->isRunning() && !node->isPaused();
    return true;
}

template <class Fn>
void EventDispatcher::call(EventListener* listener, Event* event, Fn&& fn)
{
    const RefPtr<Node> node(listener->_node);  // alive while its handler runs
    event->_currentTarget = listener->_node;
    fn();
    event->_currentTarget = nullptr;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event) return;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouch(static_cast<EventTouch*>(event));
        return;
    }
    if (!_enabled) return;
    RefVector<EventListener> listeners = listenersFor(*event);
    for (EventListener* l : listeners) {
        if (event->isStopped()) break;
        if (!canReceive(l)) continue;
        switch (l->getType()) {
        case EventListener::Type::KEYBOARD: {
            auto* kl = static_cast<EventListenerKeyboard*>(l);
            auto* ke = static_cast<EventKeyboard*>(event);
            auto& fn = ke->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
            if (fn) call(l, event, [&] { fn(ke->getKeyCode(), event); });
            break;
        }
        case EventListener::Type::MOUSE: {
            auto* ml = static_cast<EventListenerMouse*>(l);
            if (ml->onMouseScroll) call(l, event, [&] { ml->onMouseScroll(static_cast<EventMouse*>(event)); });
            break;
        }
        case EventListener::Type::CUSTOM: {
            auto* cl = static_cast<EventListenerCustom*>(l);
            if (cl->onEvent) call(l, event, [&] { cl->onEvent(static_cast<EventCustom*>(event)); });
            break;
        }
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            break;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event)
{
    Touch* touch = event->getTouch();
    if (!touch) return;
    const RefPtr<Touch> keep(touch);
    const EventTouch::Code code = event->getEventCode();
    const bool finishing = code == EventTouch::Code::ENDED || code == EventTouch::Code::CANCELLED;

    if (_enabled) {
        RefVector<EventListener> listeners = listenersFor(*event);
        for (EventListener* l : listeners) {
            if (event->isStopped()) break;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            if (code == EventTouch::Code::BEGAN) {
                if (!canReceive(l) || !tl->onTouchBegan) continue;
                bool claimed = false;
                call(l, event, [&] { claimed = tl->onTouchBegan(touch, event); });
                if (!claimed) continue;
                // A listener removed by its own callback keeps no claim, but
                // its answer still swallows.
                if (tl->_registered && !tl->hasClaimed(touch)) tl->_claimed.pushBack(touch);
            } else {
                if (!tl->hasClaimed(touch) || !canReceive(l)) continue;
                auto& fn = code == EventTouch::Code::MOVED   ? tl->onTouchMoved
                           : code == EventTouch::Code::ENDED ? tl->onTouchEnded
                                                             : tl->onTouchCancelled;
                if (fn) call(l, event, [&] { fn(touch, event); });
            }
            if (tl->_swallowTouches) break;
        }
    }
    if (finishing) dropClaims(touch);
}

void EventDispatcher::dropClaims(Touch* touch)
{
    for (EventListener* l : _listeners)
        if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->_claimed.eraseObject(touch);
}

// --- host input ---

void EventDispatcher::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    const size_t n = std::min(ids.size(), points.size());
    for (size_t i = 0; i < n; ++i) {
        const int id = ids[i];
        if (auto it = _touches.find(id); it != _touches.end()) endTouch(id, it->second->getLocation(), true);
        auto* touch = new (std::nothrow) Touch(id, points[i]);
        if (!touch) continue;
        _touches[id] = touch;
        EventTouch event(EventTouch::Code::BEGAN, touch);
        dispatchTouch(&event);
    }
}

void EventDispatcher::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    const size_t n = std::min(ids.size(), points.size());
    for (size_t i = 0; i < n; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        Touch* touch = it->second;
        touch->moveTo(points[i]);
        EventTouch event(EventTouch::Code::MOVED, touch);
        dispatchTouch(&event);
    }
}

void EventDispatcher::endTouch(int id, const Vec2& location, bool cancelled)
{
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    Touch* touch = it->second;
    // Out of the table first: a callback may start a new touch with this id.
    _touches.erase(it);
    touch->moveTo(location);
    EventTouch event(cancelled ? EventTouch::Code::CANCELLED : EventTouch::Code::ENDED, touch);
    dispatchTouch(&event);
    touch->release();
}

void EventDispatcher::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    const size_t n = std::min(ids.size(), points.size());
    for (size_t i = 0; i < n; ++i) endTouch(ids[i], points[i], false);
}

void EventDispatcher::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    const size_t n = std::min(ids.size(), points.size());
    for (size_t i = 0; i < n; ++i) endTouch(ids[i], points[i], true);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (key == KeyCode::NONE) return;
    if (pressed) {
        if (!_keysDown.insert(key).second) return;
    } else {
        _keysDown.erase(key);
    }
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchMouseScroll(float scrollX, float scrollY)
{
    EventMouse event(scrollX, scrollY);
    dispatchEvent(&event);
}

}  // namespace engine
