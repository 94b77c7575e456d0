// A whole shot as the player makes it, from the power meter's release to the
// judging: the stroke, every frame of the roll (world step, ball frames,
// pocket drops, tray), the shot record filled by the contact hooks, and the
// aim refresh of the next turn. Frames run headless (no drawing), so the
// time is the game's own work.
//
// Reported per shot: the frames it took and real_per_rolled, the seconds of
// work per second the balls roll (1/60 s a frame). Below 1 the game keeps up
// with the table; the rest of a frame is left for drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "table/BallTrayNode.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/Shooter.h"
#include "table/ShotController.h"
#include "table/ShotJudge.h"
#include "table/SpinButton.h"
#include "table/Table.h"
#include "table/TargetBallNode.h"

using namespace engine;

namespace {

struct BenchShooter : Shooter {
    void endTurn() override {}
};

// Judges like a game mode would need to: the aim of the next turn.
struct BenchJudge : ShotJudge {
    void judgeShot() override
    {
        ++judged;
        ShotController::getInstance()->aimAtNearestBall();
    }
    Shooter* getLocalHumanPlayer() override { return &shooter; }
    BenchShooter shooter;
    int judged = 0;
};

struct ShotScene {
    ShotScene()
    {
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
        auto* frames = SpriteFrameCache::getInstance();
        for (const char* sheet : {"sheets/ball_overlays.json", "sheets/table_overlays.json", "sheets/game.json"})
            frames->addSpriteFramesWithFile(sheet);
        CueStick::loadCatalogue();
        GameUtils::setTableSpec(1);
        std::srand(7);
        scene = Scene::create();
        scene->retain();
        table = Table::create();
        scene->addChild(table, 1);
        const float r = GameUtils::g_tableSpec.ballRadius, d = 2 * r + 0.2f;
        int n = 1;
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i <= row; ++i)
                table->addBall(n++, Vec2(744 + row * d * 0.8660254f, 246 + (i - row * 0.5f) * d));
        tray = BallTrayNode::create();
        meter = PowerMeter::create();
        auto* wheel = FineAimWheel::create();
        auto* preview = TargetBallNode::create(36);
        auto* spin = SpinButton::create();
        for (Node* c : {static_cast<Node*>(tray), static_cast<Node*>(meter), static_cast<Node*>(wheel),
                        static_cast<Node*>(preview), static_cast<Node*>(spin)})
            scene->addChild(c, 10);
        tray->setSide(2);
        tray->setPosition(Vec2(640, 40));
        tray->setShownPosition(tray->getPosition());
        meter->setHome(kMeterHome);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->stepFrames(1);
        ShotControls parts;
        parts.screen = scene;
        parts.table = table;
        parts.fineAimWheel = wheel;
        parts.powerMeter = meter;
        parts.ballTray = tray;
        parts.targetPreview = preview;
        parts.spinButton = spin;
        parts.gameMode = &judge;
        ShotController::getInstance()->init(parts);
        GameUtils::g_shotRecord.shooter = &judge.shooter;
    }
    ~ShotScene()
    {
        ShotController::getInstance()->release(scene);
        Director::getInstance()->reset();
        scene->release();
    }

    // The break: the rack back home, the cue ball on its spot aimed at the
    // apex, the meter pulled to `power` and let go. Adds the frames and the
    // seconds from the release until the shot was judged.
    void playBreak(float power, long& frames, double& seconds)
    {
        table->reset();
        GameUtils::g_shotRecord.breakShot = true;
        ShotController& c = *ShotController::getInstance();
        c.setTouchEnabled(true);
        Director::getInstance()->stepFrames(15);  // the meter slides in
        c.aimAt(Vec2(744, 246));
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        // The bar runs from y 110 (power 100) to 490 (power 0) at this home.
        const Vec2 grip(kMeterHome.x, 490 - 3.8f * power);
        events->handleTouchesBegin({1}, {grip});
        const int before = judge.judged;
        const auto t0 = std::chrono::steady_clock::now();
        events->handleTouchesEnd({1}, {grip});
        for (int n = 0; judge.judged == before && n < 60 * 120; ++n) {
            Director::getInstance()->stepFrames(1);
            ++frames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    static constexpr Vec2 kMeterHome{1228, 300};
    Scene* scene = nullptr;
    Table* table = nullptr;
    BallTrayNode* tray = nullptr;
    PowerMeter* meter = nullptr;
    BenchJudge judge;
};

void BM_WholeShotReleaseToJudging(benchmark::State& state)
{
    ShotScene s;
    const float power = static_cast<float>(state.range(0));
    double real = 0;
    long frames = 0;
    for (auto _ : state) s.playBreak(power, frames, real);
    const double rolled = frames / 60.0;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["real_per_rolled"] = rolled > 0 ? real / rolled : 0;
}
BENCHMARK(BM_WholeShotReleaseToJudging)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
