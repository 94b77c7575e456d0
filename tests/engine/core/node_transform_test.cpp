// Node transforms and space conversions; cascading opacity and colour.
#include <gtest/gtest.h>

#include <ostream>

#include "core_fixture.h"

using namespace engine;

namespace {

// Checks how position, anchor, size, scale and rotation combine into a node's transform, and how
// opacity and colour pass from parents to children. The parameterised conversion test places a
// parent and a child from a table and converts one point in both directions, while the cascade
// test does the same kind of table check for opacity. Single tests cover the bounding box, the
// inverse matrix, 3D rotation and the default values. The nodes are not put into a running scene
// and no frame is stepped, so the results have to be right as soon as the setters return.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale{1, 1};
    float rotation = 0;
    bool ignoreAnchor = false;
};

// One pair of points serves both directions: nodePoint must convert to worldPoint and back again.
struct TransformCase {
    const char* name;
    Placement parent;
    Placement child;
    Vec2 nodePoint;   // in the child's space
    Vec2 worldPoint;  // where it lands
};

// GoogleTest finds this through the namespace of the type and prints the name of a failing case
// instead of its bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

// Writes every field, so a case that leaves one out gets the default from Placement. Rotation is
// in degrees, clockwise.
void place(Node* n, const Placement& p)
{
    n->setContentSize(p.size);
    n->setAnchorPoint(p.anchor);
    n->setPosition(p.position);
    n->setScale(p.scale.x, p.scale.y);
    n->setRotation(p.rotation);
    n->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
}

class NodeConversion : public ::testing::TestWithParam<TransformCase> {};

// Sine and cosine of a right angle are not exact in float, so results are compared within a
// thousandth of a point.
constexpr float kTol = 1e-3f;

}  // namespace

TEST_P(NodeConversion, WorldAndNodeSpaceAgree)
{
    const TransformCase& c = GetParam();
    auto* parent = Node::create();
    auto* child = Node::create();
    place(parent, c.parent);
    place(child, c.child);
    parent->addChild(child);

    const Vec2 w = child->convertToWorldSpace(c.nodePoint);
    EXPECT_NEAR(w.x, c.worldPoint.x, kTol);
    EXPECT_NEAR(w.y, c.worldPoint.y, kTol);
    const Vec2 back = child->convertToNodeSpace(c.worldPoint);
    EXPECT_NEAR(back.x, c.nodePoint.x, kTol);
    EXPECT_NEAR(back.y, c.nodePoint.y, kTol);
    // The AR forms measure from the anchor.
    const Vec2 ar = child->convertToNodeSpaceAR(c.worldPoint);
    // The anchor in points is the anchor fraction times the content size: 0.5 of a width of 100 is
    // 50. The AR forms shift the node-space point by this amount.
    const Vec2 a = child->getAnchorPointInPoints();
    EXPECT_NEAR(ar.x, c.nodePoint.x - a.x, kTol);
    EXPECT_NEAR(ar.y, c.nodePoint.y - a.y, kTol);
    const Vec2 w2 = child->convertToWorldSpaceAR(c.nodePoint - a);
    EXPECT_NEAR(w2.x, c.worldPoint.x, kTol);
    EXPECT_NEAR(w2.y, c.worldPoint.y, kTol);
    // This fixture steps no frames that would drain the pool, so the test releases its nodes
    // itself.
    AutoreleasePool::getInstance()->clear();
}

