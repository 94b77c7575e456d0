// The exported line is a level line: the catalogue reads it back as the record.
#include <gtest/gtest.h>

#include "editor/LevelExport.h"
#include "play/LevelCatalog.h"

using engine::Vec2;

namespace {

// Writes a record, reads the line back and compares every field. The ASSERT checks leave only this
// helper, but they come before the accesses they guard, such as read[0] and the ball indices.
void expectReadsBack(const LevelRecord& written)
{
    const std::string line = LevelExport::lineFor(written);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    const std::vector<LevelRecord> read = LevelCatalog::parseLevels(line);
    ASSERT_EQ(read.size(), 1u) << line;
    EXPECT_EQ(read[0].flags, written.flags) << line;
    // Coordinates are written with six decimals, so rounding can move a value by half of the last
    // place, 5e-7.
    EXPECT_NEAR(read[0].cueX, written.cueX, 5e-7f);
    EXPECT_NEAR(read[0].cueY, written.cueY, 5e-7f);
    ASSERT_EQ(read[0].objectBalls.size(), written.objectBalls.size()) << line;
    for (size_t k = 0; k < written.objectBalls.size(); ++k) {
        EXPECT_NEAR(read[0].objectBalls[k].x, written.objectBalls[k].x, 5e-7f) << k;
        EXPECT_NEAR(read[0].objectBalls[k].y, written.objectBalls[k].y, 5e-7f) << k;
    }
}

TEST(LevelExport, EveryFlagSetAndFifteenBallsReadBack)
{
    LevelRecord r;
    // 15 sets all four low bits, so every flag name is written and the reader has to get past all
    // of them to the coordinates.
    r.flags = 15;
    r.cueX = 0.25f;
    r.cueY = 0.5f;
    for (int k = 0; k < 15; ++k) r.objectBalls.emplace_back(0.05f + 0.0613f * k, 0.9f - 0.05f * k);
    expectReadsBack(r);
}

TEST(LevelExport, NoFlagsAndNoBallsReadBack)
{
    LevelRecord r;
    r.cueX = 0.433468f;
    r.cueY = 0.609756f;
    expectReadsBack(r);
    // With no flag set, the number 0 stands alone before the first comma.
    EXPECT_EQ(LevelExport::lineFor(r), "0,0.433468,0.609756\n");
}

TEST(LevelExport, TheSetFlagsAreNamedAfterTheirNumber)
{
    LevelRecord r;
    r.flags = 5;
    r.cueX = 0.5f;
    r.cueY = 0.5f;
    r.objectBalls = {Vec2(0.7f, 0.5f)};
    // 5 is 4 + 1, so two names follow the number, separated by spaces. The reader must still take
    // 5 from that first field.
    EXPECT_EQ(LevelExport::lineFor(r), "5 extra-shot aim-hint,0.500000,0.500000,0.700000,0.500000\n");
    expectReadsBack(r);
}

}  // namespace
