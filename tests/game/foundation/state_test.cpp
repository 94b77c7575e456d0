/*
 * Pins down the basic game state: the integer kept in two encoded words, the globals' starting
 * values, the table dimensions and the seeded random sequence. The globals are shared by the tests
 * in the process and not restored, so the tests of starting values rely on running before those
 * that change them.
 */
#include <gtest/gtest.h>

#include "foundation/EncodedInt.h"
#include "foundation/GameUtils.h"

TEST(EncodedInt, ValuesReadBackAndTopBytesStay)
{
    for (int v : {0, 1, 7, 8, 65535, 524287, 524288, 1000000, 0x7FFFFFFF}) {
        SCOPED_TRACE(v);
        EncodedInt e;
        // Only the low 24 bits of each word belong to the value. Marking the top bytes first shows
        // whether set merges its bits in or overwrites the whole word.
        e.wordA |= 0xAB000000u;
        e.wordB |= 0xCD000000u;
        e.set(v);
        EXPECT_EQ(e.get(), v);
        EXPECT_EQ(e.wordA >> 24, 0xABu);
        EXPECT_EQ(e.wordB >> 24, 0xCDu);
        EXPECT_NE(e.wordA & 0xFFFFFFu, static_cast<uint32_t>(v)) << "not held as the plain value";
    }
}

TEST(EncodedInt, StartsAtZeroAndNeverGoesNegative)
{
    EncodedInt e;
    EXPECT_EQ(e.get(), 0);
    EXPECT_EQ(GameUtils::g_currentLevel.get(), 0);
    e.set(-5);
    EXPECT_EQ(e.get(), 0);
    // Words changed behind our back still read as a non-negative int.
    e.wordA = 0x00FFFFFFu;
    e.wordB = 0;
    EXPECT_GE(e.get(), 0);
}

// Has to run ahead of EveryKeyGivesTheSameTable, whose setTableSpec(2) leaves the key at 2.
TEST(GameState, LoadTimeValues)
{
    EXPECT_EQ(GameUtils::g_tableSpecKey, 0);
    EXPECT_EQ(GameUtils::g_gameType, 0);
    EXPECT_EQ(GameUtils::g_skillLevel, 1);
    EXPECT_EQ(GameUtils::g_selectedCueIndex, 2);
    EXPECT_FALSE(GameUtils::g_appStarted);
    EXPECT_EQ(GameUtils::g_shotRecord.firstBallHit, nullptr);
    EXPECT_TRUE(GameUtils::g_shotRecord.pocketedBalls.empty());
    EXPECT_EQ(GameUtils::g_tableSpec.tableWidth, 992.0f);
}

TEST(GameState, EveryKeyGivesTheSameTable)
{
    for (int key : {0, 1, 2}) {
        TableSpec s = GameUtils::getTableSpec(key);
        EXPECT_EQ(s.ballRadius, 20.076218f);
        EXPECT_EQ(s.tableWidth, 992.0f);
        EXPECT_EQ(s.tableHeight, 492.0f);
        EXPECT_EQ(s.cornerPocketOffset, -10.0f);
        EXPECT_EQ(s.middlePocketOffset, 2.0f);
        EXPECT_EQ(s.cornerMouthWidth, 75.7536f);
        EXPECT_EQ(s.middleMouthWidth, 81.6432f);
    }
    GameUtils::setTableSpec(2);
    EXPECT_EQ(GameUtils::g_tableSpecKey, 2);
    EXPECT_EQ(GameUtils::g_tableSpec.middleMouthWidth, 81.6432f);
}

TEST(GameRandom, SequenceFromASeed)
{
    // Holds only while nothing in the process has drawn or reseeded yet.
    EXPECT_EQ(GameUtils::g_randomSeed, 1);
    EXPECT_EQ(GameUtils::nextRandom(), 41);
    GameUtils::setRandomSeed(12345);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(GameUtils::nextRandom());
    GameUtils::setRandomSeed(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GameUtils::nextRandom(), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
}

TEST(GameRandom, RandomInRange)
{
    struct Case {
        int low, high, expected;  // from seed 1, whose first draw is 41
    };
    // With n = high - low + 1 and r = 41 the result is low + r % n. For 0..9 that is 41 % 10 = 1,
    // and for -3..3 it is -3 + 6 = 3. The reversed range 10..6 has n = -3 and gives 10 + 2 = 12.
    const Case cases[] = {
        {5, 5, 5},
        {0, 9, 1},
        {-3, 3, -3 + 41 % 7},
        {10, 9, 10 + 41},         // n = 0: low + r
        {10, 6, 10 + 41 % 3},     // n negative: low + r mod |n|
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high);
        GameUtils::setRandomSeed(1);
        EXPECT_EQ(GameUtils::randomInRange(c.low, c.high), c.expected);
        EXPECT_NE(GameUtils::g_randomSeed, 1) << "each call advances the state once";
    }
    // Even a range holding one value uses up a draw, so the draw after it matches the second one
    // of a plain sequence.
    GameUtils::setRandomSeed(1);
    GameUtils::randomInRange(5, 5);
    int second = GameUtils::nextRandom();
    GameUtils::setRandomSeed(1);
    GameUtils::nextRandom();
    EXPECT_EQ(GameUtils::nextRandom(), second);
}
