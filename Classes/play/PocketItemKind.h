#pragma once
// What an item lying in a pocket does to the next shot that drops a ball
// into it. The values are bits: a level's flags say which kinds it allows.

#include <cstdint>

enum class PocketItemKind : uint32_t {
    ExtraShot = 1,         // one more shot
    RemoveRandomBall = 2,  // a remaining object ball leaves the table, counted as cleared
    AimHint = 4,           // the next shot gets a hint
    TwoShotsLost = 8,      // a penalty: two shots fewer
};

// Every item kind's bit; other bits of a level's flags mean nothing.
constexpr uint32_t kAllPocketItemBits = 1 | 2 | 4 | 8;

constexpr uint32_t pocketItemBit(PocketItemKind kind) { return static_cast<uint32_t>(kind); }
