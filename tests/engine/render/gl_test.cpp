// The GL backend offscreen (EGL on Mesa): real GLSL ES 2 compiles and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// A 64 x 32 offscreen renderer whose visible size matches its pixels, so one world unit is one
// pixel and the positions in the tests can be read directly.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = GLRenderer::createOffscreen(64, 32);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        renderer->setVisibleSize(Size(64, 32));
    }
    void TearDown() override
    {
        // The engine lets go of its objects while the GL context still exists; the renderer goes
        // after that.
        Engine::reset();
        renderer.reset();
    }

    // A quad from (x0,y0) to (x1,y1) in world space.
    static std::vector<Vertex> quad(float x0, float y0, float x1, float y1, Color4B c)
    {
        // Corners in the order bottom left, bottom right, top left, top right. Texture v runs the
        // other way from y, so the first row of pixels appears at the top.
        std::vector<Vertex> v(4);
        v[0] = {x0, y0, 0, c, 0, 1};
        v[1] = {x1, y0, 0, c, 1, 1};
        v[2] = {x0, y1, 0, c, 0, 0};
        v[3] = {x1, y1, 0, c, 1, 0};
        return v;
    }
    void drawQuad(const std::vector<Vertex>& v, float z = 0, Texture2D* tex = nullptr, ProgramState* st = nullptr)
    {
        // Two triangles that share the diagonal between corners 1 and 2.
        static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        TrianglesDraw d;
        // The draw only points at the vertices. Callers often pass a temporary quad that is gone
        // after this call, so the renderer has to take what it needs within addTriangles.
        d.vertices = v.data();
        d.vertexCount = v.size();
        d.indices = idx;
        d.indexCount = 6;
        d.texture = tex;
        d.programState = st;
        renderer->addTriangles(d, z);
    }
    uint32_t pixelAt(int x, int yFromBottom)
    {
        // Reads back the whole frame for one pixel. Image rows count from the top, so 10 from the
        // bottom of 32 is row 21. The result is 0xRRGGBBAA; a missing image gives 0, which no
        // opaque colour equals.
        Image* img = renderer->newImageFromFrame();
        uint32_t p = img ? img->getPixel(x, img->getHeight() - 1 - yFromBottom) : 0;
        if (img) img->release();
        return p;
    }

    std::unique_ptr<GLRenderer> renderer;
};

// The host starts the driver loading before the launch; a renderer asked for
// meanwhile waits for it, and asking twice starts nothing more.
TEST(DriverPreload, ARendererMadeWhileTheDriverLoadsWaitsAndDraws)
{
    GLRenderer::preloadDriver();
    GLRenderer::preloadDriver();
    auto renderer = GLRenderer::createOffscreen(8, 8);
    ASSERT_NE(renderer, nullptr);
    renderer->setClearColor(Color4F(1, 0, 0, 1));
    renderer->beginFrame();
    renderer->endFrame();
    Image* img = renderer->newImageFromFrame();
    ASSERT_NE(img, nullptr);
    // Opaque red, from the clear alone: nothing was drawn in this frame.
    EXPECT_EQ(img->getPixel(4, 4), 0xFF0000FFu);
    img->release();
    renderer.reset();
    Engine::reset();
}

TEST_F(GLTest, ClearsAndDrawsSortedByGlobalZ)
{
    renderer->setClearColor(Color4F(0, 0, 1, 1));
    renderer->beginFrame();
    // Queued red first but with the higher global z: green is drawn first, then red over it.
    drawQuad(quad(0, 0, 32, 32, Color4B(255, 0, 0, 255)), 1);
    drawQuad(quad(0, 0, 32, 32, Color4B(0, 255, 0, 255)), 0);
    renderer->endFrame();
    EXPECT_EQ(pixelAt(10, 10), 0xFF0000FFu);
    // x = 50 lies outside both quads, so the blue clear colour is left.
    EXPECT_EQ(pixelAt(50, 10), 0x0000FFFFu);
    EXPECT_GE(renderer->getDeviceName().size(), 3u);
}

