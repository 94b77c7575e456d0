/*
 * Checks the text data from both ends: the shipped JSON table against the slot limits, and the
 * TextId constants in the header against that table. The later tests cover lookup and the parsers
 * that turn text into slots, pieces and skill numbers. Those parsers are lenient: a missing field
 * or line reads as zero, and only a text table that is not a JSON object is refused.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/FileUtils.h"
#include "foundation/SkillTables.h"
#include "foundation/TextTable.h"

using namespace engine;

// The shipped table: every member well formed, so no text is lost or cut.
TEST(TextAsset, EveryMemberIsANumberedMarkedTextThatFitsItsSlot)
{
    std::string json = FileUtils::getInstance()->getStringFromFile(kTextTableFile);
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsObject());
    int previous = -1;
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        std::string name = m->name.GetString();
        SCOPED_TRACE(name);
        // The round trip through int admits only plain decimal names: "07" comes back as "7" and
        // "12a" as "12", so both fail.
        ASSERT_EQ(name, std::to_string(std::atoi(name.c_str())));
        int n = std::atoi(name.c_str());
        EXPECT_GT(n, previous) << "members are kept ordered by number, each once";
        EXPECT_LT(n, kTextCount);
        previous = n;
        ASSERT_TRUE(m->value.IsString());
        EXPECT_EQ(std::strncmp(m->value.GetString(), g_textMarker, kTextMarkerLength), 0);
        // Strictly less, so one byte of the slot remains for the terminator.
        EXPECT_LT(m->value.GetStringLength(), static_cast<unsigned>(kTextSlotSize));
    }
}

// A plain number is not a text: only a TextId reaches the table.
static_assert(!std::is_invocable_v<decltype(&TextTable::getText), int>);
// Keeps the assertion above meaningful, which would also hold if getText could not be called with
// one argument at all.
static_assert(std::is_invocable_v<decltype(&TextTable::getText), TextId>);

// The names: one a number, in number order, each with its text in the shipped
// table.
TEST(TextIds, EachNumberHasOneNameInOrderAndAStoredText)
{
    std::string header =
        FileUtils::getInstance()->getStringFromFile(BILLIARDS_RESOURCES "/../Classes/foundation/TextIds.h");
    rapidjson::Document doc;
    doc.Parse(FileUtils::getInstance()->getStringFromFile(kTextTableFile).c_str());
    ASSERT_TRUE(doc.IsObject());
    std::set<std::string> names;
    int previous = -1, count = 0;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        char name[64];
        int number = 0;
        // Two conversions mean a name and a number were read; other lines of the header are
        // skipped. The width 63 leaves room for the terminator in name.
        if (std::sscanf(line.c_str(), "constexpr TextId %63[a-z_0-9]{%d};", name, &number) != 2) continue;
        SCOPED_TRACE(name);
        EXPECT_GT(number, previous) << "sorted by number, each number once";
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(doc.HasMember(std::to_string(number).c_str()))
            << "text " << number << " is not in " << kTextTableFile;
        previous = number;
        ++count;
    }
    // If the header's layout changed, each line would be skipped and the loop would pass without
    // checking a thing; this count catches that.
    EXPECT_GT(count, 100);
}

TEST(TextTable, LookupOfTheShippedTable)
{
    const char* intFormat = TextTable::getText(text_int_format);
    EXPECT_STREQ(intFormat, "%d");
    // Compares pointers, not characters: a repeated lookup must return the same storage.
    EXPECT_EQ(TextTable::getText(text_int_format), intFormat);
    EXPECT_STREQ(TextTable::getText(text_default_string), "");
    const char* missing = TextTable::getText(TextId{889});
    EXPECT_STREQ(missing, "");
    EXPECT_EQ(TextTable::getText(TextId{889}), missing);
    // Loaded with the texts: the tuning tables.
    EXPECT_GT(g_skillTable[6][0], 0.0f);
    EXPECT_EQ(g_skillRecords.size(), 4u);
}

TEST(TextTable, FillSlotsRejectsWhatIsNotAnObject)
{
    // Static, to keep the whole slot array off the stack.
    static char slots[kTextCount][kTextSlotSize];
    for (const char* bad : {"", "[1,2]", "\"text\"", "{\"1\": ", "nonsense"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(TextTable::fillSlots(bad, slots), -1);
    }
    EXPECT_EQ(TextTable::fillSlots("{}", slots), 0);
}

TEST(TextTable, SplitString)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // A piece is added at each separator, and the rest only when it is not empty. So "a," gives
    // just "a", "," gives one empty piece and "" gives none. An empty separator leaves the text in
    // one piece.
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {",", ",", {""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at '" + c.separator + "'");
        std::vector<std::string> pieces;
        splitString(c.text, pieces, c.separator);
        EXPECT_EQ(pieces, c.pieces);
    }
    std::vector<std::string> kept{"x"};
    splitString("y", kept, ",");
    EXPECT_EQ(kept, (std::vector<std::string>{"x", "y"})) << "appends, never clears";
}

TEST(TextTable, CopyBytes)
{
    char dst[6] = "-----";
    EXPECT_EQ(copyBytes(dst, "abc", 0), dst);
    EXPECT_EQ(copyBytes(dst, "abc", -4), dst);
    EXPECT_STREQ(dst, "-----");
    // Exactly three bytes are copied and no terminator is added, so the two dashes after them
    // survive.
    EXPECT_EQ(copyBytes(dst, "abc", 3), dst);
    EXPECT_STREQ(dst, "abc--");
}

TEST(SkillTables, MissingLinesAndFieldsReadAsZero)
{
    // Filled with -1 first, so a zero found later was written by the parser and not there by
    // chance.
    float table[kSkillRows][kSkillColumns];
    for (auto& row : table)
        for (float& v : row) v = -1.0f;
    SkillTables::readSkillTable("1,2\n3", table);
    EXPECT_EQ(table[0][0], 1.0f);
    EXPECT_EQ(table[0][1], 2.0f);
    EXPECT_EQ(table[0][2], 0.0f);
    EXPECT_EQ(table[1][0], 3.0f);
    EXPECT_EQ(table[7][11], 0.0f);

    float params[kSkillShotParamCount];
    SkillTables::readShotParams("", params);
    for (float p : params) EXPECT_EQ(p, 0.0f);

    std::vector<SkillRecord> records;
    // Numbers are read as far as they go: " 8x" gives 8, "abc" gives 0 and "1e3" gives 1000. The
    // first line has no second field, so its b is 0.
    SkillTables::readRecords("7\n 8x,abc,1e3", records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].a, 7);
    EXPECT_EQ(records[0].b, 0);
    EXPECT_EQ(records[1].a, 8);
    EXPECT_EQ(records[1].b, 0);
    EXPECT_EQ(records[1].values[0], 1000.0f);
}
