#pragma once
// One challenge level: the pocket items it allows, where the cue ball starts
// and where each object ball starts.
//
// Positions are fractions of the table size of GameUtils::g_tableSpec: x
// times the table width and y times the table height give table pixels
// (origin at the lower left of the playing surface, y up). They are finite;
// their range is not checked (authored layouts may sit anywhere).

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "play/PocketItemKind.h"

struct LevelRecord {
    uint32_t flags = 0;  // PocketItemKind bits
    float cueX = 0;
    float cueY = 0;
    // Entry k is ball number k + 1; at most LevelCatalog::kMaxObjectBalls.
    std::vector<engine::Vec2> objectBalls;

    bool allows(PocketItemKind kind) const { return (flags & pocketItemBit(kind)) != 0; }
};