TEST_F(GLTest, TexturesSampleAndBlendWithStraightAlpha)
{
    const uint8_t px[4 * 2] = {255, 255, 255, 255, 255, 0, 0, 128};  // white, half-transparent red
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithRGBA(px, 2, 1));
    // Picks the nearest texel, so the left half is pure white and the right half pure red;
    // smoothing would mix the two around the middle.
    tex->setAliasTexParameters();
    renderer->setClearColor(Color4F(0, 0, 0, 1));
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B(255, 255, 255, 255)), 0, tex);
    renderer->endFrame();
    EXPECT_EQ(pixelAt(5, 5), 0xFFFFFFFFu);
    uint32_t right = pixelAt(60, 5);
    // Red 255 at alpha 128 over black gives about 128. If the colour were taken as already
    // multiplied by its alpha, the result would be 255.
    EXPECT_NEAR(int(right >> 24), 128, 2);
    EXPECT_EQ((right >> 16) & 0xFF, 0u);
    tex->release();
}

// Two bytes a pixel, sampled as (grey, grey, grey, alpha); updates take the same two bytes.
TEST_F(GLTest, GreyAlphaTexturesSampleAsGreyWithTheirAlphaAndTakeUpdates)
{
    const uint8_t px[2 * 2] = {255, 255, 128, 255};  // opaque white, opaque mid grey
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithGreyAlpha(px, 2, 1));
    // Two pixels of two bytes, not widened to four bytes each.
    EXPECT_EQ(tex->getPixels().size(), 4u);
    tex->setAliasTexParameters();
    renderer->setClearColor(Color4F(0, 0, 0, 1));
    auto draw = [&] {
        renderer->beginFrame();
        drawQuad(quad(0, 0, 64, 32, Color4B(255, 0, 255, 255)), 0, tex);  // tinted magenta
        renderer->endFrame();
    };
    draw();
    // White times magenta is magenta. On the right, grey 128 scales it to 0x80 in red and blue,
    // with the alpha still full.
    EXPECT_EQ(pixelAt(5, 5), 0xFF00FFFFu);
    EXPECT_EQ(pixelAt(60, 5), 0x800080FFu);
    const uint8_t clear[2] = {255, 0};
    ASSERT_TRUE(tex->updatePixels(0, 0, 1, 1, clear));
    draw();
    EXPECT_EQ(pixelAt(5, 5), 0x000000FFu) << "no alpha: the clear colour shows";
    // The update covered one texel, and its neighbour must not change.
    EXPECT_EQ(pixelAt(60, 5), 0x800080FFu);
    tex->release();
}

TEST_F(GLTest, CompileAndLinkErrorsAreReportedNotFatal)
{
    std::vector<std::string> lines;
    // Log lines go to a local vector meanwhile. The old sink has to be put back before the vector
    // goes out of scope.
    auto old = setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    struct Case { const char* name; std::string vs, fs; };
    // The first two cases pair a broken source with a working one, so the fault is in a known
    // stage. In the link case both shaders compile alone, but the fragment shader reads a varying
    // that the vertex shader never declares.
    const Case cases[] = {
        {"fragment syntax", ShaderProgram::vertexSourcePositionTextureColorNoMVP(),
         "precision mediump float; void main() { gl_FragColor = vec4(1.0) }"},
        {"vertex syntax", "void main() { gl_Position = ; }", ShaderProgram::fragmentSourcePositionColor()},
        {"link: varying missing in vertex", "attribute vec4 a_position; void main() { gl_Position = a_position; }",
         "precision mediump float; varying vec4 v_missing; void main() { gl_FragColor = v_missing; }"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        lines.clear();
        EXPECT_EQ(ShaderProgram::createWithSources(c.vs, c.fs), nullptr) << c.name;
        EXPECT_FALSE(lines.empty()) << c.name;
    }
    setLogSink(old);
    // Uses an object directly, because createWithSources returns null on failure and leaves
    // nothing to ask for the log.
    auto* p = new ShaderProgram();
    EXPECT_FALSE(p->initWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), "void main() { x; }"));
    EXPECT_NE(p->getLastLog(), "");
    p->release();
}

