// Sprites, sprite frames and sheets, drawn through the recording backend.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutLoader.h"

using namespace engine;

namespace {

const std::string kData = BILLIARDS_TEST_DATA;

// Draws through a RecordingRenderer, which keeps a list of draw calls that the tests read back
// instead of pixels. The recorder is a member, so it is still alive when TearDown resets the
// engine that points to it.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->addSearchPath(kData, true);
        Engine::reset();
        Director::getInstance()->setRenderer(&recorder);
    }
    void TearDown() override
    {
        Engine::reset();
        FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
    }
    // Runs `scene` and draws one frame.
    void drawFrame(Scene* scene)
    {
        if (Director::getInstance()->getRunningScene() != scene) Director::getInstance()->runWithScene(scene);
        Director::getInstance()->stepFrames(1);
    }
    // Compares one quad corner: position in x and y, texture coordinates in u and vv. Failures are
    // reported at these lines, so a caller that loops adds SCOPED_TRACE to name its row.
    static void expectCorner(const Vertex& v, float x, float y, float u, float vv)
    {
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
        EXPECT_FLOAT_EQ(v.u, u);
        EXPECT_FLOAT_EQ(v.v, vv);
    }

    RecordingRenderer recorder;
    // Fetched when the fixture is built, which is before SetUp resets the engine, so the tests
    // count on the cache object staying the same through a reset.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteTest, FromFileTakesTheImageSizeAndMissingFilesGiveNull)
{
    Sprite* s = Sprite::create("box8x4.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    ASSERT_NE(s->getSpriteFrame(), nullptr);  // a frame of its own texture
    EXPECT_EQ(s->getSpriteFrame()->getRect().size.height, 4);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

TEST_F(SpriteTest, SheetFramesKeepTrimAndRotation)
{
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.json"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheet.json"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);  // the two malformed entries are skipped
    EXPECT_EQ(frames->getSpriteFrameByName("broken.png"), nullptr);

    // One row per frame of the sheet. The quad's corners are indexed 0 lower left, 2 upper left
    // and 3 upper right; v grows downwards, so the lower corner of an unturned frame has the
    // larger v.
    struct Case {
        const char* name;
        Size content;
        Vertex bl, tr;   // node-space corners with their texture coordinates
        Vec2 tlUV;       // tells a rotated frame apart
    };
    // The texture is 64 x 32. The trimmed frame keeps 20 x 10 of a 30 x 20 original: centred it
    // would start at (5, 5), and its offset of (3, -2) moves it to (8, 3). The rotated one starts
    // at (2 + 1, 1 + 1) = (3, 2).
    const Case cases[] = {
        {"plain.png", Size(20, 10), {0, 0, 0, {}, 0, 10 / 32.f}, {20, 10, 0, {}, 20 / 64.f, 0}, {0, 0}},
        {"trimmed.png", Size(30, 20), {8, 3, 0, {}, 0, 10 / 32.f}, {28, 13, 0, {}, 20 / 64.f, 0}, {0, 0}},
        // Stored turned clockwise in a 10 x 20 region at (32, 0).
        {"rotated.png", Size(24, 12), {3, 2, 0, {}, 0.5f, 0}, {23, 12, 0, {}, 42 / 64.f, 20 / 32.f},
         {42 / 64.f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.content);
        const Vertex* q = s->getQuad();
        expectCorner(q[0], c.bl.x, c.bl.y, c.bl.u, c.bl.v);
        expectCorner(q[3], c.tr.x, c.tr.y, c.tr.u, c.tr.v);
        // The two corners above could also come from an unturned frame shown upside down; the
        // upper left one settles it. For the clockwise-stored frame it maps to the region's upper
        // right, u (32 + 10) / 64 and v 0.
        EXPECT_FLOAT_EQ(q[2].u, c.tlUV.x);
        EXPECT_FLOAT_EQ(q[2].v, c.tlUV.y);
        EXPECT_EQ(s->getSpriteFrame(), frames->getSpriteFrameByName(c.name));
    }
    EXPECT_TRUE(frames->getSpriteFrameByName("rotated.png")->isRotated());
}

TEST_F(SpriteTest, FlippingMirrorsImageAndTrimOffset)
{
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.json"));
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    s->setFlippedX(true);
    const Vertex* q = s->getQuad();
    // Flipping swaps which edge of the image each corner shows: the left corner now takes the
    // right edge's u of 20/64. The 20-wide image ends at 22, leaving on the right the margin of 8
    // that was on the left before.
    expectCorner(q[0], 2, 3, 20 / 64.f, 10 / 32.f);  // offset x mirrored: -3 + 5
    expectCorner(q[3], 22, 13, 0, 0);
    s->setFlippedX(false);
    s->setFlippedY(true);
    q = s->getQuad();
    expectCorner(q[0], 8, 7, 0, 0);  // offset y mirrored: 2 + 5
}

TEST_F(SpriteTest, BadSheetsLoadNothingAndRemovalKeepsFramesInUse)
{
    EXPECT_FALSE(frames->addSpriteFramesWithFile("missing.json"));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("not_a_sheet.json"));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("no_texture.json"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);

    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.json"));
    SpriteFrame* before = frames->getSpriteFrameByName("plain.png");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.json"));  // already loaded: no change
    EXPECT_EQ(frames->getSpriteFrameByName("plain.png"), before);

    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->retain();
    frames->removeSpriteFramesFromFile("sheet.json");
    frames->removeSpriteFramesFromFile("never-loaded.json");
    EXPECT_EQ(frames->getSpriteFrameByName("plain.png"), nullptr);
    // The cache has let go of the frame, yet the sprite's rect and texture stay valid, so the
    // sprite needs references of its own.
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(0, 0, 20, 10));
    EXPECT_NE(s->getTexture(), nullptr);
    s->release();
}

