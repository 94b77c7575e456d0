/*
 * Turns table measures into pocket geometry and answers the contact and aiming questions of a
 * shot. No state is kept here; the pocket overloads without a spec read GameUtils::g_tableSpec at
 * each call. pocketFrames() and mouthsOf() hold the layout, and the public pocket functions choose
 * a spec and pass it down to them. The contact tests rest on the circle test and on
 * intersectLines(), with bounces and contact points layered on top. goal() and cutAngle() work
 * with tangent directions and give signed angles, counter-clockwise positive. A test that returns
 * false leaves its outputs untouched.
 */
#include "table/ShotGeometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/GameUtils.h"
#include "table/Physics.h"

using engine::Size;
using engine::Vec2;

namespace {

// A corner mouth cuts the corner at 45 degrees, so each leg is the mouth width times this: a width
// of 100 starts 70.7 from the corner on both cushions.
constexpr float kHalfSqrt2 = 0.70710677f;

struct PocketFrame {
    Vec2 anchor;
    Vec2 direction;
    float offset;
    bool corner;
};

// Anchors are the table corners and the middles of the long sides; directions are unit vectors
// pointing off the table, so offsets along them are true distances.
void pocketFrames(PocketFrame frames[6], const TableSpec& spec)
{
    const float w = spec.tableWidth, h = spec.tableHeight;
    const float corner = spec.cornerPocketOffset + 32.0f;
    const float middle = spec.middlePocketOffset + 32.0f;
    frames[0] = {Vec2(0, 0), Vec2(-1, -1).getNormalized(), corner, true};
    frames[1] = {Vec2(w / 2, 0), Vec2(0, -1), middle, false};
    frames[2] = {Vec2(w, 0), Vec2(1, -1).getNormalized(), corner, true};
    frames[3] = {Vec2(w, h), Vec2(1, 1).getNormalized(), corner, true};
    frames[4] = {Vec2(w / 2, h), Vec2(0, 1), middle, false};
    frames[5] = {Vec2(0, h), Vec2(-1, 1).getNormalized(), corner, true};
}

// g_tableSpec's pockets on a table of `size`.
TableSpec specOfSize(const Size& size)
{
    // Works on a copy, so the shared spec keeps its own size; only width and height change and the
    // pocket measures stay as they are.
    TableSpec spec = GameUtils::g_tableSpec;
    spec.tableWidth = size.width;
    spec.tableHeight = size.height;
    return spec;
}

void mouthsOf(PocketMouth mouths[6], const TableSpec& spec)
{
    const float w = spec.tableWidth, h = spec.tableHeight;
    const float a = spec.cornerMouthWidth * kHalfSqrt2;
    const float m = spec.middleMouthWidth;
    // The end of one mouth and the start of the next lie on the same table edge, so joining them
    // in order gives the cushions between the pockets.
    mouths[0] = {Vec2(0, a), Vec2(a, 0)};
    mouths[1] = {Vec2(w / 2 - m / 2, 0), Vec2(w / 2 + m / 2, 0)};
    mouths[2] = {Vec2(w - a, 0), Vec2(w, a)};
    mouths[3] = {Vec2(w, h - a), Vec2(w - a, h)};
    mouths[4] = {Vec2(w / 2 + m / 2, h), Vec2(w / 2 - m / 2, h)};
    mouths[5] = {Vec2(a, h), Vec2(0, h - a)};
}

void centresOf(Vec2 centres[6], const TableSpec& spec)
{
    PocketFrame frames[6];
    pocketFrames(frames, spec);
    for (int i = 0; i < 6; ++i) centres[i] = frames[i].anchor + frames[i].direction * frames[i].offset;
}

// Where the line a + S·u meets the line p + T·v; false when parallel.
bool intersectLines(const Vec2& a, const Vec2& u, const Vec2& p, const Vec2& v, float& s, float& t)
{
    // Crossing a + S·u = p + T·v with v removes T, and with u removes S, which leaves one division
    // by u × v for each. S and T count in lengths of u and v, so T is a distance only when v is a
    // unit vector.
    const float denom = u.cross(v);
    if (denom == 0) return false;
    const Vec2 w = p - a;
    s = w.cross(v) / denom;
    t = w.cross(u) / denom;
    return true;
}

// n must be a unit vector, but its sign does not matter: (0.6, -0.8) against (0, 1) or (0, -1)
// gives (0.6, 0.8).
Vec2 reflect(const Vec2& dir, const Vec2& n)
{
    return (dir - n * (2 * dir.dot(n))).getNormalized();
}

float signedAngle(const Vec2& from, const Vec2& to)
{
    return std::atan2(from.cross(to), from.dot(to));
}

}  // namespace