TEST_F(GLTest, UserProgramUniformsReachTheShader)
{
    const char* fs = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec4 u_tint;
uniform float u_gain;
void main() { gl_FragColor = vec4(u_tint.rgb * u_gain, 1.0); })";
    ShaderProgram* p = ShaderProgram::createWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), fs);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->findUniform("u_tint"), nullptr);
    // GL reports -1 for a uniform it does not know, so zero or more means a real location.
    EXPECT_GE(p->findUniform("u_tint")->location, 0);
    ProgramState* st = ProgramState::create(p);
    st->setUniformVec4("u_tint", Vec4(1, 0.5f, 0, 1));
    st->setUniformFloat("u_gain", 0.5f);
    st->setUniformFloat("u_not_declared", 3);  // kept, ignored by GL
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, nullptr, st);
    renderer->endFrame();
    uint32_t c = pixelAt(30, 10);
    // Tint (1, 0.5, 0) times gain 0.5 is (0.5, 0.25, 0), or about 128, 64 and 0 in bytes.
    EXPECT_NEAR(int(c >> 24), 128, 2);
    EXPECT_NEAR(int((c >> 16) & 0xFF), 64, 2);
    EXPECT_EQ(int((c >> 8) & 0xFF), 0);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(GLTest, ProgramRebuiltInPlaceSurvivesContextRecreation)
{
    const char* red = "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }";
    const char* green = "precision mediump float; void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
    ShaderProgram* p = ShaderProgram::createWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), red);
    ASSERT_NE(p, nullptr);
    ShaderCache::getInstance()->addProgram(p, "effect");
    ProgramState* st = ProgramState::create(p);
    // Holds the state across the recreation; it is used again afterwards with the same program
    // object.
    st->retain();
    int recreated = 0;
    // Rebuilds the cached program in place, in the order reset, compile, link, look up uniforms.
    // The new source is green, so the pixel check can tell it from the old one. An ASSERT that
    // fails in here leaves only this handler, not the test.
    renderer->setRecreatedHandler([&] {
        ++recreated;
        ShaderProgram* cached = ShaderCache::getInstance()->getProgram("effect");
        cached->reset();
        ASSERT_TRUE(cached->initWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), green));
        ASSERT_TRUE(cached->link());
        cached->updateUniforms();
    });
    renderer->recreateContext();
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("effect"), p);  // same object
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, nullptr, st);
    renderer->endFrame();
    // Green through a state made before the recreation: it points to the program object, which now
    // holds the new shaders.
    EXPECT_EQ(pixelAt(30, 10), 0x00FF00FFu);
    st->release();
    AutoreleasePool::getInstance()->clear();
}

TEST_F(GLTest, RecreationDispatchesTheEventAndTexturesUploadAgain)
{
    int heard = 0;
    auto* listener = EventListenerCustom::create(EVENT_RENDERER_RECREATED, [&](EventCustom*) { ++heard; });
    auto* events = Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithFixedPriority(listener, 1);
    const uint8_t px[4] = {0, 0, 255, 255};
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithRGBA(px, 1, 1));
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, tex);
    renderer->endFrame();
    renderer->recreateContext();
    // Already counted when recreateContext returns, without stepping a frame.
    EXPECT_EQ(heard, 1);
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, tex);  // the old GL name is gone: uploaded anew
    renderer->endFrame();
    EXPECT_EQ(pixelAt(10, 10), 0x0000FFFFu);
    // The listener refers to a local counter, so it must be gone before the test ends.
    events->removeEventListener(listener);
    tex->release();
}

// A texture from a file lets go of its pixels once the driver has them and
// decodes the file again for a new context; pixels changed since stay in memory.
TEST_F(GLTest, FileTexturesKeepNoCopyOnceUploadedAndComeBackFromTheFile)
{
    const std::string path = FileUtils::getInstance()->getWritablePath() + "green_blue.png";
    const uint8_t px[8] = {0, 255, 0, 255, 0, 0, 255, 255};
    Image file;
    ASSERT_TRUE(file.initWithRawData(px, sizeof px, 2, 1));
    ASSERT_TRUE(file.saveToFile(path));
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(tex, nullptr);
    tex->setAliasTexParameters();
    EXPECT_EQ(tex->getPixels().size(), 8u) << "kept until a GL renderer has it";
    auto draw = [&] {
        renderer->beginFrame();
        drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, tex);
        renderer->endFrame();
    };
    draw();
    // The first draw uploads the texture, and the copy in memory goes with it.
    EXPECT_TRUE(tex->getPixels().empty());
    EXPECT_EQ(pixelAt(10, 10), 0x00FF00FFu);
    EXPECT_EQ(pixelAt(50, 10), 0x0000FFFFu);

    renderer->recreateContext();
    draw();
    EXPECT_EQ(pixelAt(10, 10), 0x00FF00FFu) << "decoded from the file for the new context";
    EXPECT_EQ(pixelAt(50, 10), 0x0000FFFFu);

    const uint8_t red[4] = {255, 0, 0, 255};
    // Changes one of two pixels. The file still has the old colour there, so the whole 8-byte
    // picture has to be kept from now on.
    ASSERT_TRUE(tex->updatePixels(1, 0, 1, 1, red));
    draw();
    EXPECT_EQ(pixelAt(10, 10), 0x00FF00FFu);
    EXPECT_EQ(pixelAt(50, 10), 0xFF0000FFu);
    EXPECT_EQ(tex->getPixels().size(), 8u) << "the file no longer has these pixels";
    renderer->recreateContext();
    draw();
    // Red can only come from memory: decoding the file again would bring back blue.
    EXPECT_EQ(pixelAt(50, 10), 0xFF0000FFu);
}

