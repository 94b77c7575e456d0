#pragma once
// What the cue ball would meet first if it travelled straight along an aim
// angle: an object ball, or an edge or corner of the cushion outline. The
// result places the ghost ball (the cue-ball centre at that contact) and the
// two guide lines drawn after it: the cue ball's deflection and, for a ball,
// the object ball's path.
//
// Runs on every aim change (each move of an aiming drag, each step of an aim
// tween): one pass over the balls and the 24 cushion edges, no allocation.
//
// Units: table-area pixels in and out; the casts work in metres (32 px per
// metre, as the physics world) and return pixels. Angles are radians,
// counter-clockwise from the table area's +x axis.

#include <vector>

#include "engine/Math.h"

class BallSprite;
class CueStick;
class Table;

struct AimInfo {
    float aimAngle = 0;                 // the angle predicted for
    BallSprite* targetBall = nullptr;   // first object ball met; null for a cushion or nothing
    bool wrongTarget = false;           // the shooter may not hit targetBall first
    engine::Vec2 ghostPosition;         // cue-ball centre at the first contact
    float distance = 0;                 // travel to it (100 when nothing is met within 10000)
    engine::Vec2 cueDirection;          // cue ball after the contact (zero when nothing is met)
    float cueGuideLength = 0;
    engine::Vec2 objectDirection;       // object ball after the contact (zero for a cushion)
    float objectGuideLength = 0;
};

// The guide-line lengths of the cue in use: both lines after a ball are
// scaled by guideScale; after a cushion the cue ball's line is
// cushionGuideLength long.
struct AimGuideLengths {
    float guideScale = 0;
    float cushionGuideLength = 0;

    // The stick's cue statistics; zero lengths without a stick.
    static AimGuideLengths of(const CueStick* stick);
};

class AimPrediction {
public:
    // Fills every field of `info` for `angle` from the table's cue ball,
    // balls and cushion. `allowedTargets` are the balls the shooter may hit
    // first; null when the shot has no shooter (nothing is then wrong).
    static void computeAim(AimInfo& info, float angle, const Table& table, const AimGuideLengths& lengths,
                           const std::vector<BallSprite*>* allowedTargets);
    // The same with the lengths of the cue ball's stick.
    static void computeAim(AimInfo& info, float angle, const Table& table,
                           const std::vector<BallSprite*>* allowedTargets);

    // Nearest object-ball contact along the aim, in pixels (+inf when none);
    // *ballOut gets that ball or null. Both circles are taken 0.99489489
    // times the ball radius, so a contact counts slightly before touching.
    // Of two balls met at the same distance the earlier in the list wins.
    static float castAimAtBalls(BallSprite** ballOut, float angle, const Table& table);
    // Nearest cushion contact (corners and edges of the outline, in outline
    // order, strictly nearer replacing), in pixels (+inf when none);
    // directionOut gets the direction after bouncing, untouched when nothing is hit.
    static float castAimAtCushions(engine::Vec2& directionOut, float angle, const Table& table);

    // False for null, for no shooter and for an allowed ball; true otherwise.
    static bool isWrongTarget(const BallSprite* ball, const std::vector<BallSprite*>* allowedTargets);

    // Brings an angle strictly inside (-2pi, 2pi) by whole turns: while
    // a >= 2pi subtract 2pi, then while a <= -2pi add 2pi. A non-finite angle
    // gives 0, and a huge one is first reduced with fmod, so it never loops long.
    static float wrapAngle(float angle);

    static constexpr float kNothingMet = 10000.0f;     // a travel this long counts as nothing
    static constexpr float kNothingMetDistance = 100.0f;
    static constexpr double kBallCastScale = 0.99489489;
};
