// The table's physics: one world step (with every ball's frame step) while
// sixteen balls move, the costliest step of a break (the cue ball meeting
// the rack) and a full-rack break simulated to rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/FileUtils.h"
#include "foundation/GameUtils.h"
#include "table/BallSprite.h"
#include "table/Physics.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

struct Table {
    std::unique_ptr<Physics> physics = std::make_unique<Physics>();
    std::vector<BallSprite*> balls;

    Table()
    {
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
        GameUtils::g_tableSpec = TableSpec{};
        physics->buildTable();
        const float r = GameUtils::g_tableSpec.ballRadius;
        add(0, Vec2(248, 246));
        const float d = 2 * r + 0.2f;
        int n = 1;
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i <= row; ++i) add(n++, Vec2(744 + row * d * 0.8660254f, 246 + (i - row * 0.5f) * d));
    }
    ~Table()
    {
        physics.reset();
        for (BallSprite* b : balls) b->release();
    }
    void add(int number, const Vec2& p)
    {
        BallSprite* b = BallSprite::create(number, GameUtils::g_tableSpec.ballRadius, p, physics.get());
        b->retain();
        balls.push_back(b);
    }
    // One table frame; false once every body sleeps.
    bool frame()
    {
        physics->world->Step(kDt, Physics::kVelocityIterations, Physics::kPositionIterations);
        bool awake = false;
        for (BallSprite* b : balls) {
            if (!b->body->IsAwake()) continue;
            awake = true;
            b->update(kDt);
        }
        return awake;
    }
    void strike(float force, float angle)
    {
        b2Body* cue = balls[0]->body;
        cue->ApplyLinearImpulse(b2Vec2(force * std::cos(angle), force * std::sin(angle)), cue->GetWorldCenter(), true);
    }
    // Whether the cue ball has reached the rack: an object ball moves. (A
    // contact's touching flag would not say: the hit is solved within the
    // step, and the balls are apart again at its end.)
    bool rackMoving() const
    {
        for (size_t i = 1; i < balls.size(); ++i)
            if (balls[i]->body->GetLinearVelocity().Length() > 0.01f) return true;
        return false;
    }
};

constexpr float kBreakForce = 90, kBreakAngle = 0.003f;

// Spread over the cloth, each with its own heading.
Vec2 spreadSpot(size_t i) { return Vec2(100 + 110 * (i % 8), 150 + 190 * (i / 8)); }

void push(BallSprite* b, size_t i)
{
    const float a = 0.7f * static_cast<float>(i);
    b->body->SetLinearVelocity(b2Vec2(8 * std::cos(a), 8 * std::sin(a)));
    b->body->SetAwake(true);
}

// A ball that has started to drop into a pocket (it then meets only the
// cushion) or has slowed down goes back to its spot with a new push, so every
// step has sixteen balls really moving. Returns how many went back.
int keepSixteenMoving(Table& table)
{
    int respotted = 0;
    for (size_t i = 0; i < table.balls.size(); ++i) {
        BallSprite* b = table.balls[i];
        const bool dropping = b->body->GetFixtureList()->GetFilterData().maskBits != 0xFFFF;
        if (!dropping && b->body->GetLinearVelocity().Length() > 2) continue;
        b->reset();
        b->setBallPosition(spreadSpot(i));
        push(b, i);
        ++respotted;
    }
    return respotted;
}

void BM_WorldStepSixteenMoving(benchmark::State& state)
{
    Table table;
    for (size_t i = 0; i < table.balls.size(); ++i) {
        table.balls[i]->setBallPosition(spreadSpot(i));
        push(table.balls[i], i);
    }
    double respotted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.frame());
        respotted += keepSixteenMoving(table);
    }
    // Balls put back per step: the check costs a little of each step.
    state.counters["respots_per_step"] = benchmark::Counter(respotted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldStepSixteenMoving);

// The dearest step of a break, found by timing every step of twenty breaks
// (each step's fastest time, so noise cannot pick it), then timed on its own.
// Reported with the step in which the cue ball reaches the rack
// (impact_step): they are one.
int costliestBreakStep(int* impact)
{
    using clock = std::chrono::steady_clock;
    std::vector<double> fastest;
    for (int run = 0; run < 20; ++run) {
        Table t;
        t.strike(kBreakForce, kBreakAngle);
        for (size_t n = 0; n < 600; ++n) {
            const auto start = clock::now();
            t.frame();
            const double us = std::chrono::duration<double, std::micro>(clock::now() - start).count();
            if (fastest.size() <= n) fastest.push_back(us);
            fastest[n] = std::min(fastest[n], us);
            if (run == 0 && *impact == 0 && t.rackMoving()) *impact = static_cast<int>(n) + 1;
        }
    }
    return static_cast<int>(std::max_element(fastest.begin(), fastest.end()) - fastest.begin()) + 1;
}

void BM_BreakCostliestStep(benchmark::State& state)
{
    int impact = 0;
    const int costliest = costliestBreakStep(&impact);
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        table->strike(kBreakForce, kBreakAngle);
        for (int i = 1; i < costliest; ++i) table->frame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(table->frame());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["step"] = costliest;
    state.counters["impact_step"] = impact;
}
BENCHMARK(BM_BreakCostliestStep)->Unit(benchmark::kMicrosecond);

void BM_BreakToRest(benchmark::State& state)
{
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        table->strike(kBreakForce, kBreakAngle);
        state.ResumeTiming();
        int n = 0;
        while (table->frame() && n < 60 * 120) ++n;
        steps += n;
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_shot"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BreakToRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