TEST_F(GLTest, AFileTextureWhoseFileChangedSizeSaysSoAndTakesNoUpdate)
{
    const std::string path = FileUtils::getInstance()->getWritablePath() + "resized.png";
    // The first 8 bytes make the two-pixel image, and all 12 make the three-pixel one.
    const uint8_t px[12] = {0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    Image two, three;
    ASSERT_TRUE(two.initWithRawData(px, 8, 2, 1));
    ASSERT_TRUE(three.initWithRawData(px, 12, 3, 1));
    ASSERT_TRUE(two.saveToFile(path));
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(tex, nullptr);
    // Drawn once so that the texture is uploaded and keeps no pixels of its own; after that it
    // depends on the file.
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, tex);
    renderer->endFrame();
    ASSERT_TRUE(three.saveToFile(path));
    std::vector<std::string> lines;
    auto old = setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    const uint8_t red[4] = {255, 0, 0, 255};
    // A partial update needs the rest of the picture, which would have to come from the file. That
    // now holds 3 x 1 pixels instead of 2 x 1, so the update is refused.
    EXPECT_FALSE(tex->updatePixels(0, 0, 1, 1, red));
    renderer->recreateContext();
    renderer->beginFrame();
    drawQuad(quad(0, 0, 64, 32, Color4B::WHITE), 0, tex);
    renderer->endFrame();
    setLogSink(old);
    // The texture keeps its size and does not take over that of the new file.
    EXPECT_EQ(tex->getPixelsWide(), 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("resized.png"), std::string::npos);
}

TEST_F(GLTest, StencilClipsToTheShape)
{
    renderer->setClearColor(Color4F(0, 0, 0, 1));
    renderer->beginFrame();
    // Between Begin and Apply a quad only marks the stencil; between Apply and End drawing is
    // limited to the marks; after End it is free again. Everything has global z 0 and so stays in
    // this order.
    renderer->addStencilStep(StencilStep::Begin, 0);
    drawQuad(quad(0, 0, 16, 32, Color4B::WHITE));
    renderer->addStencilStep(StencilStep::Apply, 0);
    drawQuad(quad(0, 0, 64, 32, Color4B(255, 0, 0, 255)));
    renderer->addStencilStep(StencilStep::End, 0);
    drawQuad(quad(40, 0, 64, 32, Color4B(0, 0, 255, 255)));
    renderer->endFrame();
    // Red, not the white of the shape, at x = 8; the red quad also spans x = 30, but there it is
    // clipped and black remains.
    EXPECT_EQ(pixelAt(8, 8), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(30, 8), 0x000000FFu);
    EXPECT_EQ(pixelAt(50, 8), 0x0000FFFFu);
}

TEST_F(GLTest, RenderTargetOutsideAFrameIsReadableAtOnce)
{
    RenderTarget rt;
    rt.texture = new Texture2D();
    ASSERT_TRUE(rt.texture->initAsRenderTarget(8, 4));
    rt.width = 8;
    rt.height = 4;
    // No frame is open here, so endTarget has to finish the drawing itself for the read below to
    // find it. The target is cleared to white with zero alpha.
    renderer->beginTarget(&rt, 0, true, Color4F(1, 1, 1, 0));
    drawQuad(quad(0, 0, 4, 4, Color4B(0, 255, 0, 255)));
    renderer->endTarget();
    Image* img = renderer->newImageFromTarget(&rt, true);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), 8);
    // The green quad is as high as the target, so this check does not depend on which way up the
    // rows are read.
    EXPECT_EQ(img->getPixel(1, 1), 0x00FF00FFu);
    EXPECT_EQ(img->getPixel(6, 1) & 0xFF, 0u);
    img->release();
    rt.texture->release();
}

}  // namespace
