// The level challenge's hint as it runs after a shot on a game screen's
// table: the skilled planner over a full table (every family), the
// suggestions, and the aim-hint lines drawn for the first three. Reported as
// a share of a 60 Hz frame (frame_share, 1 = the whole 16.7 ms); the target
// is under 2 ms (0.12).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/ShotHints.h"
#include "table/BallSprite.h"
#include "table/CueBallSprite.h"
#include "table/Table.h"

using engine::Vec2;

namespace {

// Fifteen balls and the cue ball spread over the table, none touching.
void scatter(Table& table, std::vector<BallSprite*>& objectBalls, unsigned seed)
{
    std::srand(seed);
    auto random = [](float lo, float hi) { return lo + (hi - lo) * (std::rand() / 2147483648.0f); };
    std::vector<Vec2> spots;
    auto freeSpot = [&] {
        for (;;) {
            const Vec2 p(random(30, 962), random(30, 462));
            bool clear = true;
            for (const Vec2& q : spots) clear = clear && q.distance(p) > 45;
            if (clear) {
                spots.push_back(p);
                return p;
            }
        }
    };
    table.cueBall->setBallPosition(freeSpot());
    for (BallSprite* b : objectBalls) b->setBallPosition(freeSpot());
}

void BM_ChallengeHintOnTable(benchmark::State& state)
{
    engine::Engine::reset();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(BILLIARDS_RESOURCES);
    files->setSearchPaths({BILLIARDS_RESOURCES});
    TextTable::getText(text_first);
    for (const char* sheet : {"sheets/common.json", "sheets/game.json"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameUtils::setTableSpec(1);
    engine::RefPtr<Table> table = Table::create();
    if (!table) {
        state.SkipWithError("no table");
        return;
    }
    table->placeCueBall(Vec2(200, 246));
    std::vector<BallSprite*> balls;
    for (int n = 1; n <= 15; ++n) balls.push_back(table->addBall(n, Vec2(0, 0)));
    ShotHints hints;
    hints.arm();
    unsigned seed = 1;
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scatter(*table, balls, seed++ % 16 + 1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ShotCandidate> suggestions = ShotHints::plan(table, balls, balls);
        hints.showAimHint(*table, suggestions);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(suggestions.data());
    }
    if (state.iterations() > 0) state.counters["frame_share"] = spent * 60 / state.iterations();
    hints.clearHint();
    table = nullptr;
    engine::Engine::reset();
}
BENCHMARK(BM_ChallengeHintOnTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
