// Pocket layout and the contact tests of the shot geometry, against values
// worked out by hand for the default table (992 x 492, offsets -10 and 2).
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/GameUtils.h"
#include "table/ShotGeometry.h"

using engine::Size;
using engine::Vec2;

namespace {

// Near 1000 neighbouring floats are about 0.00006 apart, so the tolerance leaves room for that and
// for hand values rounded to four decimals.
constexpr float kTol = 2e-4f;

void expectNear(const Vec2& got, const Vec2& want, float tol = kTol)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

TEST(ShotGeometryLayout, PocketCentresOfTheDefaultTable)
{
    // Corner centres lie 22 outside the corner along the diagonal, and 22 / sqrt(2) = 15.5563.
    // Middle ones lie 34 outside the long sides at half the width. The order is counter-clockwise
    // from the bottom left, and the other pocket arrays follow it.
    const Vec2 want[6] = {{-15.5563f, -15.5563f}, {496, -34},           {1007.5563f, -15.5563f},
                          {1007.5563f, 507.5563f}, {496, 526},           {-15.5563f, 507.5563f}};
    Vec2 fromSpec[6], fromSize[6];
    ShotGeometry::pocketCentres(fromSpec);
    ShotGeometry::pocketCentres(fromSize, Size(992, 492));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(fromSpec[i], want[i]);
        expectNear(fromSize[i], want[i]);
    }
}

TEST(ShotGeometryLayout, MouthsRunCounterClockwise)
{
    // A corner mouth cuts the same length a from both sides; a middle mouth spans lo to hi,
    // symmetric about 496 since the two add up to 992.
    const float a = 53.56588f, lo = 455.1784f, hi = 536.8216f;
    const PocketMouth want[6] = {{{0, a}, {a, 0}},           {{lo, 0}, {hi, 0}},
                                 {{992 - a, 0}, {992, a}},   {{992, 492 - a}, {992 - a, 492}},
                                 {{hi, 492}, {lo, 492}},     {{a, 492}, {0, 492 - a}}};
    PocketMouth got[6];
    ShotGeometry::pocketMouths(got, Size(992, 492));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(got[i].from, want[i].from);
        expectNear(got[i].to, want[i].to);
    }
}

