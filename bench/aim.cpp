// The aim prediction for one angle with a full rack on the table: it runs on
// every aim change (each move of an aiming drag, each aim-tween step).
#include <benchmark/benchmark.h>

#include "Rack.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "table/AimPrediction.h"
#include "table/CueBallSprite.h"
#include "table/Table.h"

using namespace engine;

namespace {

Table* rackedTable()
{
    FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ball_overlays.json");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/table_overlays.json");
    GameUtils::g_tableSpec = TableSpec{};
    Table* table = Table::create();
    table->retain();
    for (const RackSpot& s : rackSpots(GameUtils::g_tableSpec.ballRadius)) table->addBall(s.number, s.position);
    return table;
}

// Aims swept across the rack and past it, so both the ball and the cushion
// branches run.
void BM_ComputeAim(benchmark::State& state)
{
    Table* table = rackedTable();
    const AimGuideLengths lengths{30, 15};
    AimInfo info;
    float angle = -0.3f;
    for (auto _ : state) {
        AimPrediction::computeAim(info, angle, *table, lengths, &table->balls.items());
        benchmark::DoNotOptimize(info);
        angle += 0.001f;
        if (angle > 0.3f) angle = -0.3f;
    }
    table->release();
}
BENCHMARK(BM_ComputeAim);

}  // namespace

BENCHMARK_MAIN();