// Sheets may arrive in a download: nesting deep enough to run a recursive
// parser's stack out is refused, from a layout too; ordinary depth loads.
TEST_F(SpriteTest, DeeplyNestedSheetsAreRefused)
{
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    auto sheet = [&](const std::string& name, const std::string& text) {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, folder + name));
        return folder + name;
    };
    const std::string deep(1000000, '[');
    // Ends inside the open frames object, and frame ends inside the open a.png entry, so each text
    // built from them adds its own closing braces or, for deepFrame, leaves them off.
    const std::string prefix = "{\"texture\": \"" + kData + "/sheet.png\", \"frames\": {";
    const std::string frame = "\"a.png\": {\"frame\": [0, 0, 4, 4]";
    const std::string bottomless = sheet("bottomless.json", deep);
    const std::string deepFrame = sheet("deep_frame.json", prefix + frame + ", \"extra\": " + deep);
    // The only one of the three whose brackets balance, so its depth alone is the reason to refuse
    // it. A good frame comes before the deep part, and the zero count below shows that no frame is
    // kept from a refused sheet.
    const std::string deepEnd =
        sheet("deep_end.json", prefix + frame + "}}, \"meta\": " + deep + std::string(deep.size(), ']') + "}");
    // The same shape with six levels of nesting under a key the frame doesn't need. A depth limit
    // set too low, or a parser that rejects unknown keys, would show here.
    const std::string shallow =
        sheet("shallow.json", prefix + frame + ", \"extra\": [[[[[[1]]]]]]}}, \"meta\": {\"a\": {\"b\": [[2]]}}}");

    for (const std::string& path : {bottomless, deepFrame, deepEnd}) {
        EXPECT_FALSE(frames->addSpriteFramesWithFile(path)) << path;
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(path)) << path;
    }
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    // A layout naming the sheet still builds, without the sheet's frames.
    Node* layout = LayoutLoader::loadFromString(
        "{\"sheets\": [\"" + deepEnd + "\"], \"root\": {\"type\": \"Node\"}}", folder, "deep sheet layout");
    EXPECT_NE(layout, nullptr);
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);

    EXPECT_TRUE(frames->addSpriteFramesWithFile(shallow));
    EXPECT_NE(frames->getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SpriteTest, TextureRectAndSetTexture)
{
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    EXPECT_EQ(s->getTexture(), nullptr);
    // Without a texture the rect still sets the content size; plain coloured rectangles can be
    // made this way.
    s->setTextureRect(Rect(0, 0, 50, 20));
    EXPECT_EQ(s->getContentSize(), Size(50, 20));
    s->setTexture("box8x4.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 4));
    // A rect past the texture (tiling under repeat wrap).
    s->setTextureRect(Rect(0, -4, 16, 4));
    // Coordinates are not clamped to 0..1: the right edge is 16 / 8 = 2 and the top edge -4 / 4 =
    // -1.
    EXPECT_FLOAT_EQ(s->getQuad()[3].u, 2.0f);
    EXPECT_FLOAT_EQ(s->getQuad()[3].v, -1.0f);
    s->setTexture("missing.png");  // stays as it was
    EXPECT_EQ(s->getContentSize(), Size(16, 4));
}

TEST_F(SpriteTest, DrawOrderIsGlobalZThenTreeOrderAndSkipsInvisible)
{
    Scene* scene = Scene::create();
    auto make = [&](Node* parent, int localZ, float globalZ, const char* name) {
        Sprite* s = Sprite::create("box8x4.png");
        s->setName(name);
        s->setGlobalZOrder(globalZ);
        parent->addChild(s, localZ);
        return s;
    };
    Sprite* a = make(scene, 0, 0, "a");
    make(scene, -1, 0, "behind");
    Sprite* top = make(scene, 0, 5, "top");
    make(a, 0, 0, "a.child");
    make(scene, 2, 0, "b");
    // A hidden node takes its subtree with it; the child's own global z of 9 doesn't bring it
    // back.
    Sprite* hidden = make(scene, 1, 0, "hidden");
    make(hidden, 0, 9, "hidden.child");
    hidden->setVisible(false);
    make(top, -3, 0, "top.child");  // global z 0: back in tree order
    drawFrame(scene);
    std::vector<std::string> order;
    for (const auto* e : recorder.getDraws()) order.push_back(e->node->getName());
    // Tree order by local z is behind, a, top, hidden, b. The sprite top is drawn after all of
    // global z 0, but its child doesn't inherit the 5 and stays at its parent's place in the tree,
    // between a.child and b.
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "a", "a.child", "top.child", "b", "top"}));
}

