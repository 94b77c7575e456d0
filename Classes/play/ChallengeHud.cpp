/*
 * Turns changes of shots, balls and score into queued animations on a panel loaded from a layout.
 * The constructor looks up the panel's children once, and a child that is not found stays null and
 * is skipped when its step runs. addPoints stores score and stars in the player immediately, while
 * the bar and the star marks catch up later through steps in the shared ActionQueue. Steps carry
 * raw pointers, so the nodes they animate are also passed in the step's keep list. Flights take
 * their target in world coordinates and convert it to the space of the moving node's parent.
 */
#include "play/ChallengeHud.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/Player.h"
#include "table/BallSprite.h"
#include "table/BallTrayNode.h"
#include "table/ShotGeometry.h"
#include "table/Table.h"

using namespace engine;

namespace {

Node* child(Node* root, TextId name) { return root ? ui::Widget::seekByName(root, TextTable::getText(name)) : nullptr; }

std::string counterText(int value) { return StringUtils::format(TextTable::getText(text_int_format), value); }

}  // namespace

// Works in percent of the target, limited to 0 and 100. For example, 100 points on top of 200 with
// a target of 700 move the bar from about 28.6 to 42.9, which passes 33.3 and gives one star.
ChallengeHud::BarMove ChallengeHud::barMove(int old, int points, int target)
{
    BarMove move;
    // A target of 0 would divide by zero below, so the bar stays where it is.
    if (target <= 0) return move;
    const float g = old * 100.0f / target;
    float h = (old + points) * 100.0f / target;
    if (h >= 100) {
        if (g == 100) return move;
        h = 100;
        move.stars = 3;
    } else if (h <= 0) {
        if (g == 0) return move;
        h = 0;
    }
    if (g == h) return move;
    move.changes = true;
    move.from = g;
    move.to = h;
    // Tested from the highest share down, so the first match is the right count. Below the first
    // share stars stays -1, and the caller leaves the player's stars alone.
    if (move.stars < 0) {
        if (h >= kStarPercent[2]) move.stars = 3;
        else if (h >= kStarPercent[1]) move.stars = 2;
        else if (h >= kStarPercent[0]) move.stars = 1;
    }
    return move;
}

ChallengeHud::ChallengeHud(Player* owner, ActionQueue& queue) : player(owner), actionQueue(queue)
{
    panel = LayoutLoader::load(TextTable::getText(layout_challenge_hud));
    if (!panel) {
        log("challenge HUD: layout %s did not load", TextTable::getText(layout_challenge_hud));
        return;
    }
    shotsCounter = child(panel, text_hud_shots_counter);
    ballsCounter = child(panel, text_hud_balls_counter);
    shotsIcon = child(panel, text_hud_shots_icon);
    // The cast gives null when the child is missing or is not a loading bar.
    scoreBar = dynamic_cast<ui::LoadingBar*>(child(panel, text_progress_bar_name));
    // Relies on the three star mark text ids being consecutive.
    for (int i = 0; i < 3; ++i) starMarks[i] = child(panel, text_hud_star_mark_first + i);
}

ChallengeHud::~ChallengeHud()
{
    // The bar's move calls back into this object.
    if (scoreBar) scoreBar->stopAllActions();
}

void ChallengeHud::setPocketPoints(const Table& table)
{
    if (!table.tableArea) return;
    Vec2 centres[6];
    ShotGeometry::pocketCentres(centres, table.tableArea->getContentSize());
    // Kept in world coordinates as they are at this call; if the table moves afterwards, the
    // points have to be set again.
    for (int i = 0; i < 6; ++i) pocketPoints[i] = table.tableArea->convertToWorldSpace(centres[i]);
}

Vec2 ChallengeHud::pocketPoint(int pocket) const
{
    // An index out of range takes the nearest end: 7 reads pocket 5, -1 reads pocket 0.
    const Vec2 world = pocketPoints[std::clamp(pocket, 0, 5)];
    return panel ? panel->convertToNodeSpace(world) : world;
}

