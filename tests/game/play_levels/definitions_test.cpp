// Reading the level definitions file: the line and field rules, numbers read
// like atoi/atof but never non-finite, at most fifteen balls, and when the
// file is read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "catalogue_fixture.h"

using engine::Vec2;

namespace {

// A row pairs one input line with the whole record it must give. A null warning is a check too:
// the line must then log no warning at all.
struct LineCase {
    const char* what;
    const char* line;
    uint32_t flags;
    float cueX, cueY;
    std::vector<Vec2> balls;
    const char* warning;  // part of the logged line, or null for none
};

// The size assertion leaves only this helper when it fails, so the loop never indexes past the
// shorter list and the caller carries on with its next check. Balls are numbered from 1 in the
// messages.
void expectRecord(const LevelRecord& r, const LineCase& c)
{
    EXPECT_EQ(r.flags, c.flags) << c.what;
    EXPECT_FLOAT_EQ(r.cueX, c.cueX) << c.what;
    EXPECT_FLOAT_EQ(r.cueY, c.cueY) << c.what;
    ASSERT_EQ(r.objectBalls.size(), c.balls.size()) << c.what;
    for (size_t k = 0; k < c.balls.size(); ++k) {
        EXPECT_FLOAT_EQ(r.objectBalls[k].x, c.balls[k].x) << c.what << ", ball " << k + 1;
        EXPECT_FLOAT_EQ(r.objectBalls[k].y, c.balls[k].y) << c.what << ", ball " << k + 1;
    }
}

// The x of each ball tells its place in the line, so a dropped or swapped ball shows. For n = 2
// the result is "1,0.25,0.5,0.010000,0.75,0.020000,0.75".
std::string lineWithBalls(int n)
{
    std::string line = "1,0.25,0.5";
    // to_string writes six decimals, so the x read back can differ from 0.01f * (k + 1) in its
    // last bits and has to be compared with a tolerance.
    for (int k = 0; k < n; ++k) line += "," + std::to_string(0.01f * (k + 1)) + ",0.75";
    return line;
}

}  // namespace

