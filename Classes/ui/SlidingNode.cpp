/*
 * Moves a panel between a home point and a place just outside the visible area, or fades or
 * switches it in place. show() and hide() each build one action sequence with the begin callback
 * first and the end callback last, and stop the sequence before it. Off-screen points are worked
 * out in world space from the node's size, anchor and accumulated scale, then turned into the
 * parent's space, so they need a parent. Until there is one the home point stands in, and entering
 * the scene applies the resting state again.
 */
#include "ui/SlidingNode.h"

#include <algorithm>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"

using namespace engine;

namespace {
// A step that calls a copy of `fn` taken now; an empty one does nothing.
CallFunc* callStep(const std::function<void()>& fn)
{
    // The copy lives in the action, so reassigning the member while the sequence runs does not
    // change what it calls.
    return CallFunc::create([fn] {
        if (fn)
            fn();
    });
}

bool isMovingEdge(SlideEdge e)
{
    return e == SlideEdge::Top || e == SlideEdge::Right || e == SlideEdge::Bottom || e == SlideEdge::Left ||
           e == SlideEdge::Nearest;
}
}  // namespace

SlidingNode* SlidingNode::create(Node* content, const Vec2& homePoint, const SlideEdges& slideEdges,
                                 float slideDuration)
{
    auto* node = createAutoreleased<SlidingNode>();
    if (!node)
        return nullptr;
    // Comes before the edges are set, because the content gives the node the size that the
    // off-screen point depends on. Without content the size is not set here.
    if (content)
        node->addProtectedChild(content);
    node->duration = slideDuration;
    node->setEdgesAndHome(slideEdges, homePoint);
    return node;
}