// The anchor point lands on the position, and scale and rotation act around it.
// RotationAboutTheAnchor: the anchor is at (50, 25), so (100, 25) lies (50, 0) from it, and 90
// degrees clockwise gives (0, -50). ThroughARotatedScaledParent: (10, 0) doubled is (20, 0),
// turned it is (0, -20), and added to (100, 100) it is (100, 80). With the anchor ignored, the
// position places the unrotated lower left corner instead, but the turn still goes around the
// anchor: 180 degrees around (50, 50) takes (0, 0) to (100, 100).
INSTANTIATE_TEST_SUITE_P(
    Node, NodeConversion,
    ::testing::Values(
        TransformCase{"Translation", {{100, 50}, {0, 0}, {}}, {{10, 20}, {0, 0}, {}}, {0, 0}, {110, 70}},
        TransformCase{"ScaleAboutTheAnchor", {}, {{200, 200}, {0.5f, 0.5f}, {100, 100}, {2, 2}}, {100, 100},
                      {300, 300}},
        TransformCase{"NonUniformScale", {}, {{0, 0}, {0, 0}, {10, 10}, {2, 3}}, {1, 1}, {2, 3}},
        TransformCase{"RotationIsClockwise", {}, {{0, 0}, {0, 0}, {}, {1, 1}, 90}, {1, 0}, {0, -1}},
        TransformCase{"RotationAboutTheAnchor", {}, {{0, 0}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 90}, {100, 25},
                      {0, -50}},
        TransformCase{"ThroughARotatedScaledParent", {{100, 100}, {0, 0}, {}, {2, 2}, 90}, {{10, 0}, {0, 0}, {}},
                      {0, 0}, {100, 80}},
        TransformCase{"ParentAnchorShiftsItsChildren", {{100, 100}, {0.5f, 0.5f}, {200, 100}}, {{0, 0}, {0, 0}, {}},
                      {0, 0}, {0, 50}},
        TransformCase{"AnchorOutsideTheBox", {}, {{50, 50}, {-0.1f, 0.5f}, {100, 10}}, {0, 0}, {60, 45}},
        TransformCase{"IgnoreAnchorForPosition", {}, {{0, 0}, {0.5f, 0.5f}, {100, 100}, {1, 1}, 0, true}, {0, 0},
                      {0, 0}},
        TransformCase{"IgnoreAnchorStillRotatesAboutIt", {}, {{0, 0}, {0.5f, 0.5f}, {100, 100}, {1, 1}, 180, true},
                      {0, 0}, {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

using NodeTransform = CoreTest;

// A quarter turn swaps the sides to 50 by 100. The centre is at (10, 20), so the origin is (10 -
// 25, 20 - 50) = (-15, -30).
TEST_F(NodeTransform, BoundingBoxIsTheTransformedContentInParentSpace)
{
    auto* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setRotation(90);
    n->setPosition(10, 20);
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -15, kTol);
    EXPECT_NEAR(box.origin.y, -30, kTol);
    EXPECT_NEAR(box.size.width, 50, kTol);
    EXPECT_NEAR(box.size.height, 100, kTol);
}

// The child sits at its parent's origin, so the world point (30, 40) is (0, 0) in the child
// whatever the scale and rotation. A w of 1 shows that the point stays a point and keeps its
// translation.
TEST_F(NodeTransform, WorldToNodeIsTheInverseAndTakesThreeDimensionalPoints)
{
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->setPosition(30, 40);
    parent->setScale(2);
    child->setRotation(30);
    parent->addChild(child);
    const Mat4 m = child->getNodeToWorldTransform() * child->getWorldToNodeTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], Mat4::IDENTITY.m[i], 1e-5f);
    const Vec4 p = child->getWorldToNodeTransform().transform(Vec4(30, 40, 0, 1));
    EXPECT_NEAR(p.x, 0, kTol);
    EXPECT_NEAR(p.y, 0, kTol);
    EXPECT_NEAR(p.w, 1, kTol);
}

// The x and y angles are dropped, so (10, 20, 90) reads back as (0, 0, 90). Both setters share the
// one angle that is left, and the last call wins.
TEST_F(NodeTransform, ThreeDimensionalRotationOfAFlatNodeIsItsTurnAboutTheViewAxis)
{
    auto* n = Node::create();
    n->setRotation3D(Vec3(10, 20, 90));
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_EQ(n->getRotation3D(), Vec3(0, 0, 90));
    n->setRotation(45);
    EXPECT_EQ(n->getRotation3D(), Vec3(0, 0, 45));
    const Vec4 p = n->getNodeToParentTransform().transform(Vec4(1, 0, 0, 1));
    EXPECT_NEAR(p.x, 0.70710677f, kTol);
    EXPECT_NEAR(p.y, -0.70710677f, kTol) << "clockwise, as setRotation";
}

TEST_F(NodeTransform, DefaultsAndScaleGetters)
{
    auto* n = Node::create();
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getContentSize(), Size(0, 0));
    n->setScale(2, 3);
    // With different scales for the axes, getScale gives the x scale and does not fail.
    EXPECT_EQ(n->getScale(), 2);  // the x scale
    EXPECT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(Scene::create()->getAnchorPoint(), Vec2(0, 0));
}