TEST_F(SpriteTest, CascadedOpacityAndColourReachTheVertices)
{
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    scene->addChild(parent);
    Sprite* s = Sprite::create("box8x4.png");
    s->setColor(Color3B(100, 200, 255));
    s->setOpacity(255);
    parent->addChild(s);
    drawFrame(scene);
    auto draws = recorder.getDrawsOf(s);
    ASSERT_EQ(draws.size(), 1u);
    // Each channel is child * parent / 255: red 100 * 255 / 255 = 100, green 200 * 0 / 255 = 0,
    // blue 255, and alpha 255 * 128 / 255 = 128.
    EXPECT_EQ(draws[0]->color, Color4B(100, 0, 255, 128));
    EXPECT_EQ(draws[0]->vertices[0].color, Color4B(100, 0, 255, 128));
    EXPECT_EQ(draws[0]->texture, s->getTexture());
    EXPECT_EQ(draws[0]->blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(SpriteTest, VerticesAreInWorldSpaceForTheDefaultProgram)
{
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("box8x4.png");
    s->setPosition(100, 50);
    s->setScale(2);
    scene->addChild(s);
    drawFrame(scene);
    auto draws = recorder.getDrawsOf(s);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 92);  // 100 - 8/2*2
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, 46);
    EXPECT_FLOAT_EQ(draws[0]->vertices[3].x, 108);
    // With the default program, scale and position are already in the vertices when they reach the
    // renderer: the lower edge is 50 - 4 / 2 * 2 = 46 and the right edge 100 + 8 / 2 * 2 = 108.
    EXPECT_EQ(draws[0]->program, ShaderCache::getInstance()->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP));
}

