/*
 * Keeps a player's turn flag and counters, and turns a planned shot into calls on the controls:
 * the cue ball is placed first if it is in hand, then come aim, spin, power and the strike. Also
 * finds the ball nearest to another one.
 */
#include "play/Player.h"

#include "foundation/GameUtils.h"
#include "play/PlayerControls.h"
#include "table/CueBallSprite.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

Player::Player(GameScene* g) : game(g) {}

Player::~Player() = default;

void Player::startTurn() { turnEnded = false; }

void Player::endTurn() { turnEnded = true; }

void Player::clear()
{
    combo = bestStreak = potCount = score = stars = auxValue = 0;
    firstRunFlag = false;
    targets.clear();
}

void Player::playShot(const ShotCandidate& shot)
{
    if (!controls) return;
    if (GameUtils::g_shotRecord.ballInHand) {
        if (Table* table = controls->getTable(); table && table->cueBall) table->cueBall->setBallPosition(shot.cuePosition);
    }
    // The plan gives the aim point in metres and the controls take table pixels; the cue ball's
    // spot above is in pixels already.
    controls->aimAt(shot.aimPoint * Physics::kPixelsPerMetre);
    controls->setSpin(shot.spin);
    controls->setForce(shot.power);
    controls->shoot();
}

BallSprite* Player::findNearestBall(const BallSprite* from, const std::vector<BallSprite*>& balls)
{
    if (!from) return nullptr;
    BallSprite* nearest = nullptr;
    // This is also the search limit: a ball 9999 pixels away or farther is never returned.
    float best = 9999;
    for (BallSprite* b : balls) {
        if (!b || b == from || !b->onTable) continue;
        const float d = b->getPosition().distance(from->getPosition());
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    return nearest;
}

BallSprite* Player::getBallNearestCueBall() const
{
    Table* table = controls ? controls->getTable() : nullptr;
    return table ? findNearestBall(table->cueBall, targets) : nullptr;
}
