// The table's touches (aiming reports) and the cue ball's placement by hand.
#include <cfloat>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/CueBallSprite.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"

using namespace engine;

// One flag serves the whole process, not one per table. A touch sets it when it begins, the first
// move beyond the tap limit clears it, and the end of the touch reads it to choose between a tap
// and a drag.
bool g_tableTapPending = false;

namespace {

// Compared with a squared distance, which spares a square root. The limit itself still counts as a
// tap: a move of (12, 16) gives 144 + 256 = 400 and stays a tap, while (12, 17) gives 433 and
// becomes a drag.
constexpr float kTapLimitSquared = 400.0f;  // 20 points
constexpr float kPickReach = 1.6f;          // ball radii
constexpr float kEdgeClearance = 0.2f;      // pixels kept from the cushion by the clamp

float ballRadius() { return GameUtils::g_tableSpec.ballRadius; }

float angleOf(const Vec2& v) { return std::atan2(v.y, v.x); }

}  // namespace

void Table::initTouchListener()
{
    static bool firstListener = true;
    if (firstListener) {
        g_tableTapPending = true;
        firstListener = false;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        // Tested in the table's own space, so the rim around the playing surface accepts touches
        // too. Returning false leaves the touch unclaimed, and the listener then gets no move or
        // end for it.
        if (!Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p)) return false;
        isTouching = true;
        if (onTouchBegan) onTouchBegan();
        g_tableTapPending = true;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // A touch that setEnabled already ended reports nothing more.
        if (!isTouching) return;
        if (g_tableTapPending) {
            // Inside the limit nothing is reported. Once the flag is cleared it stays so for this
            // touch, so a finger that returns to its start still ends as a drag. The first report
            // carries the whole rotation since the touch began, including the part made inside the
            // limit.
            if (touch->getLocation().distanceSquared(touch->getStartLocation()) <= kTapLimitSquared) return;
            g_tableTapPending = false;
        }
        if (dragAims && onAimRotate) onAimRotate(getDragRotation(touch));
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTableTouchEnded(touch); };
    // A cancelled touch ends like a released one, so isTouching cannot stay set and a drag still
    // gets its onAimEnd.
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onTableTouchEnded(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void Table::onTableTouchEnded(Touch* touch)
{
    if (!isTouching) return;
    isTouching = false;
    // A tap tries the ball pick first and falls back to the raw tap point when no ball is close
    // enough. It reports through onAimAt only; onAimEnd belongs to drags.
    if (g_tableTapPending) {
        if (!onAimAt) return;
        float angle = 0;
        if (tapPicksBall && pickBallNearTouch(&angle, touch)) onAimAt(angle);
        else if (tapAims) onAimAt(getAngleToTouch(touch));
        return;
    }
    if (dragAims && onAimEnd) onAimEnd();
}

void Table::setEnabled(bool enabled)
{
    if (touchListener) touchListener->setEnabled(enabled);
    if (isTouching) {
        // Cleared before the hook runs, so the later move and end events of the same touch return
        // early and onAimEnd is not sent twice.
        isTouching = false;
        if (onAimEnd) onAimEnd();
    }
}

Vec2 Table::cueBallPosition() const { return cueBall ? cueBall->getPosition() : Vec2(); }

float Table::getDragRotation(Touch* touch) const
{
    const Vec2 c = cueBallPosition();
    const Vec2 now = tableArea->convertToNodeSpace(touch->getLocation());
    const Vec2 start = tableArea->convertToNodeSpace(touch->getStartLocation());
    // Each angle lies in -pi to pi, so the difference jumps by a full turn when the finger crosses
    // the negative x axis. From 170 to -170 degrees it gives -340 instead of 20, which is the same
    // direction once added to an aim angle.
    return angleOf(now - c) - angleOf(start - c);
}

float Table::getDragStepRotation(Touch* touch) const
{
    const Vec2 c = cueBallPosition();
    const Vec2 now = tableArea->convertToNodeSpace(touch->getLocation());
    return angleOf(now - c) - angleOf(now - touch->getDelta() - c);
}

float Table::getAngleToTouch(Touch* touch) const
{
    const Vec2 c = cueBallPosition();
    return angleOf(tableArea->convertToNodeSpace(touch->getLocation()) - c);
}

float Table::getAngleToBall(const BallSprite* ball) const
{
    const Vec2 c = cueBallPosition();
    return angleOf(ball->getPosition() - c);
}

// Writes angleOut only when it returns true. Balls that are off the table and the cue ball are
// passed over.
bool Table::pickBallNearTouch(float* angleOut, Touch* touch)
{
    const float r = ballRadius();
    const Vec2 p = tableArea->convertToNodeSpace(touch->getLocation());
    float best = FLT_MAX;
    BallSprite* chosen = nullptr;
    for (BallSprite* b : balls) {
        if (b == cueBall || !b->onTable) continue;
        const float d = p.distance(b->getPosition());
        // Equal distances keep the ball added earlier.
        if (d >= best) continue;
        best = d;
        chosen = b;
        if (d <= r) break;  // the first ball under the finger wins
    }
    // With R = 10 and balls at 14 and 12, the second is chosen because 12 is within 16; a nearest
    // ball at 17 gives no pick.
    if (!chosen || best > kPickReach * r) return false;
    *angleOut = getAngleToBall(chosen);
    // The marker is decoration: the pick succeeds even if its frame is missing. It grows and fades
    // for 0.3 s, then removes itself from the table area.
    if (Sprite* mark = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_marker))) {
        mark->setPosition(chosen->getPosition());
        mark->setScale(0);
        tableArea->addChild(mark, 12);
        mark->runAction(
            Sequence::create(Spawn::create(ScaleTo::create(0.3f, 2.0f), FadeOut::create(0.3f)), RemoveSelf::create()));
    }
    return true;
}