TEST(ShotGeometryLayout, CushionOutline)
{
    // Four vertices for each pocket: where the mouth begins, two outer corners, where the mouth
    // ends. Vertex k of pocket p is therefore at 4 * p + k.
    Vec2 outline[24], centres[6];
    ShotGeometry::pocketShapes(outline, centres);
    struct Case { int index; Vec2 want; };
    const Case cases[] = {
        // bottom-left corner pocket: depth 22 + 37.8768 + 17 = 76.8768
        {0, {0, 53.5659f}}, {1, {-54.3601f, -0.7942f}}, {2, {-0.7942f, -54.3601f}}, {3, {53.5659f, 0}},
        // bottom-middle: depth 34 + 11 = 45
        {4, {455.1784f, 0}}, {5, {455.1784f, -45}}, {6, {536.8216f, -45}}, {7, {536.8216f, 0}},
        // bottom-right's outer vertices
        {9, {992.7943f, -54.3601f}}, {10, {1046.3601f, -0.7942f}},
        // top-middle runs right to left
        {16, {536.8216f, 492}}, {17, {536.8216f, 537}}, {18, {455.1784f, 537}}, {19, {455.1784f, 492}},
        // top-left closes the loop back towards pocket 0
        {23, {0, 492 - 53.5659f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        expectNear(outline[c.index], c.want);
    }
    // The loop is counter-clockwise: positive signed area.
    float area = 0;
    // The shoelace sum gives twice the area, which is enough as just the sign counts. The modulo
    // joins the last vertex to the first.
    for (int i = 0; i < 24; ++i) area += outline[i].cross(outline[(i + 1) % 24]);
    EXPECT_GT(area, 0);
}

TEST(ShotGeometryContact, CircleAgainstCircle)
{
    struct Case { const char* name; Vec2 q; bool hit; float t; };
    const Case cases[] = {
        {"head on", {10, 0}, true, 8},
        {"offset", {10, 1}, true, 10 - std::sqrt(3.0f)},
        {"abreast", {0, 5}, false, 0},
        {"behind", {-10, 0}, false, 0},
        {"grazing exactly", {10, 2}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float t = -1;
        EXPECT_EQ(ShotGeometry::circleContactDistance(t, Vec2(0, 0), 1, c.q, 1, Vec2(1, 0)), c.hit);
        if (c.hit) EXPECT_NEAR(t, c.t, 1e-5f);
        else EXPECT_EQ(t, -1) << "no hit leaves t alone";
    }
    Vec2 point;
    // This overload takes a point to aim at, not a unit direction, and returns the moving circle's
    // centre at contact.
    ASSERT_TRUE(ShotGeometry::circleContactDistance(point, Vec2(0, 0), 1, Vec2(10, 0), 1, Vec2(20, 0)));
    expectNear(point, Vec2(8, 0));
}

TEST(ShotGeometryContact, CircleAgainstPointReflects)
{
    float t = 0;
    Vec2 reflected;
    ASSERT_TRUE(ShotGeometry::circleContactBounce(t, Vec2(0, 0), 1, Vec2(1, 0), Vec2(5, 0), &reflected));
    EXPECT_NEAR(t, 4, 1e-5f);
    expectNear(reflected, Vec2(-1, 0));
    // Struck 45 degrees off centre: the path turns by 90 degrees.
    const float off = std::sqrt(0.5f);
    ASSERT_TRUE(ShotGeometry::circleContactBounce(t, Vec2(0, 0), 1, Vec2(1, 0), Vec2(5, off), &reflected));
    expectNear(reflected, Vec2(0, -1), 1e-4f);
    // The reflected direction is optional; null asks for the distance alone.
    EXPECT_TRUE(ShotGeometry::circleContactBounce(t, Vec2(0, 0), 1, Vec2(1, 0), Vec2(5, 0), nullptr));
    Vec2 point;
    ASSERT_TRUE(ShotGeometry::circleContactBounce(point, Vec2(0, 0), 1, Vec2(9, 0), Vec2(5, 0)));
    expectNear(point, Vec2(4, 0));
}

TEST(ShotGeometryContact, CircleAgainstSegment)
{
    struct Case { const char* name; Vec2 dir, a, b; bool hit; float t; };
    const Case cases[] = {
        {"straight down", {0, -1}, {-5, -10}, {5, -10}, true, 9},
        {"parallel", {1, 0}, {-5, -10}, {5, -10}, false, 0},
        {"moving away", {0, 1}, {-5, -10}, {5, -10}, false, 0},
        {"exactly at the start", {0, -1}, {0, -10}, {5, -10}, false, 0},
        {"exactly at the end", {0, -1}, {-5, -10}, {0, -10}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float t = -1;
        Vec2 reflected;
        EXPECT_EQ(ShotGeometry::segmentContactDistance(t, Vec2(0, 0), 1, c.dir, c.a, c.b, &reflected), c.hit);
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-5f);
            expectNear(reflected, Vec2(0, 1));
        }
    }
    Vec2 point;
    ASSERT_TRUE(ShotGeometry::segmentContactDistance(point, Vec2(0, 0), 1, Vec2(0, -20), Vec2(-5, -10),
                                                     Vec2(5, -10)));
    expectNear(point, Vec2(0, -9));
}

TEST(ShotGeometryContact, NormalsAndDistances)
{
    expectNear(ShotGeometry::normalTowards(Vec2(0, 0), Vec2(10, 0), Vec2(3, 5)), Vec2(0, 1));
    expectNear(ShotGeometry::normalTowards(Vec2(0, 0), Vec2(10, 0), Vec2(3, -5)), Vec2(0, -1));
    // Without a reference point the normal is the direction turned clockwise by a quarter, at unit
    // length.
    expectNear(ShotGeometry::normalTowards(Vec2(0, 0), Vec2(0, 4)), Vec2(1, 0));
    expectNear(ShotGeometry::normalTowards(Vec2(2, 0)), Vec2(0, -1));

    // The point lies beyond x = 10, yet the distance stays 4, because the line has no ends.
    EXPECT_NEAR(ShotGeometry::distanceToLine(Vec2(20, 4), Vec2(0, 0), Vec2(10, 0)), 4, 1e-5f);
    struct Case { Vec2 p; float want; };
    // Past either end the nearest point is the end itself, a 3-4-5 triangle; between the ends it
    // is the perpendicular.
    const Case cases[] = {{{-3, 4}, 5}, {{13, 4}, 5}, {{5, 4}, 4}, {{5, -2}, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShotGeometry::distanceToSegment(c.p, Vec2(0, 0), Vec2(10, 0)), c.want, 1e-5f);
}

TEST(ShotGeometryContact, PassesThroughGap)
{
    struct Case { const char* name; Vec2 a, b; bool passes; };
    const Case cases[] = {
        {"wide gap", {-2, 5}, {2, 5}, true},
        {"edge through an end point", {-1, 5}, {2, 5}, true},
        {"edge outside", {-0.5f, 5}, {2, 5}, false},
        {"gap behind", {-2, -5}, {2, -5}, false},
        {"parallel to the path", {-2, 5}, {-2, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShotGeometry::passesThroughGap(Vec2(0, 0), 1, Vec2(0, 1), c.a, c.b), c.passes);
    }
}

TEST(ShotGeometryContact, RotateAndSides)
{
    expectNear(ShotGeometry::rotate(Vec2(1, 0), M_PI / 2), Vec2(0, 1), 1e-6f);
    expectNear(ShotGeometry::rotate(Vec2(2, 1), M_PI), Vec2(-2, -1), 1e-6f);
    EXPECT_TRUE(ShotGeometry::sameSide(Vec2(1, 1), Vec2(5, 2), Vec2(0, 0), Vec2(10, 0)));
    EXPECT_FALSE(ShotGeometry::sameSide(Vec2(1, 1), Vec2(5, -2), Vec2(0, 0), Vec2(10, 0)));
    // A point on the line has no side of its own and agrees with either.
    EXPECT_TRUE(ShotGeometry::sameSide(Vec2(1, 0), Vec2(5, -2), Vec2(0, 0), Vec2(10, 0))) << "on the line";
}

TEST(ShotGeometryPlanner, GoalWindow)
{
    const Vec2 cue(0, -10), ball(0, 0);
    // Jaws straight ahead: a symmetric window of atan(3/10) - asin(1/sqrt(109)).
    double low = 99, high = 99;
    // Angles are measured from the line through cue and ball, positive to the left. Each jaw's
    // direction is moved inwards by the angle the ball's radius takes up at that distance, here
    // 0.291457 - 0.095929.
    ASSERT_TRUE(ShotGeometry::goal(low, high, cue, 1, ball, 1, Vec2(-3, 10), Vec2(3, 10)));
    EXPECT_NEAR(low, -0.195527, 1e-5);
    EXPECT_NEAR(high, 0.195527, 1e-5);
    // Off to one side.
    ASSERT_TRUE(ShotGeometry::goal(low, high, cue, 1, ball, 1, Vec2(-4, 10), Vec2(0, 10)));
    // The right jaw is straight ahead at distance 10, so the low end is asin(1 / 10). The high end
    // is atan(4 / 10) - asin(1 / sqrt(116)).
    EXPECT_NEAR(low, 0.100167, 1e-5);
    EXPECT_NEAR(high, 0.287525, 1e-5);

    struct Case { const char* name; Vec2 a, b; };
    const Case none[] = {
        {"gap narrower than the ball", {-0.9f, 10}, {0.9f, 10}},
        {"window beyond the widest cut", {9, -6}, {9, -2}},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        low = high = 99;
        EXPECT_FALSE(ShotGeometry::goal(low, high, cue, 1, ball, 1, c.a, c.b));
        // On failure both outputs keep the caller's values.
        EXPECT_EQ(low, 99);
        EXPECT_EQ(high, 99);
    }
}

TEST(ShotGeometryPlanner, CutAnglePicksTheSideNearerTheTarget)
{
    // Sum of the radii over the distance between the centres, 2 / 10: at this angle the cue ball
    // just touches the other ball's edge.
    const double graze = std::asin(0.2);
    EXPECT_NEAR(ShotGeometry::cutAngle(Vec2(0, 0), 1, Vec2(1, 0), Vec2(10, 0), 1, Vec2(10, 5), 0), graze, 1e-5);
    EXPECT_NEAR(ShotGeometry::cutAngle(Vec2(0, 0), 1, Vec2(1, 0), Vec2(10, 0), 1, Vec2(10, -5), 0), -graze, 1e-5);
    // Balls overlapping: the ratio is capped at 1, a quarter turn; both
    // grazing lines are then one line, and the tie goes to the clockwise one.
    EXPECT_NEAR(ShotGeometry::cutAngle(Vec2(0, 0), 1, Vec2(1, 0), Vec2(1.5f, 0), 1, Vec2(0, 5), 0), -M_PI / 2, 1e-5);
}
