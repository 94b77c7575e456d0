#pragma once
// Table layout and the 2D shot geometry shared by aiming, the physics world,
// the game modes, the computer player and the editor.
//
// Frame: the table area, origin at the lower left corner of the playing
// surface, x right, y up, table pixels. The contact tests work in whatever
// unit they are given. Single precision, except where a double is named.
//
// Pocket order everywhere: 0 bottom-left, 1 bottom-middle, 2 bottom-right,
// 3 top-right, 4 top-middle, 5 top-left (counter-clockwise).
//
// Inputs that make a division vanish (a zero-length segment, coincident
// centres) have no meaningful result; callers never pass them.

#include "engine/Math.h"

struct TableSpec;

// One pocket mouth, running counter-clockwise around the table.
struct PocketMouth {
    engine::Vec2 from;
    engine::Vec2 to;
};

class ShotGeometry {
public:
    static constexpr int kPocketCount = 6;
    static constexpr int kOutlineVertexCount = 24;

    // The six mouth segments, for a table of `size` or of g_tableSpec.
    static void pocketMouths(PocketMouth mouths[6], const engine::Size& size);
    static void pocketMouths(PocketMouth mouths[6]);
    static void pocketMouths(PocketMouth mouths[6], const TableSpec& spec);
    // Pocket centres: anchor + (offset + 32) along the outward direction.
    static void pocketCentres(engine::Vec2 centres[6], const engine::Size& size);
    static void pocketCentres(engine::Vec2 centres[6]);
    // The closed cushion outline, four vertices per pocket in pocket order
    // (mouth start, its point at pocket depth, mouth end at depth, mouth end),
    // counter-clockwise, plus the pocket centres.
    static void pocketShapes(engine::Vec2 outline[24], engine::Vec2 centres[6], const engine::Size& size);
    static void pocketShapes(engine::Vec2 outline[24], engine::Vec2 centres[6]);
    // The same for every size and pocket measure of `spec`.
    static void pocketShapes(engine::Vec2 outline[24], engine::Vec2 centres[6], const TableSpec& spec);

    // The spot test of every ball placement (respotting, ball in hand, the
    // computer player): a ball of radius r (pixels) centred at `spot`
    // (metres) is blocked when it lies within r + 0.1 px of an edge of a
    // table of `size` (pixels), or when it touches another ball: centres at
    // most 2r apart.
    static bool isSpotNearEdge(const engine::Vec2& spotMetres, const engine::Size& size, float r);
    static bool isSpotOnBall(const engine::Vec2& spotMetres, const engine::Vec2& ballMetres, float r);
    static constexpr float kSpotEdgeClearance = 0.1f;

    // A circle of radius r1 at p moving along the unit vector `dir` meets a
    // still circle of radius r2 at q after travelling t. Grazing (h = 0) and
    // circles abreast or behind do not count.
    static bool circleContactDistance(float& t, const engine::Vec2& p, float r1, const engine::Vec2& q, float r2,
                                      const engine::Vec2& dir);
    // The same moving towards the point `toward`; gives the moving centre at contact.
    static bool circleContactDistance(engine::Vec2& point, const engine::Vec2& p, float r1, const engine::Vec2& q,
                                      float r2, const engine::Vec2& toward);

    // A circle meeting the point q; `reflected` (may be null) is the
    // direction after bouncing off it.
    static bool circleContactBounce(float& t, const engine::Vec2& p, float r, const engine::Vec2& dir,
                                    const engine::Vec2& q, engine::Vec2* reflected);
    static bool circleContactBounce(engine::Vec2& point, const engine::Vec2& p, float r, const engine::Vec2& toward,
                                    const engine::Vec2& q);

    // A circle meeting the segment ab from the side it stands on; a path
    // through either end of the shifted segment does not count.
    static bool segmentContactDistance(float& t, const engine::Vec2& p, float r, const engine::Vec2& dir,
                                       const engine::Vec2& a, const engine::Vec2& b, engine::Vec2* reflected);
    static bool segmentContactDistance(engine::Vec2& point, const engine::Vec2& p, float r,
                                       const engine::Vec2& toward, const engine::Vec2& a, const engine::Vec2& b);

    // Unit normal of the line ab pointing towards c.
    static engine::Vec2 normalTowards(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
    // b - a turned a quarter turn clockwise, normalised.
    static engine::Vec2 normalTowards(const engine::Vec2& a, const engine::Vec2& b);
    // v turned a quarter turn clockwise, normalised.
    static engine::Vec2 normalTowards(const engine::Vec2& v);

    static float distanceToLine(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);
    static float distanceToSegment(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);

    // Whether both edge lines of a ball of radius r moving from p along dir
    // cross the gap ab (an edge through an end point still passes).
    static bool passesThroughGap(const engine::Vec2& p, float r, const engine::Vec2& dir, const engine::Vec2& a,
                                 const engine::Vec2& b);

    // v turned counter-clockwise by `angle` radians, computed in double.
    static engine::Vec2 rotate(const engine::Vec2& v, double angle);
    // Whether p and q lie on the same side of the line ab (on it counts as either).
    static bool sameSide(const engine::Vec2& p, const engine::Vec2& q, const engine::Vec2& a, const engine::Vec2& b);

    // The window [low, high] of cut angles, measured from the direction
    // ball -> cue, along which a ball of radius ballRadius at `ball` passes
    // between the jaw points; false (low and high untouched) when there is none.
    static bool goal(double& low, double& high, const engine::Vec2& cue, float cueRadius, const engine::Vec2& ball,
                     float ballRadius, const engine::Vec2& jawA, const engine::Vec2& jawB);
    // Signed angle from `reference` to the grazing direction from p past the
    // ball at q that lies nearer `target`. The last argument is unused.
    static double cutAngle(const engine::Vec2& p, float pRadius, const engine::Vec2& reference, const engine::Vec2& q,
                           float qRadius, const engine::Vec2& target, float spare);
};