void ChallengeHud::resetLevelHud(int shots, int balls, int target)
{
    // A pop or bar move already started would write the old attempt's number.
    for (Node* n : {shotsCounter, ballsCounter}) {
        if (!n) continue;
        n->stopAllActions();
        // A pop stopped halfway can leave the label flattened.
        n->setScale(1);
    }
    if (scoreBar) scoreBar->stopAllActions();
    targetScore = target;
    starLit = {};
    if (shotsCounter) GameUtils::setLabelText(shotsCounter, counterText(shots));
    if (ballsCounter) GameUtils::setLabelText(ballsCounter, counterText(balls));
    if (scoreBar) scoreBar->setPercent(0);
    setStars(0);
}

void ChallengeHud::showShots(int value, Node* sprite, float pop)
{
    if (sprite) {
        // The step's delay equals the flight time, so the counter pops as the sprite lands.
        actionQueue.addAction([this, sprite] { fly(sprite, shotsCounterPoint(), kFlightToCounter, true); },
                              kFlightToCounter, {sprite});
    }
    actionQueue.addAction([this, value, pop] { popCounter(shotsCounter, value, pop); }, 0);
}

Node* ChallengeHud::addBonusSprite()
{
    if (!panel) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_bonus_shot));
    if (!sprite) return nullptr;
    sprite->setPosition(shotsIcon ? shotsIcon->getPosition() : Vec2());
    // The panel holds the sprite from here on, and it is visible at once, before the step that
    // flies it has run.
    panel->addChild(sprite, 5);
    return sprite;
}

void ChallengeHud::showBalls(int value)
{
    actionQueue.addAction([this, value] { popCounter(ballsCounter, value, kCounterPop); }, 0);
}

void ChallengeHud::addPoints(int points, int base, Node* sprite, float duration, float wait)
{
    int old = base;
    if (base == -1) {
        old = player ? player->getScore() : 0;
        // Stored now rather than in the step, so a second call in the same shot counts from the
        // new score.
        if (player) player->setScore(old + points);
    }
    const BarMove move = barMove(old, points, targetScore);
    if (!move.changes) return;
    if (move.stars >= 0 && player) player->setStars(move.stars);
    if (wait < 0) wait = duration;
    if (sprite) {
        // The bar starts while the sprite is still in the air: with a duration of 0.8 the next
        // step comes after about 0.41 s, and the default wait then adds about 0.39 s, 0.8 s in
        // total.
        actionQueue.addAction([this, sprite, duration] { fly(sprite, scoreBarPoint(), duration, true); },
                              duration * 0.51f, {sprite});
    }
    actionQueue.addAction(
        [this, move, duration] {
            if (!scoreBar) return;
            // With a short wait the previous move may still be running, and two moves would both
            // write the percentage.
            scoreBar->stopAllActions();
            float last = move.from;
            // `last` lives in the mutable callback from one frame to the next, so a mark lights on
            // the frame that crosses its share: going from 33.0 to 33.5 lights the first. A
            // falling bar lights nothing and darkens nothing.
            scoreBar->runAction(ActionFloat::create(duration, move.from, move.to, [this, last](float x) mutable {
                setBar(x);
                for (int i = 0; i < 3; ++i)
                    if (last < kBarStarPercent[i] && x >= kBarStarPercent[i] && !starLit[i]) lightMark(i, true);
                last = x;
            }));
        },
        wait * 0.49f);
}

void ChallengeHud::setStars(int n)
{
    n = std::clamp(n, 0, 3);
    if (player) player->setStars(n);
    for (int i = 0; i < 3; ++i) {
        // A mark that is already lit is left alone, or its spring animation would play again.
        if (i < n && starLit[i]) continue;
        lightMark(i, i < n);
    }
}

void ChallengeHud::setBar(float percent)
{
    if (scoreBar) scoreBar->setPercent(percent);
}

void ChallengeHud::lightMark(int i, bool lit)
{
    // Recorded before the picture is looked up, so the state holds even when the layout has no
    // such mark.
    starLit[i] = lit;
    Node* mark = starMarks[i];
    if (!mark) return;
    Node* on = mark->getChildByName("on");
    if (!on) return;
    on->stopAllActions();
    on->setVisible(lit);
    on->setScale(1);
    if (lit) {
        // Starts oversized and springs back to normal size.
        on->setScale(1.8f);
        on->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1), 0.4f));
    }
}

