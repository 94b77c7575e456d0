// The one-time load against a fixture asset set (data/): odd members, a
// missing and an oversized shader source, short and CR-LF tuning lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/SkillTables.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

std::vector<std::string>& loadLog()
{
    static std::vector<std::string> lines;
    return lines;
}

// Points the search paths at the fixture and loads once, catching the log.
class FixtureAssets : public ::testing::Environment {
public:
    void SetUp() override
    {
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_TEST_DATA});
        FileUtils::getInstance()->setResourceRoot(BILLIARDS_TEST_DATA);  // nothing falls back to the game's assets
        LogSink previous = setLogSink([](LogLevel, const std::string& l) { loadLog().push_back(l); });
        TextTable::getText(text_first);
        setLogSink(previous);
    }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new FixtureAssets);

bool logged(const std::string& part)
{
    for (const auto& l : loadLog())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(TextLoad, MembersInAnyOrderWithOnlyStringsKept)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {3, "three"},
        {7, "seven"},
        {5, ""},          // the marker alone
        {10, ""},         // numeric value: skipped
        {11, ""},         // array value: skipped
        {12, "twelve"},   // name read like atoi
        {9, "short"},     // a repeated number: the later text, without the earlier tail
        {13, "caf\xc3\xa9"},
        {892, "last"},
        {100, ""},        // never stored
    };
    for (const auto& c : cases) EXPECT_STREQ(TextTable::getText(TextId{c.number}), c.text) << "text " << c.number;
}

TEST(TextLoad, SlotLimits)
{
    std::string expected199;
    for (int i = 0; i < 174; ++i) expected199 += static_cast<char>('a' + i % 26);
    EXPECT_EQ(TextTable::getText(text_frame_avatar_loading), expected199);
    // 250 bytes stored: cut to 199 with a terminator, so text 9 is untouched.
    EXPECT_EQ(std::string(TextTable::getText(text_frame_avatar_fallback)), std::string(174, 'x'));
    EXPECT_TRUE(logged("text 8 is 250 bytes"));
}

TEST(TextLoad, NumbersOutsideTheTableAreSkipped)
{
    EXPECT_TRUE(logged("'-1'"));
    EXPECT_TRUE(logged("'900'"));
    for (int n = 0; n < kTextCount; ++n) {
        EXPECT_EQ(std::strstr(g_textSlots[n], "minus one"), nullptr);
        EXPECT_EQ(std::strstr(g_textSlots[n], "nine hundred"), nullptr);
    }
    EXPECT_STREQ(TextTable::getText(TextId{-1}), "");
    EXPECT_STREQ(TextTable::getText(TextId{893}), "");
}

TEST(TextLoad, PointersAreStable)
{
    const char* first = TextTable::getText(TextId{3});
    EXPECT_EQ(TextTable::getText(TextId{3}), first);
    const char* missing = TextTable::getText(TextId{400});
    EXPECT_EQ(TextTable::getText(TextId{400}), missing);
    EXPECT_NE(g_textCache[3], g_textMarker);
    EXPECT_EQ(g_textCache[401], g_textMarker);  // not asked for yet
}

TEST(TextLoad, AppendsResToTheSearchPaths)
{
    auto paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths.back(), "res/");
}

TEST(TextLoad, ShaderSources)
{
    EXPECT_STREQ(TextTable::getShaderSource(text_ball_program), "void main() {}\n");
    // Missing: empty, logged by file name so the missing asset is easy to find.
    EXPECT_STREQ(TextTable::getShaderSource(text_sprite_effect_program), "");
    EXPECT_TRUE(logged("shaders/sprite_effect.frag is missing"));
    // 504 bytes into a 400-byte buffer: cut to 399 and logged.
    EXPECT_EQ(std::strlen(TextTable::getShaderSource(text_scalar_effect_program)), 399u);
    EXPECT_TRUE(logged("shaders/scalar_effect.frag is 504 bytes"));
    EXPECT_STREQ(TextTable::getShaderSource(TextId{1}), "");
}

TEST(TextLoad, TuningTables)
{
    // CR-LF line ends read like plain ones; the ninth line is ignored.
    for (int row = 0; row < kSkillRows; ++row) {
        EXPECT_EQ(g_skillTable[row][0], row);
        EXPECT_EQ(g_skillTable[row][1], row + 0.5f);
    }
    EXPECT_EQ(g_skillTable[7][11], 1.0f);
    // A short line: the missing fields read as 0.
    EXPECT_EQ(g_skillTable[2][2], 0.0f);
    EXPECT_EQ(g_skillTable[2][11], 0.0f);

    // "1,\n2\n3,4,...": the break after a comma is harmless, the one between 2 and 3 hides the 3.
    EXPECT_EQ(g_skillShotParams[0], 1.0f);
    EXPECT_EQ(g_skillShotParams[1], 2.0f);
    EXPECT_EQ(g_skillShotParams[2], 4.0f);
    EXPECT_EQ(g_skillShotParams[39], 41.0f);

    ASSERT_EQ(g_skillRecords.size(), 2u);  // the blank line is no record
    EXPECT_EQ(g_skillRecords[0].a, 1);
    EXPECT_EQ(g_skillRecords[0].b, 2);
    EXPECT_EQ(g_skillRecords[0].values[0], 3.5f);
    EXPECT_EQ(g_skillRecords[0].values[1], 4.0f);
    EXPECT_EQ(g_skillRecords[0].values[11], 0.0f);
    EXPECT_EQ(g_skillRecords[1].a, 5);
    EXPECT_EQ(g_skillRecords[1].values[11], 18.0f);
}