// Three fields come first and then x,y pairs, where a ball needs both halves: six fields leave
// three after the cue ball, which is one ball and an unused x. An empty field between commas still
// counts, so "x,abc,,-,." has five fields and gives a ball at (0, 0).
TEST_F(CatalogueTest, EachLineGivesItsRecord)
{
    // A value that is not finite becomes 0 and is counted in the warning, but its ball stays. The
    // test applies to the stored float: 1e300 fits a double yet is rejected, while 1e-300 shrinks
    // to 0 without a warning. Flags are read as a signed int and keep their bits, so -99999999999
    // stops at the lowest int, 0x80000000.
    const LineCase cases[] = {
        {"flags, cue ball and two balls", "3,0.25,0.5,0.7,0.5,0.8,0.25", 3, 0.25f, 0.5f, {{0.7f, 0.5f}, {0.8f, 0.25f}},
         nullptr},
        {"three fields: no object balls", "5,0.25,0.5", 5, 0.25f, 0.5f, {}, nullptr},
        {"four fields: the lone x is ignored", "0,0.25,0.5,0.9", 0, 0.25f, 0.5f, {}, nullptr},
        {"six fields: one ball, the sixth ignored", "8,0.1,0.2,0.3,0.4,0.5", 8, 0.1f, 0.2f, {{0.3f, 0.4f}}, nullptr},
        {"blanks, signs and a carriage return", " +2, 0.5 , -0.25,1e-1,0.5\r", 2, 0.5f, -0.25f, {{0.1f, 0.5f}},
         nullptr},
        {"text after a number is ignored", "7abc,0.5x,0.25%,0.1.2,3", 7, 0.5f, 0.25f, {{0.1f, 3.0f}}, nullptr},
        {"finite values outside 0..1 are kept", "0,1.5,-2,1e30,-7", 0, 1.5f, -2.0f, {{1e30f, -7.0f}}, nullptr},
        {"numbers that do not parse read as 0", "x,abc,,-,.", 0, 0, 0, {{0, 0}}, nullptr},
        {"an empty line is a level of zeros", "", 0, 0, 0, {}, "line 1 has 0 of 3 fields"},
        {"a lone field", "9", 9, 0, 0, {}, "line 1 has 1 of 3 fields"},
        {"two fields", "4,0.5", 4, 0.5f, 0, {}, "line 1 has 2 of 3 fields"},
        {"a final comma adds no field", "4,0.5,", 4, 0.5f, 0, {}, "line 1 has 2 of 3 fields"},
        {"nan", "0,nan,0.5,0.5,NaN", 0, 0, 0.5f, {{0.5f, 0}}, "not finite (2)"},
        {"infinities", "0,inf,-infinity,0.5,0.5", 0, 0, 0, {{0.5f, 0.5f}}, "not finite (2)"},
        {"an exponent beyond double", "0,1e999,0.5,-1e999,0.5", 0, 0, 0.5f, {{0, 0.5f}},
         "not finite (2)"},
        {"a double beyond float", "0,0.5,1e300,0.5,0.5", 0, 0.5f, 0, {{0.5f, 0.5f}}, "not finite (1)"},
        {"a tiny value is just small", "0,1e-300,0.5", 0, 0, 0.5f, {}, nullptr},
        {"flags beyond int saturate", "99999999999,0.5,0.5", 0x7fffffffu, 0.5f, 0.5f, {}, nullptr},
        {"flags below int saturate", "-99999999999,0.5,0.5", 0x80000000u, 0.5f, 0.5f, {}, nullptr},
        {"flags -1 keep their bits", "-1,0.5,0.5", 0xffffffffu, 0.5f, 0.5f, {}, nullptr},
    };
    for (const LineCase& c : cases) {
        // The fixture only ever appends to this list. Without the reset, a warning from an earlier
        // row could satisfy this row's check or fail a row that expects none.
        warnings.clear();
        const std::vector<LevelRecord> levels = LevelCatalog::parseLevels(c.line);
        // Only the empty text yields no line at all.
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(levels.empty()) << c.what;
            // A lone line feed is the shortest text holding one line, so the empty row takes its
            // record from there.
            expectRecord(LevelCatalog::parseLevels("\n")[0], c);
        } else {
            ASSERT_EQ(levels.size(), 1u) << c.what;
            expectRecord(levels[0], c);
        }
        // The expected part may include a count, so "not finite (2)" fails if only one of the two
        // bad values was noticed.
        if (c.warning)
            EXPECT_TRUE(warned(c.warning)) << c.what;
        else
            EXPECT_TRUE(warnings.empty()) << c.what << ": " << (warnings.empty() ? "" : warnings[0]);
    }
}

TEST_F(CatalogueTest, AtMostFifteenBallsAreRead)
{
    // These sizes lie just under the limit, on it, just over it and far over it.
    for (int n : {14, 15, 16, 17, 40}) {
        warnings.clear();
        const std::vector<LevelRecord> levels = LevelCatalog::parseLevels(lineWithBalls(n));
        ASSERT_EQ(levels.size(), 1u);
        const LevelRecord& r = levels[0];
        // With n = 14 all 14 balls are kept, with n = 40 only 15. The limit is a constant here but
        // a plain 15 in the warning check below, so the two have to change together.
        const size_t kept = static_cast<size_t>(std::min(n, LevelCatalog::kMaxObjectBalls));
        ASSERT_EQ(r.objectBalls.size(), kept) << n << " balls in the line";
        // The balls kept are the first ones, in order: ball k stays ball k.
        for (size_t k = 0; k < kept; ++k) EXPECT_FLOAT_EQ(r.objectBalls[k].x, 0.01f * (k + 1));
        // The check works both ways: a line of exactly 15 balls must not log this warning, and 16
        // is the first count that must.
        EXPECT_EQ(warned("only the first 15"), n > 15) << n;
    }
}