namespace {

// Displayed opacity is the node's own opacity times the displayed opacity of its parent over 255,
// if the parent cascades; otherwise it is the node's own.
struct CascadeCase {
    const char* name;
    bool parentCascades;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    uint8_t childDisplayed;
    uint8_t grandchildDisplayed;  // grandchild at 255, child cascades too
};

void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.name; }

class NodeCascade : public ::testing::TestWithParam<CascadeCase> {};

}  // namespace

// Three levels show that the effect travels on: the grandchild is fully opaque itself, so it must
// display exactly what the child displays.
TEST_P(NodeCascade, DisplayedOpacity)
{
    const CascadeCase& c = GetParam();
    auto* parent = Node::create();
    auto* child = Node::create();
    auto* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setCascadeOpacityEnabled(true);
    // Set in an awkward order: the values must not depend on it.
    child->setOpacity(c.childOpacity);
    parent->setCascadeOpacityEnabled(c.parentCascades);
    parent->setOpacity(c.parentOpacity);
    // Cascading changes the displayed value only; the opacity that was set stays readable.
    EXPECT_EQ(child->getOpacity(), c.childOpacity);
    EXPECT_EQ(child->getDisplayedOpacity(), c.childDisplayed);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), c.grandchildDisplayed);
    AutoreleasePool::getInstance()->clear();
}

// BothHalf: 128 * 128 / 255 is 64.25, shown as 64. OffOwnOnly: the parent is at 0 but does not
// cascade, so the child keeps its 191 and passes that on.
INSTANTIATE_TEST_SUITE_P(Node, NodeCascade,
                         ::testing::Values(CascadeCase{"Off", false, 128, 255, 255, 255},
                                           CascadeCase{"HalfParent", true, 128, 255, 128, 128},
                                           CascadeCase{"BothHalf", true, 128, 128, 64, 64},
                                           CascadeCase{"FadedOut", true, 0, 255, 0, 0},
                                           CascadeCase{"OffOwnOnly", false, 0, 191, 191, 191}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label takes over the box's values when it is added, without another setter call. Colour is
// multiplied per channel: 128 * 255 / 255 = 128 for red, 128 * 0 / 255 = 0 for green and blue.
// Turning the cascade off puts the label back to its own values at once.
TEST_F(NodeTransform, CascadeReachesChildrenAddedLaterAndStopsWhenTurnedOff)
{
    auto* box = Node::create();
    box->setCascadeOpacityEnabled(true);
    box->setCascadeColorEnabled(true);
    box->setOpacity(191);
    box->setColor(Color3B(255, 0, 0));
    auto* label = Node::create();
    label->setColor(Color3B(128, 128, 128));
    box->addChild(label);
    EXPECT_EQ(label->getDisplayedOpacity(), 191);
    EXPECT_EQ(label->getDisplayedColor(), Color3B(128, 0, 0));
    EXPECT_EQ(label->getColor(), Color3B(128, 128, 128));
    box->setCascadeOpacityEnabled(false);
    box->setCascadeColorEnabled(false);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    EXPECT_EQ(label->getDisplayedColor(), Color3B(128, 128, 128));
}
