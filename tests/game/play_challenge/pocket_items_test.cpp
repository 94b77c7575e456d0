// The pocket items' rules: which items are laid for the next shot (by the
// streak, the level's flags, the suggestions and the balls left), the take
// of an item by a ball into its pocket, the pending items applied by kind
// in the order they were taken, and the clearing of what was not taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "SceneTest.h"
#include "engine/Sprite.h"
#include "play/PocketItems.h"

using K = PocketItemKind;

namespace {

// Sets just the kind and the pocket, the fields that the cases below vary; the rest of the
// candidate keeps its defaults.
ShotCandidate pot(int pocket, int kind = kShotDirectPot)
{
    ShotCandidate c;
    c.kind = kind;
    c.pocketIndex = pocket;
    return c;
}

// One bit for each bonus kind: 1 is the extra shot, 2 the removed ball, 4 the aim hint. The
// penalty's bit 8 is left out, which is why a draw with these flags may hold at most one item.
constexpr uint32_t kBonuses = 1 | 2 | 4;

}  // namespace

TEST(PocketItemRules, BonusesFollowStreakFlagsSuggestionsAndBallsLeft)
{
    // The order matters: the extra shot goes to the first suggestion's pocket, 4, and the two
    // bigger bonuses to the second's, 1. Pocket 2 stands third and is expected in none of the
    // cases.
    const std::vector<ShotCandidate> three = {pot(4), pot(1), pot(2)};
    struct Case {
        const char* what;
        int streak;
        uint32_t flags;
        std::vector<ShotCandidate> suggestions;
        int ballsLeft;
        std::set<std::pair<K, int>> possible;  // every (kind, pocket) some draw may lay
    } cases[] = {
        {"flags 0 never lay an item", 6, 0, three, 9, {}},
        {"a streak of 1 earns nothing", 1, kBonuses, three, 9, {}},
        {"a streak of 2 offers only the extra shot", 2, kBonuses, three, 9, {{K::ExtraShot, 4}}},
        {"without its flag no extra shot", 2, 2 | 4, three, 9, {}},
        {"a streak of 3 offers every kind", 3, kBonuses, three, 9,
         {{K::ExtraShot, 4}, {K::RemoveRandomBall, 1}, {K::AimHint, 1}}},
        {"the big bonuses need two suggestions", 3, kBonuses, {pot(4)}, 9, {{K::ExtraShot, 4}}},
        {"two balls left: flag 2 blocks kinds 2 and 4", 3, kBonuses, three, 2, {{K::ExtraShot, 4}}},
        {"two balls left and no flag 2: still no aim hint", 3, 4, three, 2, {}},
        {"three balls left: the aim hint", 3, 4, three, 3, {{K::AimHint, 1}}},
        {"a bonus only marks a direct pot", 3, 1, {pot(4, kShotContact), pot(1)}, 9, {}},
        {"nor a shot at no pocket", 2, 1, {pot(-1)}, 9, {}},
        {"no suggestion, no bonus", 5, kBonuses, {}, 9, {}},
    };
    for (const Case& c : cases) {
        std::set<std::pair<K, int>> seen;
        // The choice is random, so each case is drawn under 60 fixed seeds and the results are
        // gathered in a set. Comparing the sets works both ways: an item outside the expected set
        // fails the case, and so does an expected one that no seed produced.
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::srand(seed);
            const auto items = PocketItems::chooseItems(c.streak, c.flags, c.suggestions, c.ballsLeft);
            ASSERT_LE(items.size(), 1u) << c.what;
            for (const ItemChoice& i : items) seen.insert({i.kind, i.pocket});
        }
        EXPECT_EQ(seen, c.possible) << c.what;
    }
}

