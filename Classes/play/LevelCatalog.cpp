/*
 * Turns a level number into a table layout, from a text file for the first numbers and from a
 * seeded random generator for the rest. getLevel is the main way in: it makes sure the file has
 * been read, then looks in the listed levels, then in the generated ones, and generates on a miss.
 * Both sources yield the same kind of record, with positions as fractions of the table. The two
 * stores are shared static state that grows and is not cleared here.
 */
#include "play/LevelCatalog.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/GameUtils.h"
#include "foundation/NumberParse.h"
#include "foundation/TextTable.h"

using engine::LogLevel;
using engine::logMessage;
using engine::Rect;
using engine::Vec2;

std::vector<LevelRecord> LevelCatalog::g_listedLevels;
std::map<uint32_t, LevelRecord> LevelCatalog::g_generatedLevels;

namespace {

// One below the largest int, so a level number plus one still fits.
constexpr int kLevelCount = 0x7ffffffe;
constexpr size_t kFirstBallField = 3;

// A field read like atof, as the float a record holds; 0 (counted in
// `rejected`) when that float would not be finite, since such a position
// would reach the physics world.
float readNumber(const std::string& field, int& rejected)
{
    const double v = parseLeadingDouble(field);
    // The second test catches values a double holds but a float does not, such as 1e39, before the
    // cast below.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        ++rejected;
        return 0;
    }
    return static_cast<float>(v);
}

LevelRecord parseLine(const std::string& line, size_t index)
{
    std::vector<std::string> f;
    splitString(line, f, ",");
    if (f.size() < kFirstBallField)
        logMessage(LogLevel::Warning, "%s: line %zu has %zu of 3 fields; the missing numbers read as 0",
                   kLevelDefinitionsFile, index + 1, f.size());
    int rejected = 0;
    // A field past the end reads as 0 and is not counted as rejected; the short-line warning
    // covers it.
    auto number = [&](size_t i) { return i < f.size() ? readNumber(f[i], rejected) : 0.0f; };
    LevelRecord r;
    r.flags = f.empty() ? 0 : static_cast<uint32_t>(parseLeadingInt(f[0]));
    r.cueX = number(1);
    r.cueY = number(2);
    // The size test keeps the unsigned subtraction from wrapping on short lines. Eight fields give
    // (8 - 3) / 2 = 2 balls, and the last field is dropped.
    size_t balls = f.size() > kFirstBallField ? (f.size() - kFirstBallField) / 2 : 0;
    if (balls > static_cast<size_t>(LevelCatalog::kMaxObjectBalls)) {
        logMessage(LogLevel::Warning, "%s: line %zu holds %zu object balls; only the first %d are used",
                   kLevelDefinitionsFile, index + 1, balls, LevelCatalog::kMaxObjectBalls);
        balls = LevelCatalog::kMaxObjectBalls;
    }
    r.objectBalls.reserve(balls);
    for (size_t k = 0; k < balls; ++k) {
        const float x = number(kFirstBallField + 2 * k);
        const float y = number(kFirstBallField + 2 * k + 1);
        r.objectBalls.emplace_back(x, y);
    }
    if (rejected > 0)
        logMessage(LogLevel::Warning, "%s: line %zu has numbers that are not finite (%d); they read as 0",
                   kLevelDefinitionsFile, index + 1, rejected);
    return r;
}

// Whether p lies within `reach` of any placed point. The squared distance is
// rounded the same way on every device (an explicit fused multiply-add where
// a compiler might or might not fuse one), so a level number never gives two
// tables.
bool touchesAny(const Vec2& p, const std::vector<Vec2>& placed, float reach)
{
    // Squares are compared, so no root is needed. A distance of exactly `reach` counts as
    // touching.
    const double limit = static_cast<double>(reach) * static_cast<double>(reach);
    for (const Vec2& q : placed) {
        const double dx = static_cast<double>(p.x) - q.x;
        const double dy = static_cast<double>(p.y) - q.y;
        if (std::fma(dx, dx, dy * dy) <= limit) return true;
    }
    return false;
}

// The three cue-ball spots, from the table size at the first generation.
const std::array<Vec2, 3>& cueSpots()
{
    // Computed once and never again, so g_tableSpec must hold the real table size before the first
    // level is generated.
    static const std::array<Vec2, 3> spots = [] {
        const TableSpec& spec = GameUtils::g_tableSpec;
        const float w = spec.tableWidth, h = spec.tableHeight;
        return std::array<Vec2, 3>{Vec2(0.25f * w, 0.5f * h), Vec2(0.5f * w, 0.5f * h), Vec2(0.75f * w, 0.5f * h)};
    }();
    return spots;
}

}  // namespace

