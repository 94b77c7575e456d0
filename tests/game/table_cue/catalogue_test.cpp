// The cue catalogue: parsing, the shipped asset, lookups and whether a cue's
// files are current.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "foundation/GameUtils.h"
#include "foundation/MD5.h"
#include "foundation/TextTable.h"
#include "table/CueStick.h"

using namespace engine;

namespace {

// Parses catalogue text into CueSpec entries and checks the lookups, paths and currentness tests
// built on them. Loading reads the shipped asset into g_cueCatalogue and copies that into
// g_cueList. Both are globals and a filled catalogue is not read again, so the fixture empties
// them before and after each test. It also removes the stored archive base, which would otherwise
// change every cue's address.
class CueCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyValueStore::getInstance()->deleteValueForKey(kCueArchiveBaseKey);
        g_cueCatalogue.clear();
        g_cueList.clear();
    }
    void TearDown() override
    {
        g_cueCatalogue.clear();
        g_cueList.clear();
    }
};

struct ParseCase {
    const char* what;
    const char* text;
    std::vector<int> ids;  // ids of the cues read, in order
};

TEST_F(CueCatalogue, ParsesLinesAndSkipsShortOnes)
{
    // An empty field between commas counts, so "x,,302,305,a,b,c,,z" has nine and is read. Nothing
    // after a last comma does not count, so "5,0,302,305,1,1,1,0," has eight and is dropped.
    const ParseCase cases[] = {
        {"one line", "4,0,302,305,60,100,50,0,0.5", {4}},
        {"a final line feed adds no cue", "4,0,302,305,60,100,50,0,0.5\n", {4}},
        {"an empty line in the middle is skipped", "1,0,302,305,1,1,1,0,0\n\n2,0,303,306,1,1,1,0,0\n", {1, 2}},
        {"a line of eight fields is skipped", "1,0,302,305,1,1,1,0\n2,0,303,306,1,1,1,0,0", {2}},
        {"a lone field is skipped", "7", {}},
        {"fields after the ninth are ignored", "3,0,302,305,1,1,1,0,0,99,x", {3}},
        {"fields without a number read as 0", "x,,302,305,a,b,c,,z", {0}},
        {"a final comma adds no empty ninth field", "5,0,302,305,1,1,1,0,", {}},
        {"the empty file gives nothing", "", {}},
        {"only line feeds give nothing usable", "\n\n", {}},
    };
    for (const ParseCase& c : cases) {
        std::vector<CueSpec> out;
        CueStick::parseCatalogue(c.text, out);
        std::vector<int> ids;
        for (const CueSpec& s : out) ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids) << c.what;
    }
}

TEST_F(CueCatalogue, ReadsEveryFieldTheWayTheCLibraryDoes)
{
    std::vector<CueSpec> out;
    // Numbers are read as atoi and atof read them: leading blanks and a sign are accepted, and
    // reading stops at the first character that does not fit. So " 12" is 12, "60abc" is 60 and "
    // 1.25e1 junk" is 12.5.
    CueStick::parseCatalogue(" 12, -3 ,302,305, 60abc,+100,50x,7, 1.25e1 junk", out);
    ASSERT_EQ(out.size(), 1u);
    const CueSpec& c = out[0];
    EXPECT_EQ(c.id, 12);
    EXPECT_EQ(c.reservedA, -3);
    // The third and fourth fields are ids into the text table, not the name and address
    // themselves.
    EXPECT_EQ(c.name, TextTable::getText(TextId{302}));
    EXPECT_EQ(c.url, std::string("https://w") + TextTable::getText(TextId{305}));
    EXPECT_EQ(c.guide, 60);
    EXPECT_EQ(c.aim, 100);
    EXPECT_EQ(c.spin, 50);
    EXPECT_EQ(c.reservedB, 7);
    EXPECT_FLOAT_EQ(c.reservedC, 12.5f);
    EXPECT_EQ(c.source, CueSource::Asset);
}

TEST_F(CueCatalogue, ArchiveAddressesUseTheStoredBase)
{
    std::vector<CueSpec> out;
    CueStick::parseCatalogue("1,0,302,305,1,1,1,0,0", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].url.rfind("https://www.", 0), 0u) << "the default is https: " << out[0].url;

    KeyValueStore::getInstance()->setStringForKey(kCueArchiveBaseKey, "http://127.0.0.1:9/");
    out.clear();
    CueStick::parseCatalogue("1,0,302,305,1,1,1,0,0", out);
    ASSERT_EQ(out.size(), 1u);
    // The stored base replaces only the scheme at the front; the letter w and the text from the
    // table follow it as before.
    EXPECT_EQ(out[0].url, std::string("http://127.0.0.1:9/w") + TextTable::getText(TextId{305}));
    // The store outlives this test, so the key is taken out again for whatever runs next.
    KeyValueStore::getInstance()->deleteValueForKey(kCueArchiveBaseKey);
}

TEST_F(CueCatalogue, ShippedCatalogueHasThreeDistinctCuesWithTheirFolders)
{
    CueStick::loadCatalogue();
    ASSERT_GE(g_cueCatalogue.size(), 3u);
    for (size_t i = 0; i < g_cueCatalogue.size(); ++i) {
        const CueSpec& c = g_cueCatalogue[i];
        // Code that uses a cue's id as an index depends on this, so a line inserted or moved in
        // the asset must keep the ids counting up from 0.
        EXPECT_EQ(c.id, static_cast<int>(i)) << "ids double as catalogue indexes";
        EXPECT_FALSE(c.name.empty());
        EXPECT_NE(c.url.find(".tar.gz"), std::string::npos) << c.url;
        EXPECT_TRUE(CueStick::isCueReady(c)) << "shipped layout of cue " << c.id;
        // Each address is compared with all earlier ones, which covers every pair once.
        for (size_t k = 0; k < i; ++k) EXPECT_NE(c.url, g_cueCatalogue[k].url);
    }
}