void ShotGeometry::pocketMouths(PocketMouth mouths[6], const Size& size) { mouthsOf(mouths, specOfSize(size)); }

void ShotGeometry::pocketMouths(PocketMouth mouths[6]) { mouthsOf(mouths, GameUtils::g_tableSpec); }

void ShotGeometry::pocketMouths(PocketMouth mouths[6], const TableSpec& spec) { mouthsOf(mouths, spec); }

bool ShotGeometry::isSpotNearEdge(const Vec2& p, const Size& size, float r)
{
    constexpr float k = Physics::kPixelsPerMetre;
    // The spot is in metres while r and the table size are pixels, so both are divided by the
    // scale before comparing.
    const float m = (r + kSpotEdgeClearance) / k;
    return p.x > size.width / k - m || p.x < m || p.y > size.height / k - m || p.y < m;
}

bool ShotGeometry::isSpotOnBall(const Vec2& p, const Vec2& ball, float r) { return ball.distance(p) <= 2 * r / Physics::kPixelsPerMetre; }

void ShotGeometry::pocketCentres(Vec2 centres[6], const Size& size) { centresOf(centres, specOfSize(size)); }

void ShotGeometry::pocketCentres(Vec2 centres[6]) { centresOf(centres, GameUtils::g_tableSpec); }

void ShotGeometry::pocketShapes(Vec2 outline[24], Vec2 centres[6], const TableSpec& spec)
{
    PocketFrame frames[6];
    pocketFrames(frames, spec);
    PocketMouth mouths[6];
    mouthsOf(mouths, spec);
    // The middle of a corner mouth lies half the mouth width inside the corner, and depth is
    // measured from the mouth. Adding that half back puts the pocket's rear edge 17 past its
    // centre; a middle mouth lies on the anchor line and needs only its 11.
    const float cornerDepthExtra = spec.cornerMouthWidth / 2 + 17.0f;
    for (int i = 0; i < 6; ++i) {
        const PocketFrame& f = frames[i];
        centres[i] = f.anchor + f.direction * f.offset;
        const float depth = f.offset + (f.corner ? cornerDepthExtra : 11.0f);
        const Vec2 deep = f.direction * depth;
        outline[i * 4 + 0] = mouths[i].from;
        outline[i * 4 + 1] = mouths[i].from + deep;
        outline[i * 4 + 2] = mouths[i].to + deep;
        outline[i * 4 + 3] = mouths[i].to;
    }
}

void ShotGeometry::pocketShapes(Vec2 outline[24], Vec2 centres[6], const Size& size)
{
    pocketShapes(outline, centres, specOfSize(size));
}

void ShotGeometry::pocketShapes(Vec2 outline[24], Vec2 centres[6]) { pocketShapes(outline, centres, GameUtils::g_tableSpec); }

// s is the distance along dir to the closest approach and h the squared half chord inside the
// combined radius. With radii 2 and 2 and q 10 ahead, h is 16 and t is 10 - 4 = 6. dir must be a
// unit vector. Circles that already overlap, with q ahead, give a negative t.
bool ShotGeometry::circleContactDistance(float& t, const Vec2& p, float r1, const Vec2& q, float r2, const Vec2& dir)
{
    const Vec2 d = q - p;
    const float s = d.dot(dir);
    if (s <= 0) return false;
    const float reach = r1 + r2;
    const float h = reach * reach - (d.lengthSquared() - s * s);
    if (h <= 0) return false;
    t = s - std::sqrt(h);
    return true;
}

