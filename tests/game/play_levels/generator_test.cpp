// Generated levels: one level number gives one table, on every device, and
// that table is playable.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "catalogue_fixture.h"
#include "layout_checks.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Pinned from a separate reference of the draw order; a change in any draw,
// its order or its arithmetic shows here. The last column is the random
// generator's state after the level was made.
struct Pinned {
    // Only the first and last balls are pinned, as fractions of the table size. The state after
    // the level also catches an extra or missing draw that leaves these fields alone. It is
    // signed, so negative values are normal.
    unsigned level;
    uint32_t flags;
    float cueX, cueY;
    size_t balls;
    Vec2 first, last;
    int32_t seedAfter;
};

// The rows cover cue balls on a spot and off it, all three ball counts, and numbers up to the
// largest unsigned. Nine significant digits identify a float exactly, which lets the test compare
// with plain equality.
const Pinned kPinned[] = {
    {40u, 6u, 0.5f, 0.5f, 15, {0.563709676f, 0.27317071f}, {0.12368951f, 0.942276418f}, 184170342},
    {44u, 12u, 0.75f, 0.5f, 13, {0.33558467f, 0.842479646f}, {0.241935477f, 0.734959364f}, -1452886447},
    {47u, 11u, 0.25f, 0.5f, 15, {0.916028261f, 0.290447146f}, {0.312600821f, 0.435365856f}, 1607320643},
    {53u, 6u, 0.5f, 0.5f, 14, {0.428931445f, 0.880487859f}, {0.698185444f, 0.0849593505f}, 97950536},
    {59u, 6u, 0.0451612882f, 0.865650415f, 13, {0.481955647f, 0.254674792f}, {0.0335685462f, 0.213821128f},
     1341807552},
    {63u, 5u, 0.116532259f, 0.232520327f, 14, {0.146370962f, 0.716463387f}, {0.0696572587f, 0.390040636f},
     -1752798316},
    {1000000u, 14u, 0.934375048f, 0.501219511f, 15, {0.353326619f, 0.668089449f}, {0.609072566f, 0.31747967f},
     -81873438},
    {2147483645u, 10u, 0.851108849f, 0.124796748f, 15, {0.13729839f, 0.0443089418f}, {0.968346775f, 0.91036582f},
     -1950375315},
    {2147483646u, 1u, 0.75f, 0.5f, 15, {0.903326571f, 0.401422769f}, {0.0670362934f, 0.949186981f}, -1768589488},
    {4294967295u, 5u, 0.139717743f, 0.726626039f, 15, {0.297883064f, 0.722154438f}, {0.0848790258f, 0.659959376f},
     2077797413},
};

// FNV-1a over every field of levels first..first+count-1 (floats by their bits).
uint64_t digestOfLevels(unsigned first, unsigned count)
{
    uint64_t h = 0xcbf29ce484222325ull;
    // Bytes are taken by shifting, lowest first, so the digest does not depend on the byte order
    // of the machine. The multiplication is meant to wrap at 64 bits.
    const auto mix = [&h](uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            h ^= (word >> (8 * i)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    };
    // Copying the bytes reads the float's bits without breaking the aliasing rules. A difference
    // in the last bit of a coordinate is enough to change the digest.
    const auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // first + count has to fit in an unsigned: starting at 4294967295 with a count of 1, the end
    // wraps to 0 and the loop never runs.
    for (unsigned n = first; n < first + count; ++n) {
        const LevelRecord r = LevelCatalog::generateLevel(n);
        mix(r.flags);
        mix(bits(r.cueX));
        mix(bits(r.cueY));
        // Mixing in the ball count marks where one record ends and the next begins.
        mix(static_cast<uint32_t>(r.objectBalls.size()));
        for (const Vec2& b : r.objectBalls) {
            mix(bits(b.x));
            mix(bits(b.y));
        }
    }
    return h;
}

// Coordinates must be exactly equal, with no tolerance. The sizes are compared first, so the loop
// can index both lists.
bool sameRecord(const LevelRecord& a, const LevelRecord& b)
{
    if (a.flags != b.flags || a.cueX != b.cueX || a.cueY != b.cueY || a.objectBalls.size() != b.objectBalls.size())
        return false;
    for (size_t k = 0; k < a.objectBalls.size(); ++k)
        if (a.objectBalls[k].x != b.objectBalls[k].x || a.objectBalls[k].y != b.objectBalls[k].y) return false;
    return true;
}

}  // namespace

TEST_F(CatalogueTest, GeneratedLevelsArePinnedByNumber)
{
    for (const Pinned& p : kPinned) {
        SCOPED_TRACE(p.level);
        GameUtils::setRandomSeed(12345);  // whatever came before does not matter
        const LevelRecord r = LevelCatalog::generateLevel(p.level);
        // This has to come straight after the generation, before anything else can draw.
        EXPECT_EQ(GameUtils::g_randomSeed, p.seedAfter) << "the generator is left after the level's last draw";
        EXPECT_EQ(r.flags, p.flags);
        EXPECT_EQ(r.cueX, p.cueX);
        EXPECT_EQ(r.cueY, p.cueY);
        // front() and back() are undefined on an empty list, so a wrong size must stop the test
        // here.
        ASSERT_EQ(r.objectBalls.size(), p.balls);
        EXPECT_EQ(r.objectBalls.front().x, p.first.x);
        EXPECT_EQ(r.objectBalls.front().y, p.first.y);
        EXPECT_EQ(r.objectBalls.back().x, p.last.x);
        EXPECT_EQ(r.objectBalls.back().y, p.last.y);
    }
}

