#pragma once
// One shot the computer planner proposes: where to send the cue ball, how
// good the shot looks, and with what stroke. A plain record, copied by value;
// players keep lists of them as suggestions for the next shot.
//
// Positions are in table metres (table pixels / 32), in the table area's
// frame. The ball pointers name balls of the table the shot was planned on
// and stay valid for that table's life; on a game screen every one of them
// is a BallSprite.

#include "engine/Math.h"

class BallBody;

// What kind of shot a candidate is.
enum ShotKind : int {
    kShotFallback = 0,     // no better idea: aim somewhere sensible
    kShotDirectPot = 1,    // the cue ball pots the object ball
    kShotChain = 2,        // combination or three-ball chain
    kShotContact = 3,      // a clear line to a legal ball, no pot
    kShotCushionFirst = 4  // off one or two cushions first
};

struct ShotCandidate {
    // Ghost-ball centre of a pot, ball centre (or contact point) of a plain
    // contact, mirror point of a cushion shot.
    engine::Vec2 aimPoint;
    // Cosine of the cut: -1 straight, near 0 thin. Pots stay below -0.08;
    // chains store the product of their links' cosines (also -1 straight);
    // cushion shots -0.4; other shots 0 or -1.
    float cutCosine = 0;
    // Metres the potted ball runs to the pocket mouth (weighted sums for
    // chains); the cue ball's path for plain contacts and cushion contacts;
    // kFallbackDistance for the fallbacks.
    float travelDistance = 0;
    int kind = kShotFallback;
    float power = 0;       // 5..100 once chosen
    engine::Vec2 spin;     // cue-tip offset within the unit disc
    // Cue-ball spot (table pixels) the shot was planned from, when the
    // planner chose or recorded one; zero otherwise.
    engine::Vec2 cuePosition;
    float score = 0;       // the skilled planner's rating
    int pocketIndex = -1;  // ShotGeometry's pocket order; -1 aims at no pocket
    BallBody* objectBall = nullptr;  // the ball to drop (the first ball hit for a contact)
    BallBody* secondBall = nullptr;  // the ball the cue ball hits first

    static constexpr float kFallbackDistance = 34.71875f;
};
