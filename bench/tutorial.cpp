// The tutorial on a game screen running headless on the manual clock. Each
// reports its time as a share of a 60 Hz frame (frame_share, 1 = 16.7 ms).
//   BM_TutorialGuideLine  the guide redrawn: a planner over the cue ball and
//                         ball 1, its straightest pot, the line and circle
//   BM_TutorialAimChange  one aim change in the first step: the prediction,
//                         the angle filter, the arrow and the hand
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "RecordingHost.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "play/GameScene.h"
#include "play/TutorialMode.h"
#include "table/CueStick.h"
#include "table/ShotController.h"

namespace {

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

// A fresh tutorial screen, running; null when it cannot be made.
TutorialMode* runTutorial()
{
    setenv("BILLIARDS_AUDIO", "recording", 0);
    auto* files = engine::FileUtils::getInstance();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("billiards-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    files->setWritablePath(dir.string());
    files->setResourceRoot(BILLIARDS_RESOURCES);
    files->setSearchPaths({BILLIARDS_RESOURCES});
    engine::Clock::setManual(true);
    engine::Engine::reset();
    static auto host = installRecordingHost();
    for (const char* sheet : {"sheets/common.json", "sheets/game.json"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    CueStick::loadCatalogue();
    GameUtils::g_gameType = 2;
    GameUtils::setTableSpec(0);
    engine::Scene* scene = GameScene::createScene();
    if (!scene) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->stepFrames(2);
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child)) return dynamic_cast<TutorialMode*>(game->mode);
    return nullptr;
}

void BM_TutorialGuideLine(benchmark::State& state)
{
    TutorialMode* tutorial = runTutorial();
    if (!tutorial) {
        state.SkipWithError("no tutorial screen");
        return;
    }
    FrameShare share(state);
    for (auto _ : state) {
        tutorial->drawLine();
        benchmark::DoNotOptimize(tutorial->getTargetAngle());
    }
}
BENCHMARK(BM_TutorialGuideLine);

void BM_TutorialAimChange(benchmark::State& state)
{
    TutorialMode* tutorial = runTutorial();
    if (!tutorial) {
        state.SkipWithError("no tutorial screen");
        return;
    }
    ShotController& shot = *ShotController::getInstance();
    // Two aims either side of the start, never near enough to snap.
    const float aims[2] = {tutorial->getTargetAngle() - 0.5f, tutorial->getTargetAngle() - 0.7f};
    size_t i = 0;
    FrameShare share(state);
    for (auto _ : state) {
        shot.setAngle(aims[i++ & 1]);
        benchmark::DoNotOptimize(shot.aimAngle);
    }
}
BENCHMARK(BM_TutorialAimChange);

}  // namespace

BENCHMARK_MAIN();