int LevelCatalog::getListedLevelCount()
{
    // Clamped while still a size_t, so the cast to int cannot overflow.
    return static_cast<int>(std::min(g_listedLevels.size(), static_cast<size_t>(kLevelCount)));
}

int LevelCatalog::getLevelCount() { return kLevelCount; }

int LevelCatalog::loadListedLevels()
{
    if (g_listedLevels.empty()) {
        g_listedLevels = parseLevels(engine::FileUtils::getInstance()->getStringFromFile(kLevelDefinitionsFile));
        if (g_listedLevels.empty())
            logMessage(LogLevel::Warning, "%s: missing or empty; every level is generated", kLevelDefinitionsFile);
    }
    return getListedLevelCount();
}

const LevelRecord& LevelCatalog::getLevel(unsigned n)
{
    // Must come before the lookup: with the list still unread, a listed number would be generated
    // instead.
    loadListedLevels();
    if (n < g_listedLevels.size()) return g_listedLevels[n];
    auto it = g_generatedLevels.find(n);
    // Only a miss generates, so a repeated request does not reseed the random generator. A map's
    // entries stay put when others are added, which keeps earlier references good.
    if (it == g_generatedLevels.end()) it = g_generatedLevels.emplace(n, generateLevel(n)).first;
    return it->second;
}

Vec2 LevelCatalog::randomPointIn(const Rect& rect)
{
    // Draws whole tenths: edges at 2.5 and 7.5 give 25 to 75, and a draw of 43 becomes 4.3.
    // Separate statements fix the order of the two draws, which arguments of one call would not.
    const int x = GameUtils::randomInRange(static_cast<int>(10.0f * rect.getMinX()),
                                           static_cast<int>(10.0f * rect.getMaxX()));
    const int y = GameUtils::randomInRange(static_cast<int>(10.0f * rect.getMinY()),
                                           static_cast<int>(10.0f * rect.getMaxY()));
    return Vec2(static_cast<float>(x) / 10.0f, static_cast<float>(y) / 10.0f);
}

LevelRecord LevelCatalog::generateLevel(unsigned n)
{
    // Everything below depends on this seed and on the exact sequence of draws. Adding, dropping
    // or reordering one changes the generated levels.
    GameUtils::setRandomSeed(static_cast<int>(n));
    const TableSpec& spec = GameUtils::g_tableSpec;
    const float w = spec.tableWidth, h = spec.tableHeight;
    // Keeps each centre a radius and a little more from the edges. With a radius of 5 and a width
    // of 100, x runs from 5.1 to 94.9.
    const float d = spec.ballRadius + 0.1f;
    const Rect area(d, d, w - 2 * d, h - 2 * d);

    const int spot = GameUtils::randomInRange(0, 5);
    // Draws 0 to 2 pick a fixed spot; 3 to 5 give a random point, which takes two further draws.
    const Vec2 cue = spot <= 2 ? cueSpots()[spot] : randomPointIn(area);
    const int c = GameUtils::randomInRange(1, 10);
    // The total includes the cue ball: c from 1 to 7 gives 16, so 15 object balls, while 8 to 10
    // draws 14 to 16.
    const int total = c > 7 ? GameUtils::randomInRange(14, 16) : 16;

    std::vector<Vec2> placed;
    placed.reserve(total);
    placed.push_back(cue);
    for (int k = 1; k < total; ++k) {
        // Points are redrawn until one is free, so the table must have room for every ball.
        Vec2 p = randomPointIn(area);
        while (touchesAny(p, placed, 2 * d)) p = randomPointIn(area);
        placed.push_back(p);
    }

    LevelRecord r;
    // Stored as a fraction, like a line of the file: x 200 on a table 800 wide becomes 0.25.
    r.cueX = cue.x / w;
    r.cueY = cue.y / h;
    r.objectBalls.reserve(placed.size() - 1);
    // Starts at 1 because entry 0 is the cue ball.
    for (size_t k = 1; k < placed.size(); ++k) r.objectBalls.emplace_back(placed[k].x / w, placed[k].y / h);
    for (PocketItemKind kind : {PocketItemKind::ExtraShot, PocketItemKind::RemoveRandomBall, PocketItemKind::AimHint,
                                PocketItemKind::TwoShotsLost})
        if (GameUtils::randomInRange(1, 10) > 5) r.flags |= pocketItemBit(kind);
    return r;
}

std::vector<LevelRecord> LevelCatalog::parseLevels(const std::string& text)
{
    std::vector<std::string> lines;
    splitString(text, lines, "\n");
    std::vector<LevelRecord> out;
    out.reserve(lines.size());
    // A bad line still yields a record, so record i stays line i.
    for (size_t i = 0; i < lines.size(); ++i) out.push_back(parseLine(lines[i], i));
    return out;
}