void ChallengeHud::popCounter(Node* label, int value, float d)
{
    if (!label) return;
    label->stopAllActions();
    label->setScale(1);
    const std::string text = counterText(value);
    // The label is squashed to a tenth of its height, changes its text while flat, then springs
    // back. With d = 0.4 that is 0.08 s down and 0.32 s up.
    label->runAction(Sequence::create(ScaleTo::create(0.2f * d, 1, 0.1f),
                                      CallFunc::create([label, text] { GameUtils::setLabelText(label, text); }),
                                      EaseElasticOut::create(ScaleTo::create(0.8f * d, 1, 1), 0.6f)));
}

void ChallengeHud::fly(Node* node, const Vec2& worldTarget, float duration, bool removeAtEnd)
{
    // Without a parent there is no space to convert the target into, so the node stays put and is
    // not removed.
    if (!node || !node->getParent()) return;
    Node* parent = node->getParent();
    const Vec2 from = node->getPosition(), to = parent->convertToNodeSpace(worldTarget);
    // An arc that rises above both ends, so a flight reads as thrown, not slid.
    const float lift = std::max(80.0f, from.distance(to) * 0.35f);
    // Both control points are raised by the same lift. A flight of 400 units rises them by 140;
    // below about 229 units the minimum of 80 applies.
    BezierConfig arc{from + Vec2(0, lift), to + Vec2(0, lift), to};
    // A pulse still running on the node would fight the shrinking scale of the flight.
    node->stopAllActions();
    auto* path = Spawn::create(BezierTo::create(duration, arc), ScaleTo::create(duration, 0.6f));
    if (removeAtEnd)
        node->runAction(Sequence::create(path, RemoveSelf::create()));
    else
        node->runAction(path);
}

void ChallengeHud::takeUp(Node* item)
{
    if (!item) return;
    actionQueue.addAction(
        [item] {
            item->stopAllActions();
            // The swell takes 0.3 s of the 0.4 s step, so the item rests briefly at full size
            // before the next step.
            item->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.6f)));
        },
        kTakeUpWait, {item});
}

void ChallengeHud::flyItem(Node* item, const Vec2& worldTarget, std::function<void()> arrived)
{
    actionQueue.addAction(
        [this, item, worldTarget, arrived = std::move(arrived)] {
            if (item) fly(item, worldTarget, kTakeUpWait, true);
            // Called in the same step that launches the flight, also when there is no item. Steps
            // it queues go to the back of the queue and so wait at least kTakeUpWait.
            if (arrived) arrived();
        },
        kTakeUpWait, {item});
}

void ChallengeHud::removeBall(Node* item, BallSprite* ball, BallTrayNode* tray)
{
    if (!ball) return;
    actionQueue.addAction(
        [this, item, ball] {
            // The ball's position is read when the step runs, not when it is queued.
            if (item) fly(item, worldOf(ball), kItemToBall, true);
        },
        kItemToBall, {item, ball});
    actionQueue.addAction(
        [ball, tray] {
            ball->takeOffTable();
            ball->hideOverlays();
            Node* parent = ball->getParent();
            // With no tray on the screen there is nowhere to fly to, so the ball goes into the
            // tray without a flight.
            if (!tray || !tray->getParent() || !parent) {
                ball->sendToTray();
                return;
            }
            const Vec2 from = ball->getPosition();
            // The entry point is given in the space of the tray's parent, so it passes through
            // world coordinates to reach the space of the ball's parent.
            const Vec2 to = parent->convertToNodeSpace(tray->getParent()->convertToWorldSpace(tray->getEntryPointInParent()));
            const float lift = std::max(120.0f, from.distance(to) * 0.4f);
            BezierConfig arc{from + Vec2(0, lift), to + Vec2(0, lift), to};
            // The flight takes 0.72 s of the 0.8 s step, which leaves time for sendToTray before
            // the next step starts.
            ball->runAction(Sequence::create(BezierTo::create(kBallToTray * 0.9f, arc),
                                             CallFunc::create([ball] { ball->sendToTray(); })));
        },
        kBallToTray, {ball});
}

Vec2 ChallengeHud::worldOf(const Node* n) const
{
    // A missing node or one without a parent gives the origin.
    return n && n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : Vec2();
}

Vec2 ChallengeHud::shotsCounterPoint() const { return worldOf(shotsCounter); }
Vec2 ChallengeHud::scoreBarPoint() const { return worldOf(scoreBar); }
Vec2 ChallengeHud::shotsIconPoint() const { return worldOf(shotsIcon); }
