#pragma once
// What makes a level's layout playable on the table of g_tableSpec, as a
// list of readable problems (empty when it is fine).

#include <cmath>
#include <string>
#include <vector>

#include "engine/StringUtils.h"
#include "foundation/GameUtils.h"
#include "play/LevelRecord.h"
#include "table/ShotGeometry.h"

enum class MouthRule { Ignore, ClearOfMouths };

// Every centre at least radius + 0.1 inside the rails (the generator's
// margin), more than 2 (radius + 0.1) from every other centre, the cue ball
// included; with ClearOfMouths, no ball reaches over a pocket mouth.
inline std::vector<std::string> layoutProblems(const LevelRecord& level, MouthRule mouths)
{
    const TableSpec& spec = GameUtils::g_tableSpec;
    const float w = spec.tableWidth, h = spec.tableHeight, r = spec.ballRadius;
    const float d = r + 0.1f;
    std::vector<engine::Vec2> points{engine::Vec2(level.cueX * w, level.cueY * h)};
    for (const engine::Vec2& b : level.objectBalls) points.emplace_back(b.x * w, b.y * h);

    PocketMouth mouth[6];
    ShotGeometry::pocketMouths(mouth);
    const engine::Vec2 middle(w / 2, h / 2);
    std::vector<std::string> out;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2& p = points[i];
        const std::string name = i == 0 ? std::string("cue ball") : "ball " + std::to_string(i);
        const std::string at = engine::StringUtils::format(" at (%.1f, %.1f)", p.x, p.y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < d || p.x > w - d || p.y < d || p.y > h - d)
            out.push_back(name + at + " is not on the cloth");
        if (mouths == MouthRule::ClearOfMouths)
            for (int m = 0; m < 6; ++m)
                if (!ShotGeometry::sameSide(p, middle, mouth[m].from, mouth[m].to) ||
                    ShotGeometry::distanceToLine(p, mouth[m].from, mouth[m].to) < r)
                    out.push_back(name + at + " reaches over pocket " + std::to_string(m));
        for (size_t j = 0; j < i; ++j)
            if (p.distance(points[j]) <= 2 * d)
                out.push_back(name + " touches " + (j == 0 ? std::string("the cue ball") : "ball " + std::to_string(j)));
    }
    return out;
}