bool ShotGeometry::circleContactDistance(Vec2& point, const Vec2& p, float r1, const Vec2& q, float r2,
                                         const Vec2& toward)
{
    // `toward` sets only the direction; the contact may lie beyond it.
    const Vec2 dir = (toward - p).getNormalized();
    float t = 0;
    if (!circleContactDistance(t, p, r1, q, r2, dir)) return false;
    point = p + dir * t;
    return true;
}

bool ShotGeometry::circleContactBounce(float& t, const Vec2& p, float r, const Vec2& dir, const Vec2& q,
                                       Vec2* reflected)
{
    if (!circleContactDistance(t, p, r, q, 0, dir)) return false;
    if (reflected) {
        // At contact the centre is r away from q, so the line from q to the centre is the normal
        // of the bounce.
        const Vec2 c = p + dir * t;
        *reflected = reflect(dir, (c - q).getNormalized());
    }
    return true;
}

bool ShotGeometry::circleContactBounce(Vec2& point, const Vec2& p, float r, const Vec2& toward, const Vec2& q)
{
    return circleContactDistance(point, p, r, q, 0, toward);
}

bool ShotGeometry::segmentContactDistance(float& t, const Vec2& p, float r, const Vec2& dir, const Vec2& a,
                                          const Vec2& b, Vec2* reflected)
{
    // Shifting the segment by r towards p lets the circle be treated as its centre. For a segment
    // (0, 0) to (10, 0), r = 1 and p = (5, 6) moving straight down, the shifted line is y = 1 and
    // t is 5.
    const Vec2 n = normalTowards(a, b, p);
    if (n.dot(dir) > 0) return false;
    const Vec2 a2 = a + n * r, b2 = b + n * r;
    float s = 0, along = 0;
    if (!intersectLines(a2, b2 - a2, p, dir, s, along)) return false;
    // A centre already within r of the line has the shifted line behind it or underfoot, so along
    // is not positive and there is no hit.
    if (along <= 0 || s <= 0 || s >= 1) return false;
    t = along;
    if (reflected) *reflected = reflect(dir, n);
    return true;
}

bool ShotGeometry::segmentContactDistance(Vec2& point, const Vec2& p, float r, const Vec2& toward, const Vec2& a,
                                          const Vec2& b)
{
    const Vec2 n = normalTowards(a, b, p);
    if (n.dot((toward - p).getNormalized()) > 0) return false;
    const Vec2 a2 = a + n * r, b2 = b + n * r;
    // The path is not normalised, so `along` is a fraction of it: 0.5 is halfway to `toward`, and
    // values above 1 are accepted too.
    const Vec2 path = toward - p;
    float s = 0, along = 0;
    if (!intersectLines(a2, b2 - a2, p, path, s, along)) return false;
    if (along <= 0 || s <= 0 || s >= 1) return false;
    point = p + path * along;
    return true;
}

Vec2 ShotGeometry::normalTowards(const Vec2& a, const Vec2& b, const Vec2& c)
{
    const Vec2 u = b - a, w = c - a;
    // Removes the part of w that runs along the line; what remains points from the line to c. A c
    // on the line leaves nothing to normalise.
    const float k = u.dot(w) / u.lengthSquared();
    return (w - u * k).getNormalized();
}

Vec2 ShotGeometry::normalTowards(const Vec2& a, const Vec2& b) { return normalTowards(b - a); }

Vec2 ShotGeometry::normalTowards(const Vec2& v) { return Vec2(v.y, -v.x).getNormalized(); }

float ShotGeometry::distanceToLine(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 u = b - a;
    return std::fabs((p - a).dot(Vec2(u.y, -u.x))) / u.length();
}

float ShotGeometry::distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 u = b - a;
    // The end tests come first because distanceToLine() measures to the endless line. They also
    // catch a zero-length segment, which returns the distance to a before any division.
    if ((p - a).dot(u) <= 0) return (p - a).length();
    if ((p - b).dot(u) >= 0) return (p - b).length();
    return distanceToLine(p, a, b);
}

