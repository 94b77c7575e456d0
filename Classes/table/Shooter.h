#pragma once
// What the shot controller sees of the player who takes a shot: the balls
// the player may hit first, the balls pocketed, and the end of the turn at
// the strike. The game's players derive from it; the shot record's shooter
// is one (the controller converts it back with static_cast).

#include <vector>

#include "foundation/ShotRecord.h"

class BallSprite;

class Shooter : public ShotPlayer {
public:
    virtual ~Shooter() = default;

    // Called by the shot controller when this player, the local human,
    // strikes.
    virtual void endTurn() = 0;

    std::vector<BallSprite*> targets;  // not owned
    int potCount = 0;
};
