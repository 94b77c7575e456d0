#pragma once
// What level n looks like. The first levels are listed in the level
// definitions file; every later number is generated from the number itself,
// so one number always gives one table, on every device.
//
// Level definitions file (kLevelDefinitionsFile, found through the search
// paths, read whole at the first getLevel or loadListedLevels):
//
//     flags, cueX, cueY, ball1X, ball1Y, ball2X, ball2Y, ...
//
// one level per line, line i (from 0) is level i. Lines are cut at '\n' and
// fields at ','; a separator at the very end adds nothing, one at the start
// or two in a row give an empty piece. flags is read like atoi, the rest like atof (leading
// blanks and a sign allowed, text after the number such as '\r' ignored),
// positions as fractions of the table size (see LevelRecord). A last field
// without its partner is ignored. Bad input never stops the reading and
// never renumbers the levels after it (results are stored by level number):
//   - a number that does not parse reads as 0, and so does one that is not
//     finite as a 32-bit float ("nan", "inf", "1e999": logged); an integer
//     beyond the int range saturates;
//   - a line with fewer than three fields (an empty line too) is a level
//     whose missing numbers are 0 (logged);
//   - only the first kMaxObjectBalls positions of a line are used (logged).
// Finite values outside 0..1 are kept as they are.
//
// Engine thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "play/LevelRecord.h"

constexpr const char* kLevelDefinitionsFile = "levels.txt";

class LevelCatalog {
public:
    // The table has balls 1 to 15.
    static constexpr int kMaxObjectBalls = 15;

    // Listed levels read so far: 0 until the file has been read.
    static int getListedLevelCount();
    // Listed and generated levels together: 2147483646.
    static int getLevelCount();
    // Reads the file when nothing is listed yet (again on every call while
    // it gives no level); generates nothing. The listed count.
    static int loadListedLevels();

    // Level n: listed record n, else the generated one, made at its first
    // request and kept. The reference stays valid for the whole process.
    static const LevelRecord& getLevel(unsigned n);

    // A fresh generated level n. Seeds the game's random generator with n and
    // leaves it after its last draw. The draws, in order: the cue ball's
    // place (one of three spots, or a random point), the ball count (13 to
    // 15), each object ball's point (drawn again while it lies within
    // 2 (radius + 0.1) of a ball already placed, the cue ball included), then
    // four draws for the flag bits 1, 2, 4 and 8.
    static LevelRecord generateLevel(unsigned n);

    // A point of the rectangle on a 0.1 pixel grid, both edges included;
    // x is drawn before y.
    static engine::Vec2 randomPointIn(const engine::Rect& rect);

    // The records of a definitions text, one per line, as described above.
    static std::vector<LevelRecord> parseLevels(const std::string& text);

    // Listed levels in file order; filled once.
    static std::vector<LevelRecord> g_listedLevels;
    // Generated levels by number; entries are never removed.
    static std::map<uint32_t, LevelRecord> g_generatedLevels;
};