TEST(PocketItemRules, PenaltyComesHalfTheTimeInAFreePocket)
{
    // A streak of 2 with flags 1 and 8 must lay the extra shot on every draw, in the first
    // suggestion's pocket, 3. Pocket 5 belongs to the second suggestion and stays open to the
    // penalty.
    const std::vector<ShotCandidate> suggestions = {pot(3), pot(5)};
    int penalties = 0;
    std::set<int> pockets;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        std::srand(seed);
        const auto items = PocketItems::chooseItems(2, 1 | 8, suggestions, 9);
        ASSERT_FALSE(items.empty());
        ASSERT_EQ(items[0].kind, K::ExtraShot);
        ASSERT_EQ(items[0].pocket, 3);
        // The bonus comes first in the list, so a penalty is looked for at index 1.
        if (items.size() == 2) {
            EXPECT_EQ(items[1].kind, K::TwoShotsLost);
            EXPECT_NE(items[1].pocket, 3) << "never in the bonus's pocket";
            pockets.insert(items[1].pocket);
            ++penalties;
        }
    }
    // Half of 600 draws is 300. The limits accept 241 to 359, more than four standard deviations
    // (about 12 each) to either side, so an even chance passes with room to spare while a clearly
    // uneven one fails.
    EXPECT_GT(penalties, 240);
    EXPECT_LT(penalties, 360);
    EXPECT_EQ(pockets, (std::set<int>{0, 1, 2, 4, 5}));
}

class PocketItemsTest : public SceneTest {};

TEST_F(PocketItemsTest, TakeAppliesByKindAndClearsWhatWasNotTaken)
{
    struct Case {
        K kind;
        bool atOnce;
    } kinds[] = {{K::ExtraShot, true}, {K::RemoveRandomBall, false}, {K::AimHint, false}, {K::TwoShotsLost, true}};
    for (const Case& c : kinds) EXPECT_EQ(PocketItems::appliesAtOnce(c.kind), c.atOnce);

    PocketItems items;
    engine::Sprite* a = engine::Sprite::create();
    engine::Sprite* b = engine::Sprite::create();
    scene->addChild(a);
    scene->addChild(b);
    // Pockets run from 0 to 5. A refused place() must leave nothing behind, so b can be turned
    // down three times and still go into pocket 5.
    EXPECT_TRUE(items.place(K::AimHint, 2, a));
    EXPECT_FALSE(items.place(K::TwoShotsLost, 2, b)) << "one item a pocket";
    EXPECT_FALSE(items.place(K::TwoShotsLost, 6, b));
    EXPECT_FALSE(items.place(K::TwoShotsLost, -1, b));
    EXPECT_TRUE(items.place(K::TwoShotsLost, 5, b));

    PocketItem taken;
    EXPECT_FALSE(items.take(0, taken)) << "a ball into an empty pocket takes nothing";
    ASSERT_TRUE(items.take(2, taken));
    EXPECT_EQ(taken.kind, K::AimHint);
    EXPECT_EQ(taken.sprite.get(), a);
    EXPECT_FALSE(items.take(2, taken)) << "the second ball into that pocket finds it gone";
    // The move hands the item over to the pending list, and taken is not read again. From here on
    // the item belongs to no pocket, which is what spares it in clearPockets().
    items.addPending(std::move(taken));

    items.clearPockets();  // the next shot's items replace what was not taken
    EXPECT_TRUE(items.getPocketItems().empty());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(a->getParent(), scene) << "a taken item is not cleared with the pockets";
    ASSERT_EQ(items.getPendingItems().size(), 1u);
    // clear() also empties the pending list, and takes the sprite of the item in it off the scene.
    items.clear();
    EXPECT_TRUE(items.getPendingItems().empty());
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(PocketItemRules, PendingItemsLeaveByKindInTheOrderTaken)
{
    PocketItems items;
    // The loop index is stored as the pocket, so the numbers that come back tell which entry left.
    // Mask 1 | 8 picks the extra shot at 1 and the lost shots at 3, mask 2 the removed ball at 2,
    // and the two aim hints at 0 and 4 remain.
    const K order[] = {K::AimHint, K::ExtraShot, K::RemoveRandomBall, K::TwoShotsLost, K::AimHint};
    for (int i = 0; i < 5; ++i) items.addPending(PocketItem{order[i], nullptr, i});
    auto pockets = [](const std::vector<PocketItem>& list) {
        std::vector<int> out;
        for (const PocketItem& i : list) out.push_back(i.pocket);
        return out;
    };
    EXPECT_EQ(pockets(items.takePending(1 | 8)), (std::vector<int>{1, 3}));
    EXPECT_EQ(pockets(items.takePending(2)), (std::vector<int>{2}));
    EXPECT_EQ(pockets(items.takePending(2)), (std::vector<int>{})) << "nothing twice";
    EXPECT_EQ(pockets(items.getPendingItems()), (std::vector<int>{0, 4})) << "the others keep their order";
    EXPECT_EQ(pockets(items.takeAllPending()), (std::vector<int>{0, 4}));
    EXPECT_TRUE(items.getPendingItems().empty());
}
