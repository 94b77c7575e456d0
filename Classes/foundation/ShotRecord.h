#pragma once
// What the shot in play did (GameUtils::g_shotRecord).
//
// The record points at balls of the table and at players of the game mode,
// which sit above this layer. It holds them through the two bases below,
// from which BallBody (and so BallSprite) and Player derive: writers assign their own pointers
// as they are, and a reader that needs the whole object converts back with
// static_cast to the class it knows. The record never owns what it points at.

#include <cstdint>
#include <vector>

// Base of BallBody, as the shot record sees a ball.
class ShotBall {
protected:
    ShotBall() = default;
    ~ShotBall() = default;
};

// Base of Player, as the shot record sees the shooter.
class ShotPlayer {
protected:
    ShotPlayer() = default;
    ~ShotPlayer() = default;
};

// Points at balls of the table and players of the game mode without owning
// them; the game mode clears it at every turn.
struct ShotRecord {
    bool localHumanShooting = false;
    bool breakShot = false;
    bool ballInHand = false;
    bool flagTrueAtReset = false;
    bool flagFalseAtReset = false;
    bool anyPocketed = false;
    bool cushionPraiseFlag = false;
    bool cueBallPocketed = false;
    bool ball8Pocketed = false;
    bool ball9Pocketed = false;
    bool cushionHit = false;
    bool cueBallCushionFirst = false;
    int32_t cushionContacts = 0;
    ShotBall* firstBallHit = nullptr;
    std::vector<ShotBall*> pocketedBalls;
    std::vector<ShotBall*> pocketedObjectBalls;
    ShotPlayer* shooter = nullptr;
};
