// Frames of a busy screen on the GL backend offscreen (Mesa's software
// rasteriser here): 200 sprites and 20 labels. Each frame is timed up to
// glFinish, with the CPU of every thread counted (the rasteriser's own
// threads do most of the drawing).
//   BM_DrawFrame  every sprite turns: update and draw of every frame
//   BM_IdleFrame  nothing moves: the frame loop ticks and draws nothing
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

Texture2D* ballTexture()
{
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * 32 + x) * 4];
            float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            bool in = dx * dx + dy * dy < 240;
            p[0] = 230, p[1] = 180, p[2] = 40, p[3] = in ? 255 : 0;
        }
    Image img;
    img.initWithRawData(px.data(), px.size(), 32, 32);
    return TextureCache::getInstance()->addImage(&img, "bench-ball");
}

Scene* busyScene(bool moving)
{
    Scene* scene = Scene::create();
    Texture2D* tex = ballTexture();
    for (int i = 0; i < 200; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(static_cast<float>(20 + (i % 20) * 62), static_cast<float>(40 + (i / 20) * 60));
        if (moving) s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        scene->addChild(s);
    }
    for (int i = 0; i < 20; ++i) {
        Label* l = Label::createWithSystemFont("Label " + std::to_string(i), "", 24);
        l->enableOutline(Color4B(0, 0, 0, 192), 1);
        l->setPosition(static_cast<float>(100 + (i % 5) * 250), static_cast<float>(600 + (i / 5) * 25));
        scene->addChild(l);
    }
    return scene;
}

void runFrames(benchmark::State& state, bool moving)
{
    auto renderer = GLRenderer::createOffscreen(1440, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    Engine::reset();
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    director->runWithScene(busyScene(moving));
    director->stepFrames(2);  // glyphs rendered, textures uploaded
    renderer->finish();
    uint64_t drawn = 0;
    for (auto _ : state) {
        director->stepFrames(1);
        renderer->finish();
        drawn += director->isLastFrameDrawn() ? 1 : 0;
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCallCount());
    state.counters["commands"] = static_cast<double>(renderer->getDrawnCommandCount());
    state.counters["drawn_share"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    Engine::reset();
}

void BM_DrawFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_IdleFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