bool SlidingNode::init()
{
    if (!Node::init())
        return false;
    onShowBegin = nullptr;
    onShowEnd = nullptr;
    onHideBegin = nullptr;
    onHideEnd = nullptr;
    edges = SlideEdges{};
    duration = 0.2f;
    animated = true;
    home = Vec2::ZERO;
    // Read once; a later change of the visible size does not move the edges.
    visibleSize = Director::getInstance()->getVisibleSize();
    // The node starts as hidden, so the first show() acts and a hide() before it does nothing.
    hidden = 1;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SlidingNode::onEnter()
{
    Node::onEnter();
    // The node now has a parent, so the off-screen point can be computed. Entering again also
    // snaps a shown panel to its home.
    applyRestingState();
}

void SlidingNode::setPosition(const Vec2& position) { Node::setPosition(position); }

void SlidingNode::addProtectedChild(Node* node)
{
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& size = node->getContentSize();
    // The node takes the content's scaled size: 200 x 100 at scale 0.5 gives 100 x 50, with the
    // content centred at (50, 25).
    setContentSize(Size(size.width * node->getScaleX(), size.height * node->getScaleY()));
    node->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(node, 0);
}

void SlidingNode::setEdges(const SlideEdges& newEdges)
{
    edges = newEdges;
    applyRestingState();
}

void SlidingNode::setHome(const Vec2& point)
{
    home = point;
    applyRestingState();
}

void SlidingNode::setEdgesAndHome(const SlideEdges& newEdges, const Vec2& point)
{
    edges = newEdges;
    home = point;
    applyRestingState();
}

void SlidingNode::applyRestingState()
{
    if (hidden != 1) {
        setOpacity(255);
        setVisible(true);
        setPosition(home);
        return;
    }
    // A hidden panel rests where its next show will start, so the show edge decides here and not
    // the hide edge.
    const SlideEdge e = edges.showEdge;
    if (isMovingEdge(e)) {
        setOpacity(255);
        setVisible(false);
        setPosition(getOffscreenPoint(home, e));
    } else if (e == SlideEdge::Fade) {
        setOpacity(0);
        setVisible(false);
        setPosition(home);
    } else if (e == SlideEdge::None) {
        setOpacity(255);
        setVisible(false);
        setPosition(home);
    }
    // Any other value leaves the panel as it is.
}

float SlidingNode::getWorldScaleX() const
{
    float s = 1;
    // Starts with this node's own scale: 1.2 under a parent at 0.5 gives 0.6. Rotation plays no
    // part.
    for (const Node* n = this; n; n = n->getParent())
        s *= n->getScaleX();
    return s;
}

float SlidingNode::getWorldScaleY() const
{
    float s = 1;
    for (const Node* n = this; n; n = n->getParent())
        s *= n->getScaleY();
    return s;
}

float SlidingNode::edgeX(SlideEdge edge) const
{
    const float ax = getAnchorPointInPoints().x;
    const float sx = getWorldScaleX();
    // Places the panel so that its inner border just touches the screen edge. For a visible width
    // of 960 and a 200 wide panel anchored at its centre, at scale 0.5, Right gives 960 + 50 =
    // 1010 and Left gives -50.
    if (edge == SlideEdge::Right)
        return visibleSize.width + ax * sx;
    return -(getContentSize().width - ax) * sx;  // Left
}

float SlidingNode::edgeY(SlideEdge edge) const
{
    const float ay = getAnchorPointInPoints().y;
    const float sy = getWorldScaleY();
    if (edge == SlideEdge::Top)
        return visibleSize.height + ay * sy;
    return -(getContentSize().height - ay) * sy;  // Bottom
}

void SlidingNode::getNearestEdgePoint(Vec2& out, const Vec2& worldPoint) const
{
    // Copied before out is written, because getOffscreenPoint() passes the same vector as both
    // arguments.
    const float x = worldPoint.x, y = worldPoint.y;
    const float w = visibleSize.width, h = visibleSize.height;
    out = worldPoint;
    const float dx = std::min(x, w - x);
    const float dy = std::min(y, h - y);
    // In a 960 x 640 area the point (100, 300) has dx 100 and dy 300, so it leaves by the left. A
    // tie goes to the vertical edges.
    if (dx < dy)
        out.x = edgeX(x < w / 2 ? SlideEdge::Left : SlideEdge::Right);
    else
        out.y = edgeY(y < h / 2 ? SlideEdge::Bottom : SlideEdge::Top);
}

Vec2 SlidingNode::getOffscreenPoint(const Vec2& point, SlideEdge edge) const
{
    Node* parent = getParent();
    if (!parent || edge == SlideEdge::None || edge == SlideEdge::Fade)
        return point;
    // Only the coordinate across the chosen edge is replaced, so the panel leaves straight from
    // its home as seen on screen.
    Vec2 w = parent->convertToWorldSpace(point);
    switch (edge) {
    case SlideEdge::Top:
    case SlideEdge::Bottom:
        w.y = edgeY(edge);
        break;
    case SlideEdge::Right:
    case SlideEdge::Left:
        w.x = edgeX(edge);
        break;
    case SlideEdge::Nearest:
        getNearestEdgePoint(w, w);
        break;
    default:
        break;
    }
    return parent->convertToNodeSpace(w);
}

void SlidingNode::show()
{
    // hidden records the direction last asked for, not a finished move: a second show() during the
    // slide does nothing, while hide() turns it round.
    if (hidden == 0)
        return;
    const SlideEdge e = animated ? edges.showEdge : SlideEdge::None;
    std::vector<FiniteTimeAction*> steps{callStep(onShowBegin)};
    stopAllActions();
    setVisible(true);
    if (e == SlideEdge::None) {
        setOpacity(255);
        setPosition(home);
    } else if (isMovingEdge(e)) {
        // A finished hide leaves the opacity at 0, and a slide alone would bring the panel in
        // unseen.
        setOpacity(255);
        // Where a finished hide by another edge left it: jump to this edge first.
        if (e != edges.hideEdge && getPosition().distance(getOffscreenPoint(home, edges.hideEdge)) < 2.0f)
            setPosition(getOffscreenPoint(home, e));
        steps.push_back(MoveTo::create(duration, home));
    } else if (e == SlideEdge::Fade) {
        setPosition(home);
        steps.push_back(FadeIn::create(duration));
    } else {
        setOpacity(255);
    }
    steps.push_back(callStep(onShowEnd));
    runAction(Sequence::create(steps));
    hidden = 0;
}

void SlidingNode::hide()
{
    if (hidden == 1)
        return;
    const SlideEdge e = animated ? edges.hideEdge : SlideEdge::None;
    std::vector<FiniteTimeAction*> steps{callStep(onHideBegin)};
    // An interrupted show never reaches its onShowEnd, since that is a step of the stopped
    // sequence.
    stopAllActions();
    setVisible(true);
    if (e == SlideEdge::None) {
        setPosition(home);
    } else if (isMovingEdge(e)) {
        // Starts from wherever the panel is now and takes the full duration, even when a show was
        // cut short.
        steps.push_back(MoveTo::create(duration, getOffscreenPoint(home, e)));
    } else if (e == SlideEdge::Fade) {
        setPosition(home);
        steps.push_back(FadeOut::create(duration));
    }
    steps.push_back(Hide::create());
    // Leaves the opacity at 0 whichever edge was used, so a later show by Fade has something to
    // fade in from.
    steps.push_back(CallFunc::create([this] { setOpacity(0); }));
    steps.push_back(callStep(onHideEnd));
    runAction(Sequence::create(steps));
    hidden = 1;
}