// A guide line after the contact must reach far enough to aim with: past
// two ball diameters after a ball and one after a cushion, and longer for
// each better cue.
TEST_F(CueCatalogue, ShippedCuesDrawGuidesLongEnoughToAimBy)
{
    CueStick::loadCatalogue();
    const float diameter = 2 * GameUtils::g_tableSpec.ballRadius;
    // Starts at 0 so that the first cue passes. After that each guide must be strictly longer than
    // the one before, which makes the order of the lines in the asset matter.
    float previous = 0;
    for (const CueSpec& c : g_cueCatalogue) {
        CueStick* stick = CueStick::create(c);
        ASSERT_NE(stick, nullptr);
        EXPECT_GT(stick->getGuideScale(), 2 * diameter) << "cue " << c.id;
        EXPECT_GT(stick->getCushionGuideLength(), diameter) << "cue " << c.id;
        EXPECT_GT(stick->getGuideScale(), previous) << "cue " << c.id;
        previous = stick->getGuideScale();
    }
}

TEST_F(CueCatalogue, LoadsOnceAndCopiesEveryTime)
{
    CueStick::loadCatalogue();
    const size_t n = g_cueCatalogue.size();
    ASSERT_GT(n, 0u);
    g_cueCatalogue.push_back(CueSpec{});  // stands for "already read": no second read may drop it
    // With the list emptied, its size after the call shows that a copy was made: n + 1 entries,
    // the added one included.
    g_cueList.clear();
    CueStick::loadCatalogue();
    EXPECT_EQ(g_cueCatalogue.size(), n + 1);
    EXPECT_EQ(g_cueList.size(), n + 1);
}

TEST_F(CueCatalogue, FindCueTakesTheFirstOfTwoLinesWithOneId)
{
    // The two lines share id 5 but differ in name, address and guide, so a guide of 10 or 20 tells
    // which one was found.
    CueStick::parseCatalogue("5,0,302,305,10,1,1,0,0\n5,0,303,306,20,1,1,0,0", g_cueCatalogue);
    g_cueList = g_cueCatalogue;
    const CueSpec* found = CueStick::findCue(5);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->guide, 10);
    EXPECT_EQ(CueStick::findCue(6), nullptr);

    // The second line is measured against the first with its id and differs from it, while the
    // first line matches itself.
    CueSpec second = g_cueCatalogue[1];
    EXPECT_FALSE(CueStick::isCueCurrent(second)) << "compared with the first line of id 5";
    EXPECT_TRUE(CueStick::isCueCurrent(g_cueCatalogue[0]));
}

TEST_F(CueCatalogue, PathsOfBothSources)
{
    auto* fu = FileUtils::getInstance();
    // Folder paths end in a slash, so a file name can be appended directly. A downloaded cue has
    // the same relative path, only below the writable folder.
    EXPECT_EQ(CueStick::getCuePath(CueSource::Asset, 3), "cues/cue_3/");
    EXPECT_EQ(CueStick::getCuePath(CueSource::Downloaded, 3), fu->getWritablePath() + "cues/cue_3/");
    CueSpec c;
    c.id = 3;
    c.source = CueSource::Downloaded;
    EXPECT_EQ(CueStick::getCueLayoutPath(c), fu->getWritablePath() + "cues/cue_3/cue.json");
}

TEST_F(CueCatalogue, CurrentnessOfDownloadedFolders)
{
    CueStick::loadCatalogue();
    auto* fu = FileUtils::getInstance();
    CueSpec c;
    c.id = 41;
    c.url = "https://www.example.com/cue_41.tar.gz";
    c.source = CueSource::Downloaded;
    const std::string folder = CueStick::getCuePath(c);
    // The digest is taken from the address, not from the archive's contents, so a cue given a new
    // address no longer matches its old folder.
    const std::string digest = MD5::digestHex(c.url);
    struct Case {
        const char* what;
        const char* content;  // null: no digest file
        bool current;
    };
    // These strings are named variables because the cases hold bare pointers into them; a
    // temporary would be gone before the loop runs.
    const std::string withLineFeed = digest + "\n";
    const std::string upper = [&] {
        std::string s = digest;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can have.
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    }();
    // The stored text must equal the digest exactly: one extra line feed or a change of case makes
    // the folder out of date.
    const Case cases[] = {
        {"no digest file", nullptr, false},
        {"the digest of the address", digest.c_str(), true},
        {"a trailing line feed", withLineFeed.c_str(), false},
        {"upper-case digits", upper.c_str(), false},
        {"the digest of another address", "00000000000000000000000000000000", false},
        {"an empty file", "", false},
    };
    for (const Case& k : cases) {
        // Each case starts without the folder, so no digest from the previous one is left; the
        // first case never creates it at all.
        fu->removeDirectory(folder);
        if (k.content) {
            ASSERT_TRUE(fu->createDirectory(folder));
            ASSERT_TRUE(fu->writeStringToFile(k.content, folder + "cue.md5"));
        }
        EXPECT_EQ(CueStick::isCueCurrent(c), k.current) << k.what;
    }
    // The folder is on disk in the writable path, so it is removed here to keep later runs from
    // finding it.
    fu->removeDirectory(folder);

    CueSpec asset;
    asset.id = 999;  // not in the catalogue
    asset.url = "anything";
    EXPECT_TRUE(CueStick::isCueCurrent(asset)) << "an asset cue the catalogue lacks counts as current";
}

}  // namespace