TEST_F(CatalogueTest, LinesAreLevelsInOrderWhateverTheyHold)
{
    // A bad line keeps its place, so later levels keep their numbers (and the
    // stars stored for them).
    const std::vector<LevelRecord> levels =
        LevelCatalog::parseLevels("\n1,0.1,0.1\n\nbad\n2,0.2,0.2,nan,0.5\n3,0.3,0.3\n");
    // The six lines are: empty, level 1's data, empty, "bad", the line with nan, and the last one.
    // Level i therefore comes from line i + 1 of the text.
    ASSERT_EQ(levels.size(), 6u) << "a final line feed adds no level, a first one gives an empty level";
    const uint32_t flags[] = {0, 1, 0, 0, 2, 3};
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].flags, flags[i]) << "level " << i;
    EXPECT_FLOAT_EQ(levels[5].cueX, 0.3f);
    // The ball with the nan x is kept as (0, 0.5) instead of being dropped, so balls after such a
    // one would keep their numbers.
    ASSERT_EQ(levels[4].objectBalls.size(), 1u);
    EXPECT_EQ(levels[4].objectBalls[0].x, 0.0f);
    EXPECT_TRUE(warned("line 3 ")) << "lines are counted from 1 in the log";
    EXPECT_TRUE(warned("line 5 "));

    EXPECT_EQ(LevelCatalog::parseLevels("1,0,0\n2,0,0").size(), 2u) << "no final line feed";
    EXPECT_EQ(LevelCatalog::parseLevels("1,0,0\r\n2,0,0\r\n").size(), 2u);
}

// Flags 5 is binary 0101, so two of the four kinds are allowed and the other two are not.
TEST_F(CatalogueTest, ItemFlagsNameTheirKinds)
{
    const LevelRecord r = LevelCatalog::parseLevels("5,0.5,0.5")[0];
    EXPECT_TRUE(r.allows(PocketItemKind::ExtraShot));
    EXPECT_FALSE(r.allows(PocketItemKind::RemoveRandomBall));
    EXPECT_TRUE(r.allows(PocketItemKind::AimHint));
    EXPECT_FALSE(r.allows(PocketItemKind::TwoShotsLost));
    EXPECT_TRUE(r.objectBalls.empty());
}

TEST_F(CatalogueTest, TheFileIsReadAtTheFirstRequest)
{
    writeDefinitions("1,0.25,0.5,0.75,0.5\n2,0.25,0.5,0.75,0.5,0.8,0.8\n4,0.5,0.5\n");
    // Code that needs the true count has to load the list or ask for a level first; until then it
    // sees 0.
    EXPECT_EQ(LevelCatalog::getListedLevelCount(), 0) << "counting does not read the file";
    // This is one less than the largest int and does not depend on the list, which is still empty
    // here.
    EXPECT_EQ(LevelCatalog::getLevelCount(), 2147483646);

    // Asking for one level reads the whole file, so the count goes from 0 to 3 at once.
    const LevelRecord& first = LevelCatalog::getLevel(0);
    EXPECT_EQ(LevelCatalog::getListedLevelCount(), 3);
    EXPECT_EQ(first.flags, 1u);
    EXPECT_EQ(LevelCatalog::getLevel(1).objectBalls.size(), 2u);
    // Addresses are compared, not contents, because callers may hold on to the reference.
    EXPECT_EQ(&LevelCatalog::getLevel(0), &first) << "the same record every time";
    EXPECT_TRUE(LevelCatalog::g_generatedLevels.empty());

    // The file is not read again: a changed file changes nothing.
    writeDefinitions("8,0,0\n");
    // The file now holds a single level with flags 8, so flags 4 for level 2 can only come from
    // the list in memory.
    EXPECT_EQ(LevelCatalog::getLevel(2).flags, 4u);
    EXPECT_EQ(LevelCatalog::getListedLevelCount(), 3);
}

