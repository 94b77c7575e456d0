// The level challenge's counters, score, stars and action queue, shown by
// its HUD (ChallengeHud.h) one queued step after another.
#include <algorithm>

#include "engine/Node.h"
#include "engine/StringUtils.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/GameScene.h"
#include "table/BallSprite.h"
#include "table/ShotController.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {
constexpr float kPocketPointsSeconds = 0.8f;
constexpr int kDoublePot = 2;
}  // namespace

// remainingBalls must already hold this level's balls, because ballsLeft and, through it, the
// target score are taken from that list here.
void ChallengeMode::resetLevelHud()
{
    shotsLeft = kShotsPerLevel;
    ballsLeft = static_cast<int>(remainingBalls.size());
    // Nothing the last attempt queued may play into this one, nor its items.
    actionQueue.clear();
    items.clear();
    removedByItems.clear();
    // Its hints were planned for the last attempt's table.
    if (player1) {
        // The marked ball is looked up through the suggestions, so its marker is hidden before the
        // list is cleared.
        if (BallSprite* marked = ShotHints::suggestedBall(player1->suggestions)) marked->hideMarker();
        player1->suggestions.clear();
    }
    hints.clearHint();
    hints.disarm();
    targetScore = kPointsPerBall * ballsLeft + kTargetBonus;
    if (hud) hud->resetLevelHud(shotsLeft, ballsLeft, targetScore);
    setStars(0);
}

void ChallengeMode::changeShots(int delta, Node* sprite)
{
    // The count stops at zero: with one shot left, a change of -2 gives 0, not -1.
    shotsLeft = std::max(0, shotsLeft + delta);
    if (hud) hud->showShots(shotsLeft, sprite);
}

// A base of -1 means the player's present score. Without a HUD, any other base only serves to work
// out the bar's move and leaves the score alone: 100 points with base -1 on a score of 300 store
// 400, while the same points with base 300 do not touch the score.
void ChallengeMode::addPoints(int points, int base, Node* sprite, float duration, float wait)
{
    if (hud) {
        hud->addPoints(points, base, sprite, duration, wait);
        return;
    }
    // Without a HUD the score and stars still count.
    if (!player1) return;
    int old = base;
    if (base == -1) {
        old = player1->score;
        player1->score = old + points;
    }
    const ChallengeHud::BarMove move = ChallengeHud::barMove(old, points, targetScore);
    // A negative star count leaves the player's stars as they are.
    if (move.changes && move.stars >= 0) player1->stars = move.stars;
}

void ChallengeMode::setStars(int n)
{
    n = std::clamp(n, 0, 3);
    if (hud)
        hud->setStars(n);
    else if (player1)
        player1->stars = n;
}

// Membership of remainingBalls decides whether a drop counts, so the cue ball, a repeated call for
// the same ball and a ball that an item has already removed bring no points and do not lengthen
// the streak.
void ChallengeMode::onBallPocketed(BallSprite* ball, int pocket)
{
    if (!ball || ball->ballNumber == 0) return;
    auto it = std::find(remainingBalls.begin(), remainingBalls.end(), ball);
    if (it == remainingBalls.end()) return;
    Item taken;
    // An item that does not act at once goes into the pending list, from which applyItems fetches
    // it later.
    if (items.take(pocket, taken)) {
        if (hud) hud->takeUp(taken.sprite);
        if (PocketItems::appliesAtOnce(taken.kind))
            applyItem(taken);
        else
            items.addPending(std::move(taken));
    }
    remainingBalls.erase(it);
    ballsLeft = static_cast<int>(remainingBalls.size());
    if (hud) hud->showBalls(ballsLeft);
    addPoints(kPointsPerBall, -1, nullptr, kPocketPointsSeconds, -1);
    // Raised before showPrompts, which prints the new streak.
    streak += 1;
    if (player1 && streak > player1->bestStreak) player1->bestStreak = streak;
    showPrompts(ball);
    runActionQueue();
}

void ChallengeMode::showPrompts(BallSprite* ball)
{
    if (!scene) return;
    const ShotRecord& r = GameUtils::g_shotRecord;
    auto prompt = [this](const std::string& text) { NoticeManager::showPrompt(scene, Vec2(), text, false, nullptr, nullptr); };
    prompt(StringUtils::format(TextTable::getText(text_format_streak_prompt), streak));
    if (r.cueBallCushionFirst) prompt(TextTable::getText(text_prompt_cushion_first));
    if (r.firstBallHit && r.firstBallHit != ball) prompt(TextTable::getText(text_prompt_not_first_ball));
    // Three or more balls get this prompt too, and it can follow the others for the same ball.
    if (r.pocketedObjectBalls.size() >= kDoublePot) prompt(TextTable::getText(text_prompt_two_balls));
}

void ChallengeMode::addAction(int, Continuation callback, float delay)
{
    actionQueue.addAction(std::move(callback), delay);
}

void ChallengeMode::runActionQueue() { actionQueue.runActionQueue(); }

void ChallengeMode::actionQueueTick(float dt) { actionQueue.actionQueueTick(dt); }

// Null when there is neither a HUD panel nor a scene.
Node* ChallengeMode::queueNode() const
{
    if (hud && hud->getPanel()) return hud->getPanel();
    return scene;
}
