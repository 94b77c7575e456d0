// The level challenge's counters, score, stars and action queue.
#include <algorithm>

#include "engine/Node.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/GameScene.h"
#include "table/AimGuideNode.h"
#include "table/BallSprite.h"

using namespace engine;

namespace {
constexpr float kPocketPointsSeconds = 0.8f;
// Shares of the target, in percent, that light star 1, 2 and 3.
constexpr float kStarShares[3] = {33.3f, 66.6f, 99.9f};
}  // namespace

void ChallengeMode::resetLevelHud()
{
    shotsLeft = kShotsPerLevel;
    ballsLeft = static_cast<int>(remainingBalls.size());
    for (auto& [pocket, item] : pocketItems)
        if (item.sprite) item.sprite->removeFromParent();
    for (Item& item : pendingItems)
        if (item.sprite) item.sprite->removeFromParent();
    pocketItems.clear();
    pendingItems.clear();
    // Nothing the last attempt queued may play into this one.
    if (Node* node = queueNode()) node->unschedule(TextTable::getText(text_key_challenge_queue));
    actionQueue.clear();
    queueClock = nextActionAt = 0;
    // Its hints were planned for the last attempt's table.
    if (player1) player1->suggestions.clear();
    aimHintArmed = false;
    if (aimGuide) aimGuide->clear();
    std::fill(std::begin(starLit), std::end(starLit), false);
    targetScore = kPointsPerBall * ballsLeft + kTargetBonus;
    setStars(0);
}

void ChallengeMode::changeShots(int delta, Node*) { shotsLeft = std::max(0, shotsLeft + delta); }

void ChallengeMode::addPoints(int points, int base, Node*, float, float)
{
    if (!player1 || targetScore <= 0) return;
    int old = base;
    if (base == -1) {
        old = player1->score;
        player1->score = old + points;
    }
    const float g = static_cast<float>(old) / targetScore * 100;
    float h = static_cast<float>(old + points) / targetScore * 100;
    if (h >= 100) {
        if (g == 100) return;
        h = 100;
    } else if (h <= 0) {
        if (g == 0) return;
        h = 0;
    }
    if (g == h) return;
    for (int n = 3; n >= 1; --n) {
        if (h >= kStarShares[n - 1]) {
            player1->stars = n;
            break;
        }
    }
}

void ChallengeMode::setStars(int n)
{
    n = std::clamp(n, 0, 3);
    if (player1) player1->stars = n;
    for (int i = 0; i < 3; ++i) starLit[i] = i < n;
}

void ChallengeMode::onBallPocketed(BallSprite* ball, int)
{
    if (!ball || ball->ballNumber == 0) return;
    auto it = std::find(remainingBalls.begin(), remainingBalls.end(), ball);
    if (it == remainingBalls.end()) return;
    remainingBalls.erase(it);
    ballsLeft = static_cast<int>(remainingBalls.size());
    addPoints(kPointsPerBall, -1, nullptr, kPocketPointsSeconds, -1);
    streak += 1;
    if (player1 && streak > player1->bestStreak) player1->bestStreak = streak;
    runActionQueue();
}

void ChallengeMode::addAction(int, Continuation callback, float delay)
{
    actionQueue.push_back(NodeAction{std::move(callback), delay});
}

void ChallengeMode::runActionQueue()
{
    Node* node = queueNode();
    const std::string key = TextTable::getText(text_key_challenge_queue);
    if (node && !node->isScheduled(key)) node->schedule([this](float dt) { actionQueueTick(dt); }, key);
}

void ChallengeMode::actionQueueTick(float dt)
{
    queueClock += dt;
    if (queueClock < nextActionAt) return;
    if (actionQueue.empty()) {
        queueClock = nextActionAt = 0;
        if (Node* node = queueNode()) node->unschedule(TextTable::getText(text_key_challenge_queue));
        return;
    }
    // Taken off first: a step may queue more, or restart the level and so
    // empty the queue and reset its clock.
    NodeAction step = std::move(actionQueue.front());
    actionQueue.pop_front();
    nextActionAt = queueClock + step.delay;
    if (step.callback) step.callback();
}

Node* ChallengeMode::queueNode() const { return hud ? hud : scene; }