TEST_F(CatalogueTest, LoadingTheListedLevelsGeneratesNothing)
{
    writeDefinitions("1,0.25,0.5\n2,0.25,0.5\n");
    // Every random draw moves this state on, so an unchanged value afterwards shows that nothing
    // was drawn.
    const int seed = GameUtils::g_randomSeed;
    EXPECT_EQ(LevelCatalog::loadListedLevels(), 2);
    EXPECT_EQ(LevelCatalog::getListedLevelCount(), 2);
    EXPECT_TRUE(LevelCatalog::g_generatedLevels.empty());
    EXPECT_EQ(GameUtils::g_randomSeed, seed) << "no draw was made";
    // A repeated call returns the size of the list: not 0 for nothing new, nor 4 from adding the
    // lines twice.
    EXPECT_EQ(LevelCatalog::loadListedLevels(), 2);
}

TEST_F(CatalogueTest, NumbersPastTheListGenerateAndStay)
{
    writeDefinitions("1,0.25,0.5\n2,0.25,0.5\n");
    // Levels 0 and 1 are listed, so 2 is the first number past the end.
    const LevelRecord& generated = LevelCatalog::getLevel(2);
    ASSERT_EQ(LevelCatalog::g_generatedLevels.size(), 1u);
    EXPECT_GE(generated.objectBalls.size(), 13u) << "the first generated level, not a listed one";
    // generateLevel returns a separate record and does not store it, as the final count of stored
    // levels confirms.
    const LevelRecord fresh = LevelCatalog::generateLevel(2);
    EXPECT_EQ(generated.flags, fresh.flags);
    EXPECT_EQ(generated.cueX, fresh.cueX);
    EXPECT_EQ(generated.objectBalls.size(), fresh.objectBalls.size());

    // Later requests are look-ups: the same object, the generator untouched.
    GameUtils::setRandomSeed(99);
    EXPECT_EQ(&LevelCatalog::getLevel(2), &generated);
    // A look-up that generated the level again, or reseeded, would have replaced the 99.
    EXPECT_EQ(GameUtils::g_randomSeed, 99);
    // Records handed out stay valid while others are added.
    for (unsigned n : {3u, 1000u, 0xffffffffu}) LevelCatalog::getLevel(n);
    // The store must keep its records in place as it grows; a container that moves its elements
    // would leave earlier references dangling.
    EXPECT_EQ(&LevelCatalog::getLevel(2), &generated);
    // The four are 2, 3, 1000 and 0xffffffff; asking for 2 again added nothing.
    EXPECT_EQ(LevelCatalog::g_generatedLevels.size(), 4u);
}

TEST_F(CatalogueTest, WithoutTheFileEveryLevelIsGeneratedUntilItAppears)
{
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "empty file" : "no file");
        // Each round needs an empty catalogue, or the second would start with the level 0
        // generated in the first.
        clearCatalogue();
        warnings.clear();
        if (present)
            writeDefinitions("");
        else
            removeDefinitions();
        const LevelRecord& level0 = LevelCatalog::getLevel(0);
        EXPECT_EQ(LevelCatalog::getListedLevelCount(), 0);
        EXPECT_GE(level0.objectBalls.size(), 13u) << "level 0 is generated";
        EXPECT_TRUE(warned("every level is generated"));
    }
    // The list is still empty, so the next request reads the file again.
    writeDefinitions("1,0.25,0.5,0.75,0.5\n");
    // Level 0 was generated in the loop with at least 13 balls and nothing has been cleared since.
    // The single ball shows that a listed record takes precedence over a generated one.
    EXPECT_EQ(LevelCatalog::getLevel(0).objectBalls.size(), 1u);
    EXPECT_EQ(LevelCatalog::getListedLevelCount(), 1);
}