bool ShotGeometry::passesThroughGap(const Vec2& p, float r, const Vec2& dir, const Vec2& a, const Vec2& b)
{
    const Vec2 n = normalTowards(dir);
    // The ball's two edge lines run parallel to dir, r to either side. Both must hit the gap
    // between its ends and ahead of the start, so a gap behind p or parallel to dir fails.
    const Vec2 starts[2] = {p + n * r, p - n * r};
    for (const Vec2& start : starts) {
        float s = 0, t = 0;
        if (!intersectLines(a, b - a, start, dir, s, t)) return false;
        if (s < 0 || s > 1 || t < 0) return false;
    }
    return true;
}

Vec2 ShotGeometry::rotate(const Vec2& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double x = v.x, y = v.y;
    return Vec2(static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c));
}

bool ShotGeometry::sameSide(const Vec2& p, const Vec2& q, const Vec2& a, const Vec2& b)
{
    const Vec2 u = b - a;
    return u.cross(p - a) * u.cross(q - a) >= 0;
}

bool ShotGeometry::goal(double& low, double& high, const Vec2& cue, float cueRadius, const Vec2& ball,
                        float ballRadius, const Vec2& jawA, const Vec2& jawB)
{
    const Vec2 u = ball - jawA;
    // Turning jaw-to-ball by asin(R / distance) gives the path on which the ball just grazes that
    // jaw; R = 1 at distance 2 turns it by 30 degrees. The ball centre must be at least R from the
    // jaw, or asin has no value. The cross product chooses the turn that passes inside the gap.
    double alpha = std::asin(static_cast<double>(ballRadius) / u.length());
    if ((jawB - jawA).cross(u) < 0) alpha = -alpha;
    Vec2 g1 = rotate(u, alpha);

    const Vec2 w = ball - jawB;
    double beta = std::asin(static_cast<double>(ballRadius) / w.length());
    if ((jawA - jawB).cross(w) < 0) beta = -beta;
    Vec2 g2 = rotate(w, beta);

    // Measures the gap across the grazing path rather than along the jaw line, so a slanted
    // approach sees a narrower opening; it must hold the full ball diameter.
    const Vec2 nrm = normalTowards(jawA, jawA + g1, ball);
    if (2 * ballRadius > nrm.dot(jawB - jawA)) return false;

    // g1 and g2 run from the jaws to the ball. With the cue ball beyond the jaw line they are
    // flipped, so that they point through the gap to its side.
    if (!sameSide(cue, ball, jawA, jawB)) {
        g1 = -g1;
        g2 = -g2;
    }

    const Vec2 d = cue - ball;
    double lo = signedAngle(d, g1);
    double hi = signedAngle(d, g2);
    if (hi < lo) std::swap(lo, hi);
    // Two grazing directions span less than half a turn, so a wider difference means the window
    // crosses the ±pi seam. From -3.0 and 3.0 it becomes 3.0 to 3.283.
    if (hi - lo > static_cast<double>(engine::kPi)) {
        const double oldLow = lo;
        lo = hi;
        hi = oldLow + static_cast<double>(engine::kTwoPi);
    }

    // The cue ball can reach only the half of the ball facing it, up to the tangent: radii adding
    // up to 2 at distance 4 allow 60 degrees either way. The result is the overlap of this range
    // with the jaw window.
    const double gamma = std::acos(static_cast<double>(cueRadius + ballRadius) / d.length());
    if (hi < -gamma || lo > gamma) return false;
    low = std::max(lo, -gamma);
    high = std::min(hi, gamma);
    return true;
}

double ShotGeometry::cutAngle(const Vec2& p, float pRadius, const Vec2& reference, const Vec2& q, float qRadius,
                              const Vec2& target, float)
{
    const Vec2 v = q - p;
    double e = static_cast<double>(pRadius + qRadius) / (q - p).length();
    // Overlapping balls would push the ratio above 1, where asin is undefined; the clamp holds the
    // tangent at 90 degrees.
    if (e > 1) e = 1;
    const double alpha = std::asin(e);
    const Vec2 g1 = rotate(v, alpha);
    const Vec2 g2 = rotate(v, -alpha);
    // Compares the endless lines through p, so a target behind p counts as well; a tie takes g2.
    const Vec2 chosen =
        distanceToLine(target, p, p + g1) < distanceToLine(target, p, p + g2) ? g1 : g2;
    return signedAngle(reference, chosen);
}
