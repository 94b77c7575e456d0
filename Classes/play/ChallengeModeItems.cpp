// The level challenge's pocket items and shot hints between shots
// (PocketItems.h, ShotHints.h).
#include <cstdlib>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "play/GameScene.h"
#include "play/LevelCatalog.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/Table.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {
constexpr float kToastSeconds = 2;
constexpr int kPenaltyCost = 2;
}  // namespace

// The mask picks which kinds of pending item take effect now; the others are left for a later
// call.
void ChallengeMode::applyItems(unsigned mask)
{
    for (const Item& item : items.takePending(mask)) applyItem(item);
}

void ChallengeMode::applyAllItems() { applyItems(kAllPocketItemBits); }

void ChallengeMode::applyItem(const Item& item)
{
    switch (item.kind) {
    case PocketItemKind::ExtraShot:
        // The sparks are optional: with no sprite, no child of that name or a child of another
        // type, the shot is still granted.
        if (item.sprite)
            if (auto* sparks = dynamic_cast<ParticleSystem*>(
                    item.sprite->getChildByName(TextTable::getText(text_cue_particles_node))))
                sparks->resetSystem();
        changeShots(+1, item.sprite.get());
        break;
    case PocketItemKind::TwoShotsLost:
        // changeShots stops at zero, so with one shot left this costs only that one.
        changeShots(-kPenaltyCost, item.sprite.get());
        NoticeManager::showToast(TextTable::getText(text_toast_penalty_item), Color3B::RED, kToastSeconds, true);
        break;
    case PocketItemKind::RemoveRandomBall: removeRandomBall(item.sprite.get()); break;
    case PocketItemKind::AimHint: grantAimHint(item.sprite.get()); break;
    }
}

void ChallengeMode::addItems()
{
    // Pockets are emptied first, so items left from an earlier shot do not pile up. The choice
    // then reads streak, suggestions and ballsLeft, which must be up to date by now.
    items.clearPockets();
    const uint32_t flags = LevelCatalog::getLevel(static_cast<unsigned>(level)).flags;
    const std::vector<ShotCandidate> none;
    const auto& suggestions = player1 ? player1->suggestions : none;
    for (const ItemChoice& choice : PocketItems::chooseItems(streak, flags, suggestions, ballsLeft))
        items.place(choice.kind, choice.pocket, createItemSprite(choice.kind, choice.pocket));
}

Sprite* ChallengeMode::createItemSprite(PocketItemKind kind, int pocket)
{
    Sprite* sprite = PocketItems::createItemSprite(kind);
    // Without a HUD panel the sprite gets no parent and no position, but addItems still places the
    // item, so items work without a HUD.
    if (!sprite || !hud || !hud->getPanel()) return sprite;
    sprite->setPosition(hud->pocketPoint(pocket));
    hud->getPanel()->addChild(sprite, 10);
    return sprite;
}

void ChallengeMode::removeRandomBall(Node* sprite)
{
    // Also keeps the remainder below from dividing by zero.
    if (remainingBalls.empty()) return;
    const size_t i = static_cast<size_t>(std::rand()) % remainingBalls.size();
    BallSprite* ball = remainingBalls[i];
    // The ball is noted here as it leaves remainingBalls. It earns no points, and since it is off
    // that list a later onBallPocketed for it is ignored.
    removedByItems.push_back(ball);
    remainingBalls.erase(remainingBalls.begin() + static_cast<long>(i));
    ballsLeft = static_cast<int>(remainingBalls.size());
    if (!hud) return;
    hud->removeBall(sprite, ball, scene ? scene->ballTray : nullptr);
    hud->showBalls(ballsLeft);
}

void ChallengeMode::grantAimHint(Node* sprite)
{
    // Armed before the item flies, so the hint already counts as armed during the flight, while
    // its lines are drawn only on arrival. Without a HUD both happen at once.
    hints.arm();
    // The flight ends at the cue ball in world coordinates, or at the origin when there is no cue
    // ball.
    const Vec2 cue = scene && scene->table && scene->table->cueBall
                         ? scene->table->cueBall->getParent()->convertToWorldSpace(scene->table->cueBall->getPosition())
                         : Vec2();
    if (hud)
        hud->flyItem(sprite, cue, [this] { showAimHint(); });
    else
        showAimHint();
}

void ChallengeMode::showAimHint()
{
    // Draws from the suggestions as they stand and plans nothing itself; computeShotSuggestions
    // has to have filled them.
    if (scene && scene->table && player1) hints.showAimHint(*scene->table, player1->suggestions);
}

void ChallengeMode::computeShotSuggestions()
{
    if (player1) ShotHints::computeShotSuggestions(scene, *player1, remainingBalls);
}