TEST_F(SpriteTest, UniformsAndProgramStatesAreRecordedPerDraw)
{
    const char* fs = "precision mediump float; uniform float u_radius; uniform mat4 u_rotation;"
                     " uniform vec3 u_light; void main() { gl_FragColor = vec4(u_radius); }";
    ShaderProgram* p =
        ShaderProgram::createWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), fs);
    ASSERT_NE(p, nullptr);  // no GL here: accepted, uniforms read from the source
    EXPECT_NE(p->findUniform("u_radius"), nullptr);
    EXPECT_NE(p->findUniform("u_light"), nullptr);
    EXPECT_NE(p->findUniform("u_PMatrix"), nullptr);
    ShaderCache::getInstance()->addProgram(p, "ball");

    Scene* scene = Scene::create();
    Sprite* a = Sprite::create("box8x4.png");
    Sprite* b = Sprite::create("box8x4.png");
    ProgramState* sa = ProgramState::create(p);
    sa->setUniformFloat("u_radius", 12.5f);
    sa->setUniformVec3("u_light", Vec3(0.1f, -0.2f, 0.9f));
    Mat4 rot = Mat4::createRotationZ(0.5f);
    sa->setUniformMat4("u_rotation", rot);
    a->setProgramState(sa);
    // Unlike create, getOrCreateWithProgram returns the same state on each call for one program,
    // so a value set on it applies to the sprites sharing it.
    ProgramState* shared = ProgramState::getOrCreateWithProgram(p);
    EXPECT_EQ(ProgramState::getOrCreateWithProgram(p), shared);
    b->setProgramState(shared);
    scene->addChild(a);
    scene->addChild(b);
    EXPECT_EQ(a->getShaderProgram(), p);
    drawFrame(scene);

    auto da = recorder.getDrawsOf(a);
    ASSERT_EQ(da.size(), 1u);
    EXPECT_EQ(da[0]->program, p);
    EXPECT_EQ(da[0]->programState, sa);
    // The record holds the values set on the state, in the order they were set: u_light comes
    // second here although fs declares it last. Uniforms not set on the state, such as u_PMatrix,
    // are not listed.
    ASSERT_EQ(da[0]->uniforms.size(), 3u);
    EXPECT_EQ(da[0]->uniforms[0].first, "u_radius");
    EXPECT_FLOAT_EQ(da[0]->uniforms[0].second.asFloat(), 12.5f);
    EXPECT_EQ(da[0]->uniforms[1].second.asVec3(), Vec3(0.1f, -0.2f, 0.9f));
    EXPECT_EQ(da[0]->uniforms[2].second.asMat4(), rot);
    EXPECT_EQ(recorder.getDrawsOf(b)[0]->programState, shared);

    // Values set after the draw show in the next frame only.
    sa->setUniformFloat("u_radius", 3);
    // The recorded draw holds a copy of the value, so changing the state afterwards leaves it
    // alone.
    EXPECT_FLOAT_EQ(da[0]->uniforms[0].second.asFloat(), 12.5f);
    drawFrame(scene);
    // The draws are looked up again, since the record now describes the new frame: index 0 holds
    // 3, not 12.5.
    EXPECT_FLOAT_EQ(recorder.getDrawsOf(a)[0]->uniforms[0].second.asFloat(), 3);

    // Rebuilt in place: the same object, sprites keep it.
    p->reset();
    ASSERT_TRUE(p->initWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), fs));
    ASSERT_TRUE(p->link());
    p->updateUniforms();
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("ball"), p);
    EXPECT_EQ(a->getShaderProgram(), p);
    ShaderCache::getInstance()->removeProgram("ball");
    ProgramState::purgeSharedStates();
}

