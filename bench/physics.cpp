// The shot simulation with plain balls: one step while sixteen balls move,
// the costliest step of a break (the cue ball meeting the rack) and a
// full-rack break simulated to rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "RackedSimulation.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

constexpr float kBreakForce = 90, kBreakAngle = 0.003f;

// The contact rules play their sounds from the game's resources.
void findResources() { FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES}); }

void strikeBreak(RackedSimulation& sim) { sim.physics.strike(sim.cue(), kBreakForce, kBreakAngle, Vec2(0, 0)); }

// Whether the cue ball has reached the rack: an object ball moves. (A
// contact's touching flag would not say: the hit is solved within the
// step, and the balls are apart again at its end.)
bool rackMoving(const RackedSimulation& sim)
{
    for (size_t i = 1; i < sim.balls.size(); ++i)
        if (sim.balls[i].body->GetLinearVelocity().Length() > 0.01f) return true;
    return false;
}

// Spread over the cloth, each with its own heading.
Vec2 spreadSpot(size_t i) { return Vec2(100 + 110 * (i % 8), 150 + 190 * (i / 8)); }

void push(BallBody& b, size_t i)
{
    const float a = 0.7f * static_cast<float>(i);
    b.body->SetLinearVelocity(b2Vec2(8 * std::cos(a), 8 * std::sin(a)));
    b.body->SetAwake(true);
}

// A ball that has started to drop into a pocket (it then meets only the
// cushion) or has slowed down goes back to its spot with a new push, so every
// step has sixteen balls really moving. Returns how many went back.
int keepSixteenMoving(RackedSimulation& sim)
{
    int respotted = 0;
    for (size_t i = 0; i < sim.balls.size(); ++i) {
        BallBody& b = sim.balls[i];
        const bool dropping = b.isDropping() || !b.onTable;
        if (!dropping && b.body->GetLinearVelocity().Length() > 2) continue;
        b.putBackOnTable();
        b.setBodyPosition(spreadSpot(i));
        push(b, i);
        ++respotted;
    }
    return respotted;
}

void BM_StepSixteenMoving(benchmark::State& state)
{
    findResources();
    RackedSimulation sim;
    for (size_t i = 0; i < sim.balls.size(); ++i) {
        sim.balls[i].setBodyPosition(spreadSpot(i));
        push(sim.balls[i], i);
    }
    double respotted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sim.physics.step());
        respotted += keepSixteenMoving(sim);
    }
    // Balls put back per step: the check costs a little of each step.
    state.counters["respots_per_step"] = benchmark::Counter(respotted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepSixteenMoving);

// The dearest step of a break, found by timing every step of twenty breaks
// (each step's fastest time, so noise cannot pick it), then timed on its own.
// Reported with the step in which the cue ball reaches the rack
// (impact_step): they are one.
int costliestBreakStep(int* impact)
{
    using clock = std::chrono::steady_clock;
    std::vector<double> fastest;
    for (int run = 0; run < 20; ++run) {
        RackedSimulation sim;
        strikeBreak(sim);
        for (size_t n = 0; n < 600; ++n) {
            const auto start = clock::now();
            sim.physics.step();
            const double us = std::chrono::duration<double, std::micro>(clock::now() - start).count();
            if (fastest.size() <= n) fastest.push_back(us);
            fastest[n] = std::min(fastest[n], us);
            if (run == 0 && *impact == 0 && rackMoving(sim)) *impact = static_cast<int>(n) + 1;
        }
    }
    return static_cast<int>(std::max_element(fastest.begin(), fastest.end()) - fastest.begin()) + 1;
}

void BM_BreakCostliestStep(benchmark::State& state)
{
    findResources();
    int impact = 0;
    const int costliest = costliestBreakStep(&impact);
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<RackedSimulation>();
        strikeBreak(*sim);
        for (int i = 1; i < costliest; ++i) sim->physics.step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(sim->physics.step());
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["step"] = costliest;
    state.counters["impact_step"] = impact;
}
BENCHMARK(BM_BreakCostliestStep)->Unit(benchmark::kMicrosecond);

void BM_BreakToRest(benchmark::State& state)
{
    findResources();
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<RackedSimulation>();
        strikeBreak(*sim);
        state.ResumeTiming();
        steps += sim->physics.runToRest(60 * 120);
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_shot"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BreakToRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
