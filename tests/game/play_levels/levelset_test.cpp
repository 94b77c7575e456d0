// The shipped level set: every listed level read from Resources/ is a
// playable layout, and the set starts easy, grows harder and brings in the
// pocket items one kind at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "catalogue_fixture.h"
#include "layout_checks.h"

TEST_F(CatalogueTest, EveryShippedLevelIsPlayable)
{
    const int count = LevelCatalog::loadListedLevels();
    EXPECT_EQ(count, LevelCatalog::getListedLevelCount());
    ASSERT_GE(count, 30);
    EXPECT_TRUE(warnings.empty()) << "the shipped file reads without a complaint: " << warnings.front();
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const LevelRecord& level = LevelCatalog::getLevel(static_cast<unsigned>(n));
        EXPECT_GE(level.objectBalls.size(), 1u);
        EXPECT_LE(level.objectBalls.size(), 15u);
        EXPECT_EQ(level.flags & ~kAllPocketItemBits, 0u);
        for (const std::string& problem : layoutProblems(level, MouthRule::ClearOfMouths)) ADD_FAILURE() << problem;
    }
    EXPECT_TRUE(LevelCatalog::g_generatedLevels.empty());
}

TEST_F(CatalogueTest, ShippedLevelsGrowHarderAndIntroduceItemsOneByOne)
{
    const int count = LevelCatalog::loadListedLevels();
    ASSERT_GE(count, 30);
    const auto balls = [](int n) { return LevelCatalog::getLevel(static_cast<unsigned>(n)).objectBalls.size(); };

    EXPECT_LE(balls(0), 2u) << "the first level is one easy pot";
    for (int n = 0; n < 5; ++n) EXPECT_EQ(LevelCatalog::getLevel(n).flags, 0u) << "no items before level 6";
    for (int n = count - 5; n < count; ++n) EXPECT_GE(balls(n), 12u) << "the last levels are crowded";

    // Ball counts climb across the set: each third holds more than the one before.
    const auto third = [&](int i) {
        size_t sum = 0;
        for (int n = i * count / 3; n < (i + 1) * count / 3; ++n) sum += balls(n);
        return sum / static_cast<size_t>(count / 3);
    };
    EXPECT_LT(third(0), third(1));
    EXPECT_LT(third(1), third(2));

    // Each item kind first appears on a level of its own, and every kind is used.
    std::map<uint32_t, int> firstLevel;
    for (int n = 0; n < count; ++n)
        for (uint32_t bit : {1u, 2u, 4u, 8u})
            if (LevelCatalog::getLevel(n).flags & bit) firstLevel.emplace(bit, n);
    ASSERT_EQ(firstLevel.size(), 4u) << "every item kind appears";
    std::vector<int> starts;
    for (const auto& [bit, n] : firstLevel) starts.push_back(n);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(std::adjacent_find(starts.begin(), starts.end()), starts.end()) << "one new kind at a time";
}