TEST_F(SpriteTest, ProgramCacheBuiltinsAndReplacement)
{
    auto* cache = ShaderCache::getInstance();
    for (const char* name : {ShaderProgram::POSITION_TEXTURE_COLOR, ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP,
                             ShaderProgram::GRAYSCALE})
        EXPECT_NE(cache->getProgram(name), nullptr) << name;
    EXPECT_TRUE(cache->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR)->usesMVP());
    EXPECT_EQ(cache->getProgram("absent"), nullptr);
    EXPECT_EQ(ProgramState::getOrCreateWithProgramName("absent"), nullptr);
    ShaderProgram* gray = cache->getProgram(ShaderProgram::GRAYSCALE);
    // Reloading keeps the program object itself, so pointers already held by sprites stay usable.
    cache->reloadDefaultPrograms();
    EXPECT_EQ(cache->getProgram(ShaderProgram::GRAYSCALE), gray);

    ShaderProgram* a = ShaderProgram::createWithSources("void main(){}", "void main(){}");
    ShaderProgram* b = ShaderProgram::createWithSources("void main(){}", "void main(){}");
    cache->addProgram(a, "fx");
    cache->addProgram(b, "fx");
    // A second program under the same name takes over, and one remove then leaves the name empty
    // instead of bringing the first back.
    EXPECT_EQ(cache->getProgram("fx"), b);
    cache->removeProgram("fx");
    EXPECT_EQ(cache->getProgram("fx"), nullptr);
}

}  // namespace

#include "engine/Animation.h"

namespace {

// Unnamed namespaces in one translation unit are the same namespace, so the fixture from above can
// be used here. The director advances 1/60 s for each stepped frame, which lets the test hit the
// frame changes exactly.
TEST_F(SpriteTest, AnimateStepsFramesAndRestoresTheOriginal)
{
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.json"));
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("box8x4.png");
    scene->addChild(s);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrames(1);
    SpriteFrame* original = s->getSpriteFrame();
    original->retain();

    Animation* anim = Animation::create();
    anim->addSpriteFrame(frames->getSpriteFrameByName("plain.png"));
    anim->addSpriteFrame(frames->getSpriteFrameByName("rotated.png"));
    anim->addSpriteFrame(nullptr);  // ignored
    anim->setDelayPerUnit(0.1f);
    anim->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(anim, "hand");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("hand"), anim);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("none"), nullptr);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.2f);

    Animate* a = Animate::create(anim);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.2f);
    // Keeps the action alive after it finishes, so isDone can still be asked.
    a->retain();
    s->runAction(a);
    Director::getInstance()->stepFrames(1);  // first step, at time 0: first frame
    EXPECT_TRUE(s->isFrameDisplayed(frames->getSpriteFrameByName("plain.png")));
    Director::getInstance()->stepFrames(5);  // time 5/60, before the 0.1 s delay
    EXPECT_TRUE(s->isFrameDisplayed(frames->getSpriteFrameByName("plain.png")));
    Director::getInstance()->stepFrames(1);  // time 0.1: the second frame
    EXPECT_TRUE(s->isFrameDisplayed(frames->getSpriteFrameByName("rotated.png")));
    EXPECT_EQ(s->getContentSize(), Size(24, 12));
    // The first step ran at time 0, so after these 12 steps the time is 11/60, about 0.183 s,
    // still short of 0.2.
    Director::getInstance()->stepFrames(5);
    EXPECT_FALSE(a->isDone());
    Director::getInstance()->stepFrames(1);  // time 0.2: done
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(s->isFrameDisplayed(original));
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    a->release();
    original->release();
    AnimationCache::getInstance()->removeAllAnimations();
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
