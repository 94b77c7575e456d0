#pragma once
// The rack the table tests and benchmarks set up: fifteen balls in a triangle
// whose apex sits on the foot spot, rows towards the foot rail, neighbours
// 0.2 px apart.

#include <array>

#include "engine/Math.h"

struct RackSpot {
    int number = 0;
    engine::Vec2 position;
};

inline std::array<RackSpot, 15> rackSpots(float ballRadius, const engine::Vec2& apex = engine::Vec2(744, 246))
{
    static constexpr int order[15] = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
    const float d = 2 * ballRadius + 0.2f;
    std::array<RackSpot, 15> spots;
    int k = 0;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i, ++k)
            spots[k] = {order[k], apex + engine::Vec2(row * d * 0.8660254f, (i - row * 0.5f) * d)};
    return spots;
}