// The range is levels 40 to 539. A mismatch says only that some field changed; the pinned rows
// help to find which.
TEST_F(CatalogueTest, FiveHundredGeneratedLevelsMatchTheirDigest)
{
    // Every field of every level after the listed ones, from the same reference.
    EXPECT_EQ(digestOfLevels(40, 500), 0x53705da0998f65e1ull);
}

TEST_F(CatalogueTest, GeneratedLevelsArePlayableAndRepeatable)
{
    // The numbers sit around places where arithmetic tends to change: 2^16, 2^24 (past which a
    // float cannot hold every integer), the largest int and the largest unsigned. Generation
    // ignores the list, so 0 and 1 work here too.
    const unsigned levels[] = {0u,          1u,          40u,         41u,         99u,         1000u,
                               65535u,      65536u,      1000000u,    16777216u,   0x7ffffffdu, 0x7ffffffeu,
                               0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
    std::set<float> cueXs;
    for (unsigned n : levels) {
        SCOPED_TRACE(n);
        const LevelRecord a = LevelCatalog::generateLevel(n);
        // A generator that leaned on leftover state would make a different table after this
        // reseed.
        GameUtils::setRandomSeed(7);
        EXPECT_TRUE(sameRecord(a, LevelCatalog::generateLevel(n))) << "the same number gives the same table";
        EXPECT_GE(a.objectBalls.size(), 13u);
        EXPECT_LE(a.objectBalls.size(), 15u);
        EXPECT_EQ(a.flags & ~kAllPocketItemBits, 0u);
        // Only the rail margin and the gaps between balls are checked here, not the pocket mouths.
        for (const std::string& problem : layoutProblems(a, MouthRule::Ignore)) ADD_FAILURE() << problem;
        cueXs.insert(a.cueX);
    }
    // The three cue spots give just three x values, so a fourth proves that some cue ball was
    // placed off them.
    EXPECT_GT(cueXs.size(), 3u) << "levels differ from one another";
}

TEST_F(CatalogueTest, GeneratedLevelsUseEveryCueSpotCountAndFlag)
{
    // Over a run of numbers the draws reach every outcome they allow.
    std::set<size_t> counts;
    std::set<std::pair<float, float>> spots;
    uint32_t flagsSeen = 0;
    int spotLevels = 0;
    for (unsigned n = 40; n < 240; ++n) {
        const LevelRecord r = LevelCatalog::generateLevel(n);
        counts.insert(r.objectBalls.size());
        flagsSeen |= r.flags;
        // Exact comparison works because 0.25, 0.5 and 0.75 have exact binary forms.
        if (r.cueY == 0.5f && (r.cueX == 0.25f || r.cueX == 0.5f || r.cueX == 0.75f)) {
            spots.insert({r.cueX, r.cueY});
            ++spotLevels;
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{13, 14, 15}));
    EXPECT_EQ(spots.size(), 3u);
    // Half of the 200 levels would be 100, and the bounds leave 40 either way. Each number always
    // gives the same level, so the result cannot vary between runs.
    EXPECT_GT(spotLevels, 60) << "about half of the levels start on a spot";
    EXPECT_LT(spotLevels, 140);
    EXPECT_EQ(flagsSeen, kAllPocketItemBits);
}

TEST_F(CatalogueTest, RandomPointsLieOnATenthPixelGridEdgesIncluded)
{
    GameUtils::setRandomSeed(3);
    std::set<float> xs, ys;
    for (int i = 0; i < 400; ++i) {
        // In tenths, x runs from 10 to 12 and y from 20 to 21, which makes six grid points. With
        // 400 draws from a fixed seed, all of them turn up.
        const Vec2 p = LevelCatalog::randomPointIn(Rect(1.0f, 2.0f, 0.2f, 0.1f));
        xs.insert(p.x);
        ys.insert(p.y);
    }
    // The sets can be compared exactly because a whole number divided by 10 rounds to the same
    // float as the literal, as 11 / 10.0f does to 1.1f.
    EXPECT_EQ(xs, (std::set<float>{1.0f, 1.1f, 1.2f}));
    EXPECT_EQ(ys, (std::set<float>{2.0f, 2.1f}));

    // x is drawn first, then y, each over its own range.
    GameUtils::setRandomSeed(5);
    const Vec2 p = LevelCatalog::randomPointIn(Rect(10.0f, 20.0f, 300.0f, 100.0f));
    GameUtils::setRandomSeed(5);
    // The same seed replays the draws by hand: x in tenths from 100 to 3100, then y from 200 to
    // 1200. Separate statements fix the order, which two calls inside one argument list would not.
    const int x = GameUtils::randomInRange(100, 3100);
    const int y = GameUtils::randomInRange(200, 1200);
    EXPECT_EQ(p.x, x / 10.0f);
    EXPECT_EQ(p.y, y / 10.0f);
}
