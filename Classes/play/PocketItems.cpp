/*
 * Draws which items go into the pockets before a shot, builds their pulsing sprites and holds the
 * items in two stores: a map with at most one item per pocket, and a list of items taken but still
 * waiting to act. take() moves an item from the map to the caller, who may pass it to
 * addPending(); takePending() later picks it out of the list by kind.
 */
#include "play/PocketItems.h"

#include <cstdlib>
#include <utility>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/TextTable.h"

namespace {

struct BonusOption {
    PocketItemKind kind;
    size_t suggestion;
};

bool allows(uint32_t flags, PocketItemKind kind) { return (flags & pocketItemBit(kind)) != 0; }

// With streak 3, flags 7, two suggestions and 5 balls left, the list holds all three bonuses; with
// 2 balls left, only the extra shot.
std::vector<BonusOption> bonusOptions(int streak, uint32_t flags, size_t suggestions, int ballsLeft)
{
    std::vector<BonusOption> options;
    if (streak >= PocketItems::kBonusStreak && suggestions >= 1 && allows(flags, PocketItemKind::ExtraShot))
        options.push_back({PocketItemKind::ExtraShot, 0});
    if (streak >= PocketItems::kBigBonusStreak && suggestions >= 2) {
        // Near the end of a level a removed ball would all but win it: no
        // big bonus at all then.
        if (allows(flags, PocketItemKind::RemoveRandomBall) && ballsLeft <= PocketItems::kFewBalls) return options;
        if (allows(flags, PocketItemKind::RemoveRandomBall)) options.push_back({PocketItemKind::RemoveRandomBall, 1});
        // The ball count still matters here when flag 2 is off, since the return above is then not
        // taken.
        if (allows(flags, PocketItemKind::AimHint) && ballsLeft > PocketItems::kFewBalls)
            options.push_back({PocketItemKind::AimHint, 1});
    }
    return options;
}

}  // namespace

std::vector<ItemChoice> PocketItems::chooseItems(int streak, uint32_t flags,
                                                 const std::vector<ShotCandidate>& suggestions, int ballsLeft)
{
    std::vector<ItemChoice> chosen;
    bool taken[kPockets] = {};
    const std::vector<BonusOption> options = bonusOptions(streak, flags, suggestions.size(), ballsLeft);
    if (!options.empty()) {
        const BonusOption& o = options[static_cast<size_t>(std::rand()) % options.size()];
        const ShotCandidate& shot = suggestions[o.suggestion];
        // An option that fails this test is not redrawn: the shot gets no bonus. The suggestion
        // index is in range because bonusOptions checked how many there are.
        if (shot.kind == kShotDirectPot && shot.pocketIndex >= 0 && shot.pocketIndex < kPockets) {
            chosen.push_back({o.kind, shot.pocketIndex});
            taken[shot.pocketIndex] = true;
        }
    }
    // The flag is tested first, so a level without penalties uses up no random number here.
    if (allows(flags, PocketItemKind::TwoShotsLost) && std::rand() / 2147483648.0 < 0.5) {
        std::vector<int> free;
        for (int p = 0; p < kPockets; ++p)
            if (!taken[p]) free.push_back(p);
        // At most one pocket is taken by now, so five or more are free and the modulo never
        // divides by zero.
        chosen.push_back({PocketItemKind::TwoShotsLost, free[static_cast<size_t>(std::rand()) % free.size()]});
    }
    return chosen;
}

bool PocketItems::appliesAtOnce(PocketItemKind kind)
{
    return kind == PocketItemKind::ExtraShot || kind == PocketItemKind::TwoShotsLost;
}

engine::Sprite* PocketItems::createItemSprite(PocketItemKind kind)
{
    using namespace engine;
    int index = 0;
    // Turns the kind's bit into its position: 8 is halved three times, giving 3. The frame names
    // must therefore stand in the text table in bit order.
    for (uint32_t bit = pocketItemBit(kind); bit > 1; bit >>= 1) ++index;
    Sprite* sprite = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_bonus_shot + index));
    if (!sprite) return nullptr;
    const Size s = sprite->getContentSize();
    if (Sprite* mark = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_item_pocket_mark))) {
        mark->setPosition(Vec2(s.width / 2, s.height / 2));
        sprite->addChild(mark, -1);
    }
    if (kind == PocketItemKind::ExtraShot) {
        if (ParticleSystem* sparks = ParticleSystem::create(TextTable::getText(asset_particle_trail))) {
            sparks->setName(TextTable::getText(text_cue_particles_node));
            sparks->setPosition(Vec2(s.width / 2, s.height / 2));
            sprite->addChild(sparks, 1);
        }
    }
    auto* pulse = Sequence::create(EaseSineInOut::create(ScaleTo::create(0.5f, kPulseScale)),
                                   EaseSineInOut::create(ScaleTo::create(0.5f, 1)));
    sprite->runAction(RepeatForever::create(pulse));
    return sprite;
}

bool PocketItems::place(PocketItemKind kind, int pocket, engine::Sprite* sprite)
{
    if (pocket < 0 || pocket >= kPockets || pocketItems.count(pocket)) return false;
    pocketItems[pocket] = PocketItem{kind, sprite, pocket};
    return true;
}

bool PocketItems::take(int pocket, PocketItem& out)
{
    auto it = pocketItems.find(pocket);
    if (it == pocketItems.end()) return false;
    // Moving the item out before the erase hands its sprite reference to the caller; the sprite
    // also stays on its parent until someone removes it.
    out = std::move(it->second);
    pocketItems.erase(it);
    return true;
}

void PocketItems::addPending(PocketItem item) { pendingItems.push_back(std::move(item)); }

std::vector<PocketItem> PocketItems::takePending(uint32_t mask)
{
    std::vector<PocketItem> out, kept;
    for (PocketItem& item : pendingItems) (pocketItemBit(item.kind) & mask ? out : kept).push_back(std::move(item));
    pendingItems = std::move(kept);
    return out;
}

void PocketItems::clearPockets()
{
    // Dropping the reference alone would leave the sprite showing, because its parent holds it
    // too.
    for (auto& [pocket, item] : pocketItems)
        if (item.sprite) item.sprite->removeFromParent();
    pocketItems.clear();
}

void PocketItems::clear()
{
    clearPockets();
    for (PocketItem& item : pendingItems)
        if (item.sprite) item.sprite->removeFromParent();
    pendingItems.clear();
}
