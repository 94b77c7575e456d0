/*
 * Implements the tree node: links to parent and children, the local transform, cascaded opacity
 * and color, and the enter and exit life cycle. The child list holds references, while _parent is
 * a plain back pointer that must be cleared when the link ends. Timers and actions live in the
 * director's scheduler and action manager, filed under the node's address, and are paused whenever
 * the node is not running. Setters that alter the picture go through requestRedraw, which reaches
 * the director only for a node that is shown. Matrices and the sorted child list are rebuilt on
 * demand from dirty flags.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// Shared by all nodes, so arrival numbers are unique and can break ties between siblings with
// equal local z.
uint64_t g_nextArrival = 0;
// Goes up on every order change in any tree, so a caller can tell that an order it stored is stale
// by comparing numbers.
uint64_t g_treeOrderVersion = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

void pauseActions(Node* node)
{
    if (auto* am = Director::getInstance()->getActionManager()) am->pauseTarget(node);
}

void resumeActions(Node* node)
{
    if (auto* am = Director::getInstance()->getActionManager()) am->resumeTarget(node);
}

void removeActions(Node* node)
{
    if (auto* am = Director::getInstance()->getActionManager()) am->removeAllActionsFromTarget(node);
}

void removeListeners(Node* node)
{
    if (auto* ed = Director::getInstance()->getEventDispatcher()) ed->removeEventListenersForTarget(node);
}

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node()
{
    // A child held by someone else outlives this node and must not keep a dangling parent pointer.
    for (Node* child : _children) child->_parent = nullptr;
    // The scheduler's callbacks hold this node as a raw pointer, so they have to be gone before
    // its memory is.
    scheduler()->unscheduleAllForTarget(this);
    removeActions(this);
    removeListeners(this);
    setProgramState(nullptr);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    if (child->_parent) {
        logMessage(LogLevel::Error, "Node::addChild: the child already has a parent");
        return;
    }
    child->_tag = tag;
    childAdded(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    if (child->_parent) {
        logMessage(LogLevel::Error, "Node::addChild: the child already has a parent");
        return;
    }
    child->_name = name;
    childAdded(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    if (child->_parent) {
        logMessage(LogLevel::Error, "Node::addChild: the child already has a parent");
        return;
    }
    childAdded(child, localZOrder);
}

void Node::childAdded(Node* child, int localZOrder)
{
    // Refuses the node itself and its ancestors. A cycle would make every walk up the parents
    // endless.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            logMessage(LogLevel::Error, "Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    _children.pushBack(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->newArrival();
    markOrderDirty();
    // The displayed values depend on the parent, so they are worked out again for the new one. 255
    // and white are the neutral factors when the parent does not cascade.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // A child that joins a running parent gets both hooks at once, since the parent's own pass
    // through its children may be long over.
    if (_running && !child->_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    child->requestRedraw();
}

void Node::detachChild(Node* child, bool cleanup)
{
    child->retain();  // the exit hooks may remove it too
    // Asked for while the child is still attached and running; after onExit it no longer counts as
    // shown and the request would be dropped.
    child->requestRedraw();
    if (child->_running) child->onExit();
    // Without cleanup the timers and actions stay registered but paused, so the child can be added
    // again and carry on.
    if (cleanup) child->cleanup();
    // A hook that removed the child itself has already cleared this link, and the child must not
    // be erased twice.
    if (child->_parent == this) {
        child->_parent = nullptr;
        markOrderDirty();
        _children.eraseObject(child);
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

// Takes the front child until the list is empty instead of iterating, because exit hooks may
// change the list. A child added by such a hook is removed too.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!_children.empty()) detachChild(_children.front(), cleanup);
}

// Looks at direct children only; with duplicate names the first in the list wins.
Node* Node::getChildByName(const std::string& name) const
{
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

// The search starts at the node itself, so a scene returns itself. A node outside any scene gets
// null.
Scene* Node::getScene() const
{
    for (const Node* n = this; n; n = n->_parent)
        if (auto* s = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(s);
    return nullptr;
}

// --- order ---

void Node::newArrival() { _orderOfArrival = ++g_nextArrival; }

void Node::markOrderDirty()
{
    _childrenOrderDirty = true;
    ++g_treeOrderVersion;
}

uint64_t Node::getTreeOrderVersion() { return g_treeOrderVersion; }

void Node::setLocalZOrder(int z)
{
    if (z == _localZOrder) return;
    _localZOrder = z;
    // A changed node goes behind none of its new equals: with A and B both at 0, moving A to 1 and
    // back to 0 makes A draw after B.
    newArrival();
    if (_parent) _parent->markOrderDirty();
    requestRedraw();
}

void Node::setGlobalZOrder(float z)
{
    if (z == _globalZOrder) return;
    _globalZOrder = z;
    // The sibling sort compares local z only, so the child lists stay valid and just the version
    // moves.
    ++g_treeOrderVersion;
    requestRedraw();
}

void Node::sortAllChildren()
{
    if (!_childrenOrderDirty) return;
    _childrenOrderDirty = false;
    // Sorts a copy of plain pointers and leaves _children in its own order. The copy is valid only
    // as long as each change to the child list sets the dirty flag.
    _sortedChildren.assign(_children.begin(), _children.end());
    std::sort(_sortedChildren.begin(), _sortedChildren.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        // Arrival numbers differ between siblings, so the result is fully determined although
        // std::sort is not stable.
        return a->_orderOfArrival < b->_orderOfArrival;
    });
}

const std::vector<Node*>& Node::getSortedChildren()
{
    sortAllChildren();
    return _sortedChildren;
}

// --- transform ---

void Node::transformChanged()
{
    // Only the node's own matrix is cached. World matrices are multiplied afresh on each request,
    // so descendants need no flag.
    _transformDirty = true;
    requestRedraw();
}

void Node::setPosition(const Vec2& position)
{
    if (position == _position) return;
    _position = position;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    transformChanged();
}

Vec2 Node::getAnchorPointInPoints() const
{
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size)
{
    if (size == _contentSize) return;
    _contentSize = size;
    // The anchor in points scales with the size, so the matrix depends on it.
    transformChanged();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    if (scaleX == _scaleX && scaleY == _scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    transformChanged();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees)
{
    if (degrees == _rotation) return;
    _rotation = degrees;
    transformChanged();
}

// Only z is kept; getRotation3D reports x and y as 0.
void Node::setRotation3D(const Vec3& degrees) { setRotation(degrees.z); }

Vec3 Node::getRotation3D() const { return {0, 0, _rotation}; }

const Mat4& Node::getNodeToParentTransform() const
{
    if (!_transformDirty) return _transform;
    _transformDirty = false;
    // parent = T(position) * R(clockwise) * S * T(-anchor)
    const float radians = -degreesToRadians(_rotation);
    const float c = _rotation == 0 ? 1.0f : std::cos(radians);
    const float s = _rotation == 0 ? 0.0f : std::sin(radians);
    const Vec2 a = getAnchorPointInPoints();
    Vec2 p = _position;
    // Makes the position that of the unscaled node's origin while scale and rotation still turn
    // about the anchor. With position (10, 10), anchor (50, 20) and scale 1, p is (60, 30) and the
    // translation comes out as (10, 10) again.
    if (_ignoreAnchorPointForPosition) p = p + a;
    Mat4 m;
    m.m[0] = c * _scaleX;
    m.m[1] = s * _scaleX;
    m.m[4] = -s * _scaleY;
    m.m[5] = c * _scaleY;
    // Picks the translation that puts the anchor exactly on p. With position (200, 100), anchor
    // (50, 20), scale 2 and no rotation it is (100, 60), and the anchor maps to 2 * 50 + 100 = 200
    // and 2 * 20 + 60 = 100.
    m.m[12] = p.x - (m.m[0] * a.x + m.m[4] * a.y);
    m.m[13] = p.y - (m.m[1] * a.x + m.m[5] * a.y);
    _transform = m;
    return _transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 m = getNodeToParentTransform();
    // Each ancestor multiplies from the left on the way up, so the root's transform is applied
    // last.
    for (const Node* p = _parent; p; p = p->_parent) m = p->getNodeToParentTransform() * m;
    return m;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// The AR variants measure from the anchor instead of the node's origin: with the anchor at (50,
// 20), the local point (50, 20) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's space and ignores children. All four corners are needed because
// rotation or negative scale can make any of them the extreme: a 100 by 40 node at the origin with
// anchor (0, 0), turned 90 degrees, gives roughly x 0 to 40 and y -100 to 0.
Rect Node::getBoundingBox() const
{
    const Mat4& m = getNodeToParentTransform();
    const Vec2 corners[4] = {m.transformPoint(Vec2(0, 0)), m.transformPoint(Vec2(_contentSize.width, 0)),
                             m.transformPoint(Vec2(0, _contentSize.height)),
                             m.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- look ---

void Node::setVisible(bool visible)
{
    if (visible == _visible) return;
    const bool wasShown = isShown();
    _visible = visible;
    // Hiding must trigger a redraw as well, but isShown is already false by then, so the earlier
    // state is checked and the director is called directly.
    if (wasShown || isShown()) Director::getInstance()->requestRedraw();
}

void Node::setOpacity(uint8_t opacity)
{
    const bool changed = opacity != _opacity;
    _opacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255);
    if (changed) requestRedraw();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The product is computed as int, so it cannot overflow, and division rounds down: 128 under a
    // parent of 128 gives 64.
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Switching off pushes the neutral 255 down, which returns the children to their own opacity.
    for (Node* c : _children) c->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
    requestRedraw();
}

void Node::setColor(const Color3B& color)
{
    const bool changed = !(color == _color);
    _color = color;
    updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE);
    if (changed) requestRedraw();
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Works per channel like the opacity: 200 under a parent's 100 gives 78.
    _displayedColor = Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                              static_cast<uint8_t>(_color.g * parentColor.g / 255),
                              static_cast<uint8_t>(_color.b * parentColor.b / 255));
    if (_cascadeColorEnabled)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* c : _children) c->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
    requestRedraw();
}

// --- running ---

void Node::onEnter()
{
    // Set before anything else, because childAdded and resume look at it when the hooks below call
    // them.
    _running = true;
    // A node paused by hand stays paused through an exit and a new enter.
    if (!_paused) {
        scheduler()->resumeTarget(this);
        resumeActions(this);
    }
    // A copy: enter hooks may add or remove siblings.
    RefVector<Node> children = _children;
    // The checks skip a child that a sibling's hook removed, and one that childAdded has already
    // entered.
    for (Node* c : children)
        if (c->_parent == this && !c->_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    RefVector<Node> children = _children;
    for (Node* c : children)
        if (c->_parent == this && c->_running) c->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    _running = false;
    // Exiting only pauses; removing timers and actions is left to cleanup, so a node can enter
    // again and continue.
    scheduler()->pauseTarget(this);
    pauseActions(this);
    RefVector<Node> children = _children;
    for (Node* c : children)
        if (c->_parent == this && c->_running) c->onExit();
}

// Reaches the whole subtree, running or not. Event listeners are not touched here; the destructor
// removes them.
void Node::cleanup()
{
    removeActions(this);
    scheduler()->unscheduleAllForTarget(this);
    RefVector<Node> children = _children;
    for (Node* c : children) c->cleanup();
}

void Node::pause()
{
    // Affects this node's own timers and actions, not those of its children.
    _paused = true;
    scheduler()->pauseTarget(this);
    pauseActions(this);
}

void Node::resume()
{
    _paused = false;
    // Outside a running tree only the flag changes, and onEnter does the actual resuming later.
    if (_running) {
        scheduler()->resumeTarget(this);
        resumeActions(this);
    }
}

// --- timers ---

void Node::update(float) {}

// The callback may remove the node from its parent and drop the last other reference, so one is
// held for the length of the call. The release can destroy the node, and nothing may use it
// afterwards.
std::function<void(float)> Node::keepAlive(const std::function<void(float)>& fn)
{
    return [this, fn](float dt) {
        retain();
        fn(dt);
        release();
    };
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdate(keepAlive([this](float dt) { update(dt); }), this, priority,
                                !_running || _paused);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& fn, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    if (!fn) return;
    scheduler()->schedule(keepAlive(fn), this, interval, repeat, delay, !_running || _paused, key);
}

void Node::schedule(const std::function<void(float)>& fn, float interval, const std::string& key)
{
    schedule(fn, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& fn, const std::string& key)
{
    // An interval of 0 means one call per frame.
    schedule(fn, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key)
{
    // Repeat counts the calls after the first, so 0 means a single call.
    schedule(fn, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

// --- drawing ---

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Hides the whole subtree, not just this node.
    if (!_visible) return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    const size_t n = _sortedChildren.size();
    // Children with negative z are drawn beneath the node, the rest on top: z values -1, 0 and 2
    // give child -1, the node, child 0, child 2.
    for (; i < n && _sortedChildren[i]->_localZOrder < 0; ++i)
        _sortedChildren[i]->visit(renderer, transform, parentFlags);
    draw(renderer, transform, parentFlags);
    for (; i < n; ++i) _sortedChildren[i]->visit(renderer, transform, parentFlags);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

bool Node::isShown() const
{
    if (!_running) return false;
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::requestRedraw() const
{
    Director* director = Director::getInstance();
    // The cheap flag is tested first, which spares the walk up the parents when a redraw is
    // already due.
    if (!director->isRedrawRequested() && isShown()) director->requestRedraw();
}

}  // namespace engine
