// Labels of a HUD and a popup, on the GL backend offscreen:
//   BM_LabelTextChange  a score counter set to a new number (layout and
//                       quads; no file is read, glyphs come from the atlas)
//   BM_Popup60Labels    a popup of 60 labels made, shown and drawn (to
//                       glFinish, the CPU of every thread counted)
// Heap allocations are counted (operator new) and reported per change / popup.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/GLRenderer.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

void BM_LabelTextChange(benchmark::State& state)
{
    Label* score = Label::createWithSystemFont("Score 0", "", 28);
    score->retain();
    score->enableOutline(Color4B::BLACK, 2);
    for (int i = 0; i < 10; ++i) score->setString("Score " + std::to_string(1234567890 + i));  // every digit seen
    std::string texts[64];
    for (int i = 0; i < 64; ++i) texts[i] = "Score " + std::to_string(100000 + i * 7919);
    size_t n = 0;
    const long before = g_allocations.load();
    for (auto _ : state) score->setString(texts[n++ % 64]);
    state.counters["allocs_per_change"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    score->release();
}
BENCHMARK(BM_LabelTextChange)->Unit(benchmark::kMicrosecond);

void BM_Popup60Labels(benchmark::State& state)
{
    auto renderer = GLRenderer::createOffscreen(1440, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    Engine::reset();
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->stepFrames(1);
    const char* words[] = {"Level", "Score", "Best", "Stars", "Shots", "Time", "Combo", "Bank shots"};
    long allocations = 0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        Node* popup = Node::create();
        for (int i = 0; i < 60; ++i) {
            Label* l = Label::createWithSystemFont(std::string(words[i % 8]) + " " + std::to_string(i * 37), "", 20.f + (i % 3) * 4);
            if (i % 2) l->enableOutline(Color4B::BLACK, 1);
            l->setPosition(static_cast<float>(200 + (i % 6) * 180), static_cast<float>(100 + (i / 6) * 50));
            popup->addChild(l);
        }
        scene->addChild(popup);
        director->stepFrames(1);
        renderer->finish();
        allocations += g_allocations.load() - before;
        drawCalls = renderer->getDrawCallCount();
        state.PauseTiming();
        popup->removeFromParent();
        director->stepFrames(1);
        renderer->finish();
        state.ResumeTiming();
    }
    state.counters["allocs_per_popup"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    Engine::reset();
}
BENCHMARK(BM_Popup60Labels)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
