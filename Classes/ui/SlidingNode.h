#pragma once
// SlidingNode: a panel that is either shown, resting at its home position,
// or hidden, waiting invisible just beyond the edge of the visible area it
// will come in from (so it is never seen jumping).
//
// show() brings it in from an edge, fades it in or shows it at once; hide()
// takes it out to an edge, fades it out or hides it at once. Each runs as one
// action sequence on the panel whose first step calls the begin callback and
// whose last step calls the end callback; the `hidden` flag changes at once.
// A show during a hide (or the other way round) stops the running sequence,
// whose end callback then never runs, and starts from where the panel is.
//
// The off-screen points are computed in world space against the visible
// area (0, 0)-(visibleSize), read once at init, with the panel's world scale,
// so a panel under a scaled parent still clears the edge. A panel without a
// parent never moves: every off-screen point is its home.
//
// The resting state (where and how the flag says the panel rests) is applied
// by each of the edge and home setters and every time the panel enters the
// running scene, so a panel made before it has its final size or parent is
// put in place when it enters. Moving the panel with setPosition does not
// move its home.
//
// Base of the effect button and of the aim and power controls. Engine
// thread only.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Node.h"

enum class SlideEdge : int32_t {
    None = 0,     // no movement: the change is instant
    Top = 1,      // beyond the top edge of the visible area
    Right = 2,
    Bottom = 3,
    Left = 4,
    Nearest = 5,  // beyond whichever edge is nearest to home
    Fade = 6,     // no movement; the panel fades at home
};

// How a panel comes in and goes out. Owners keep constant records of it.
struct SlideEdges {
    SlideEdge showEdge = SlideEdge::None;
    SlideEdge hideEdge = SlideEdge::None;
};

class SlidingNode : public engine::Node {
public:
    // A new panel around `content` (see addProtectedChild), or null.
    static SlidingNode* create(engine::Node* content, const engine::Vec2& home, const SlideEdges& edges,
                               float duration);

    bool init() override;
    void onEnter() override;
    // Moves the panel only; the home stays.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    virtual void show();
    virtual void hide();

    // Centres `node` in the panel, whose size becomes the node's size times its scale.
    void addProtectedChild(engine::Node* node);
    void setEdges(const SlideEdges& newEdges);
    void setHome(const engine::Vec2& point);
    void setEdgesAndHome(const SlideEdges& newEdges, const engine::Vec2& point);
    void applyRestingState();

    // `point` (in the parent's space) moved just beyond the edge, in the parent's space.
    engine::Vec2 getOffscreenPoint(const engine::Vec2& point, SlideEdge edge) const;
    // `worldPoint` moved beyond its nearest edge; a tie goes to the top or bottom.
    void getNearestEdgePoint(engine::Vec2& out, const engine::Vec2& worldPoint) const;
    // Products of the scales of the panel and all its ancestors.
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    std::pair<float, float> getWorldScale() const { return {getWorldScaleX(), getWorldScaleY()}; }

    std::function<void()> onShowBegin;
    std::function<void()> onShowEnd;
    std::function<void()> onHideBegin;
    std::function<void()> onHideEnd;
    SlideEdges edges;
    float duration = 0.2f;
    // false: show and hide are instant whatever the edges.
    bool animated = true;
    engine::Vec2 home;
    engine::Size visibleSize;
    // 1 hidden, 0 shown.
    int32_t hidden = 1;

private:
    // The world coordinate that puts the panel beyond `edge`, in x or y.
    float edgeX(SlideEdge edge) const;
    float edgeY(SlideEdge edge) const;
};
