// The shot planner: a level challenge hint on a full table, and the planner
// call the tutorial's guide line makes. Each reports its time as a share of
// a 60 Hz frame (frame_share, 1 = the whole 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RackedSimulation.h"
#include "engine/FileUtils.h"
#include "foundation/TextTable.h"
#include "play/SkilledComputerPlayer.h"

using engine::Vec2;

namespace {

void loadTables()
{
    engine::FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    TextTable::getText(text_first);
}

// Wall time of the measured loop per iteration, over a 60 Hz frame.
class FrameShare {
public:
    explicit FrameShare(benchmark::State& s) : state(s), start(std::chrono::steady_clock::now()) {}
    ~FrameShare()
    {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (state.iterations() > 0) state.counters["frame_share"] = spent.count() * 60 / state.iterations();
    }

private:
    benchmark::State& state;
    std::chrono::steady_clock::time_point start;
};

// The cue ball and fifteen balls spread over the table, none touching.
std::unique_ptr<RackedSimulation> scatteredTable(unsigned seed)
{
    auto sim = std::make_unique<RackedSimulation>();
    std::srand(seed);
    auto random = [](float lo, float hi) { return lo + (hi - lo) * (std::rand() / 2147483648.0f); };
    std::vector<Vec2> spots;
    for (BallBody& b : sim->balls) {
        Vec2 p;
        bool clear = false;
        while (!clear) {
            p = Vec2(random(30, 962), random(30, 462));
            clear = true;
            for (const Vec2& q : spots) clear = clear && q.distance(p) > 45;
        }
        spots.push_back(p);
        b.setBodyPosition(p);
    }
    return sim;
}

PlanTable planOf(RackedSimulation& sim, bool objectBallsAreTargets = true)
{
    std::vector<BallBody*> all, targets;
    for (BallBody& b : sim.balls) {
        all.push_back(&b);
        if (b.ballNumber != 0 && objectBallsAreTargets) targets.push_back(&b);
    }
    return PlanTable::fromBalls(all, &sim.cue(), targets, sim.physics.getTableSpec());
}

// The hint after a shot: make the skilled planner over the table, choose, read.
void BM_HintFullTable(benchmark::State& state)
{
    loadTables();
    std::vector<PlanTable> tables;
    for (unsigned seed = 1; seed <= 16; ++seed) tables.push_back(planOf(*scatteredTable(seed)));
    size_t i = 0;
    FrameShare share(state);
    for (auto _ : state) {
        SkilledComputerPlayer planner(tables[i++ % tables.size()]);
        benchmark::DoNotOptimize(planner.chooseShot());
    }
}
BENCHMARK(BM_HintFullTable);

// The same at the break: the rack and the cue ball on the head spot.
void BM_HintRackedTable(benchmark::State& state)
{
    loadTables();
    RackedSimulation sim;
    const PlanTable table = planOf(sim);
    FrameShare share(state);
    for (auto _ : state) {
        SkilledComputerPlayer planner(table);
        benchmark::DoNotOptimize(planner.chooseShot());
    }
}
BENCHMARK(BM_HintRackedTable);

// A hint's worst case: every family runs on a full table (a skilled choice
// reaches the later ones only when the earlier find nothing), then the rating.
void BM_HintEveryFamily(benchmark::State& state)
{
    loadTables();
    std::vector<PlanTable> tables;
    for (unsigned seed = 1; seed <= 16; ++seed) tables.push_back(planOf(*scatteredTable(seed)));
    size_t i = 0;
    FrameShare share(state);
    for (auto _ : state) {
        SkilledComputerPlayer planner(tables[i++ % tables.size()]);
        planner.findDirectShots();
        planner.combination();
        planner.findThreeBallShots();
        planner.touch();
        planner.findCushionShots();
        planner.rescoreShots(planner.directShots);
        SkilledComputerPlayer::sortByScore(planner.directShots);
        benchmark::DoNotOptimize(planner.directShots.data());
        benchmark::DoNotOptimize(planner.chainShots.data());
        benchmark::DoNotOptimize(planner.cushionShots.data());
    }
}
BENCHMARK(BM_HintEveryFamily);

// The tutorial's guide line: a plain planner over the cue ball and ball 1,
// the direct pots, and a placement with a second search when the pot is thin.
void BM_GuideLine(benchmark::State& state)
{
    loadTables();
    RackedSimulation sim;
    for (BallBody& b : sim.balls)
        if (b.ballNumber > 1) b.takeOffTable();
    sim.balls[1].setBodyPosition(Vec2(0.8f * 992, 0.8f * 492));
    const PlanTable table = planOf(sim);
    FrameShare share(state);
    for (auto _ : state) {
        ComputerPlayer planner(table);
        ShotCandidate best = planner.findDirectShots();
        if (planner.directShots.empty() || best.cutCosine > ComputerPlayer::kThinCut) {
            planner.placeCueBall();
            best = planner.findDirectShots();
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_GuideLine);

}  // namespace

BENCHMARK_MAIN();
