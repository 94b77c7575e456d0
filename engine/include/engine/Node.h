#pragma once
// Node: the element of the scene graph.
//
// Tree
// - A parent retains its children. `getChildren()` is in insertion order.
//   Removing a child releases it, which may destroy it at once.
// - `addChild(child)` keeps the child's own local z; the other forms set it.
//   A child that already has a parent is refused (logged).
// - Siblings are drawn (and offered touches) by local z, then by order of
//   arrival: a child gets a new arrival when it is added and when its local z
//   changes to a different value. `getSortedChildren()` is that order;
//   `getChildren()` never changes order.
// - `getChildByName` / `getChildByTag` look at direct children only and give
//   the first match in child order, or null.
//
// Transform (2D, column-major Mat4)
// - Node space has its origin at the lower left of the content box. The
//   position is where the anchor point sits in the parent's space; scale and
//   rotation (degrees, clockwise) turn about the anchor. Anchors outside
//   [0, 1] work. Default anchor (0, 0).
// - With `setIgnoreAnchorPointForPosition(true)` the position places the
//   lower left corner instead (scale and rotation still turn about the anchor).
// - `getScale()` is the x scale; it says nothing about y when the two differ.
//
// Look
// - `isVisible()` is this node's own flag. An invisible node and its subtree
//   are not drawn; their timers, actions and listeners go on.
// - Displayed opacity = own opacity x the parent's displayed opacity / 255 when
//   the parent cascades opacity, else the own opacity. Colour likewise, per
//   channel.
//
// Redraw
// - A change that shows asks the Director for a redraw (Director.h): the
//   transform, visibility, opacity, colour, local or global z, the program
//   state, a child added or removed, and each subclass's own look (texture,
//   frame, text, vertices...). It counts only while the node is in the
//   running scene with every ancestor visible; setting a value it already
//   has asks nothing. Subclasses call `requestRedraw()` when their look
//   changes.
//
// Running, timers and pausing
// - A node is running while it is in the running scene. Entering runs
//   `onEnter` on the node, then on its children; adding a child to a running
//   parent enters the child at once. Leaving runs `onExit` likewise.
//   Overrides must call the base. Enter and exit hooks may add or remove
//   nodes, siblings included.
// - The node's timers, update and actions run only while it is running and
//   not paused: they are made paused when the node is not running, and
//   `onEnter` resumes them. `pause()` / `resume()` affect this node only,
//   never its children.
// - `cleanup()` stops the actions and timers (update included) of the node and
//   all its descendants. Removal with cleanup (the default) does it; event
//   listeners are kept and work again when the node is added back.
// - Timer rules are the Scheduler's (Scheduler.h): a new timer starts
//   counting at the next frame, so an every-frame timer or a once-timer
//   without delay first runs then, and an interval timer one interval (or its
//   delay) later; re-scheduling a key replaces the timer; unscheduling from
//   inside the callback is safe.
// - A node is retained while its own timer or update callback runs, so a
//   callback may remove (and so release) its node; it is destroyed when the
//   callback returns.
// - Destroying a node unschedules its timers, stops its actions and removes
//   its event listeners.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RefVector.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class ProgramState;
class ShaderProgram;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return _parent; }
    const RefVector<Node>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // The nearest ancestor-or-self that is a Scene, else null.
    Scene* getScene() const;

    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // --- order ---
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Draw order across the whole tree; the renderer sorts stably by it.
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    // Counts every change to the draw order of any tree (a child added or
    // removed, a local or global z changed), so callers can cache an order.
    static uint64_t getTreeOrderVersion();
    // Sorts the draw-order list (local z, then arrival) when it is stale.
    virtual void sortAllChildren();
    // Children in draw order (back to front); not retained, valid until the
    // children change.
    const std::vector<Node*>& getSortedChildren();

    // --- transform ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // (x, y, 0)
    Vec3 getPosition3D() const { return {_position.x, _position.y, 0}; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // anchor x content size
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // Degrees about x, y and z. A 2D node turns about the view axis only: z
    // becomes its rotation and x and y are dropped (the getter gives them as
    // 0). A node that can show a turn in depth overrides both.
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const;

    const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle through the node-to-parent transform, as an
    // axis-aligned box in the parent's space.
    Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return _opacity; }
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _color; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // --- running ---
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // --- timers ---
    virtual void update(float dt);
    // `update(dt)` every frame while running and not paused.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Forever, every `interval` seconds.
    void schedule(const std::function<void(float)>& fn, float interval, const std::string& key);
    // Every frame.
    void schedule(const std::function<void(float)>& fn, const std::string& key);
    // Once, `delay` seconds from the next frame (0: at the next frame).
    void scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- actions (ActionManager.h) ---
    // A new action first steps at the next frame, counting no time in that
    // step (Action.h). The node is retained while its own action steps.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Skips an invisible node with its subtree; otherwise visits the children
    // with local z < 0, draws itself, then visits the rest, in draw order.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Nothing in Node.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Retained.
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return _programState; }
    ShaderProgram* getShaderProgram() const;
    // Asks for a redraw when this node is shown (see Redraw above).
    void requestRedraw() const;

    Node();

protected:
    // Marks the transform stale after a change of position, anchor, size,
    // scale or rotation, and asks for a redraw.
    void transformChanged();

    Node* _parent = nullptr;
    RefVector<Node> _children;
    std::vector<Node*> _sortedChildren;
    bool _childrenOrderDirty = false;
    std::string _name;
    int _tag = INVALID_TAG;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable Mat4 _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    uint8_t _opacity = 255, _displayedOpacity = 255;
    Color3B _color = Color3B::WHITE, _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;

    bool _running = false;
    bool _paused = false;
    ProgramState* _programState = nullptr;

private:
    // In the running scene, with itself and every ancestor visible.
    bool isShown() const;
    void newArrival();
    void markOrderDirty();
    void childAdded(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    std::function<void(float)> keepAlive(const std::function<void(float)>& fn);
};

}  // namespace engine
