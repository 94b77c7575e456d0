// One frame of a busy screen on the GL backend offscreen: 200 sprites and 20
// labels, update (actions moving them) and draw, read back so the GPU work counts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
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

void BM_DrawFrame(benchmark::State& state)
{
    auto renderer = GLRenderer::createOffscreen(1440, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    auto* director = Director::getInstance();
    director->reset();
    director->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    Texture2D* tex = ballTexture();
    for (int i = 0; i < 200; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(static_cast<float>(20 + (i % 20) * 62), static_cast<float>(40 + (i / 20) * 60));
        s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        scene->addChild(s);
    }
    for (int i = 0; i < 20; ++i) {
        Label* l = Label::createWithSystemFont("Label " + std::to_string(i), "", 24);
        l->enableOutline(Color4B(0, 0, 0, 192), 1);
        l->setPosition(static_cast<float>(100 + (i % 5) * 250), static_cast<float>(600 + (i / 5) * 25));
        scene->addChild(l);
    }
    director->runWithScene(scene);
    director->stepFrames(2);  // labels rasterised, textures uploaded
    for (auto _ : state) {
        director->stepFrames(1);
        Image* img = renderer->newImageFromFrame();  // waits for the frame to finish
        benchmark::DoNotOptimize(img);
        img->release();
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCallCount());
    director->reset();
    director->setRenderer(nullptr);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
