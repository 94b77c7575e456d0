// The table's physics: one world step (with every ball's frame step) while
// sixteen balls move, and a full-rack break simulated to rest.
#include <benchmark/benchmark.h>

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
};

void BM_WorldStepSixteenMoving(benchmark::State& state)
{
    Table table;
    // Spread the balls out and keep them all moving.
    for (size_t i = 0; i < table.balls.size(); ++i) {
        BallSprite* b = table.balls[i];
        b->setBallPosition(Vec2(100 + 110 * (i % 8), 150 + 190 * (i / 8)));
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 60 == 0) {
            for (size_t i = 0; i < table.balls.size(); ++i) {
                const float a = 0.7f * static_cast<float>(i);
                table.balls[i]->body->SetLinearVelocity(b2Vec2(8 * std::cos(a), 8 * std::sin(a)));
                table.balls[i]->body->SetAwake(true);
            }
        }
        benchmark::DoNotOptimize(table.frame());
    }
}
BENCHMARK(BM_WorldStepSixteenMoving);

void BM_BreakToRest(benchmark::State& state)
{
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        table->strike(90, 0.003f);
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
