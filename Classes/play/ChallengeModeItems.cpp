// The level challenge's pocket items and shot hints between shots. The
// items' look and placement and the planner's hints build on these steps;
// until a level places items none is ever taken.
#include "engine/Node.h"
#include "foundation/TextTable.h"
#include "play/ChallengeMode.h"
#include "ui/NoticeManager.h"

using namespace engine;

namespace {
constexpr float kToastSeconds = 2;
constexpr int kPenaltyCost = 2;
}  // namespace

void ChallengeMode::applyItems(unsigned mask)
{
    std::vector<Item> kept;
    std::vector<Item> due;
    for (Item& item : pendingItems) (pocketItemBit(item.kind) & mask ? due : kept).push_back(std::move(item));
    pendingItems = std::move(kept);
    for (const Item& item : due) applyItem(item);
}

void ChallengeMode::applyAllItems() { applyItems(kAllPocketItemBits); }

void ChallengeMode::applyItem(const Item& item)
{
    switch (item.kind) {
    case PocketItemKind::ExtraShot: changeShots(+1, item.sprite.get()); break;
    case PocketItemKind::TwoShotsLost:
        changeShots(-kPenaltyCost, item.sprite.get());
        NoticeManager::showToast(TextTable::getText(text_toast_penalty_item), Color3B::RED, kToastSeconds, true);
        break;
    case PocketItemKind::RemoveRandomBall:
    case PocketItemKind::AimHint: break;
    }
}

void ChallengeMode::addItems()
{
    for (auto& [pocket, item] : pocketItems)
        if (item.sprite) item.sprite->removeFromParent();
    pocketItems.clear();
}

void ChallengeMode::computeShotSuggestions() {}