Vec2 Table::clampCueBallPlacement(const Vec2& p) const
{
    const float r = ballRadius();
    const Size& s = tableArea->getContentSize();
    Vec2 q = p;
    q.x = std::max(q.x, r + kEdgeClearance);
    q.y = std::max(q.y, r + kEdgeClearance);
    q.y = std::min(q.y, s.height - r - kEdgeClearance);
    // On a break shot the ball's centre may reach a quarter of the width, 248 on a 992 wide area.
    q.x = std::min(q.x, GameUtils::g_shotRecord.breakShot ? 0.25f * s.width : s.width - r - kEdgeClearance);
    return q;
}

bool Table::isSpotBlocked(const Vec2& pm, const BallSprite* ball) const
{
    const float r = ballRadius();
    if (ShotGeometry::isSpotNearEdge(pm, tableArea->getContentSize(), r)) return true;
    for (const BallSprite* b : balls) {
        // The ball being placed must not block itself, and balls that have left the table hold no
        // spot.
        if (b == ball || !b->onTable) continue;
        if (ShotGeometry::isSpotOnBall(pm, b->getPosition() / Physics::kPixelsPerMetre, r)) return true;
    }
    return false;
}

// Each direction starts again from the wanted spot, so the search covers a cross around it and no
// diagonals. A free wanted spot is returned unchanged. With R = 20 the step is 10: if x = 100, 90
// and 80 are blocked and 70 is free, the result is 70.
Vec2 Table::findFreeSpot(const BallSprite* ball, const Vec2& wanted) const
{
    constexpr float k = Physics::kPixelsPerMetre;
    const float r = ballRadius(), step = r / 2;
    const Size& s = tableArea->getContentSize();
    auto blocked = [&](const Vec2& p) { return isSpotBlocked(p / k, ball); };
    // A zero radius would give a zero step, and the loops below would never end.
    if (!(step > 0)) return wanted;

    Vec2 p = wanted;
    while (blocked(p) && p.x >= r) p.x -= step;
    if (!blocked(p)) return p;

    p = wanted;
    while (blocked(p) && p.x <= s.width - r) p.x += step;
    // The loop stops either at a free spot or past the edge, so still being in range proves that
    // the spot is free.
    if (p.x <= s.width - r) return p;

    p = wanted;
    while (blocked(p) && p.y >= r) p.y -= step;
    if (p.y >= r) return p;

    p = wanted;
    while (blocked(p) && p.y <= s.height - r) p.y += step;
    return p;
}

void Table::respotBall(BallSprite* ball, const Vec2& wanted)
{
    if (ball) ball->setBallPosition(findFreeSpot(ball, wanted));
}

// Needs cueBall to be set already, since the hooks are stored on it.
void Table::installCueBallHooks()
{
    cueBall->onGrab = [this] { cueBall->setCueBallMode(CueBallMode::InHand); };
    cueBall->onDrag = [this](Touch* touch) {
        const Vec2 p = clampCueBallPlacement(cueBall->getPosition() + touch->getDelta());
        cueBall->setBallPosition(p);
        // The mode follows from the clamped position just set, so the ball's look matches the spot
        // where it is drawn.
        cueBall->setCueBallMode(isSpotBlocked(p / Physics::kPixelsPerMetre, cueBall) ? CueBallMode::PlacingBlocked
                                                                                       : CueBallMode::Placing);
    };
    cueBall->onDrop = [this] {
        cueBall->setCueBallMode(CueBallMode::InHand);
        // The ball is settled before the two hooks run, because the aim is redrawn from its final
        // position.
        respotBall(cueBall, cueBall->getPosition());
        if (onCueBallMoved) onCueBallMoved();
        if (onCueBallPlaced) onCueBallPlaced();
    };
}
