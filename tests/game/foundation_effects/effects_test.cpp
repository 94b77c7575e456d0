// Effect programs and sprite effects without GL: what the program states hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "SceneTest.h"

using namespace engine;

namespace {

const char* T(TextId id) { return TextTable::getText(id); }
// The nine program names of the shipped texts, in registry order.
const char* const kNine[] = {"effect_ball", "effect_sprite",    "effect_spare_a",   "effect_spare_b", "effect_width",
                             "shine",       "effect_overlay_a", "effect_overlay_b", "effect_scalar"};
const char* kOverlay = "effects/overlay_glow.png";

// The texture is 32 by 16, so a value taken from the width cannot be mistaken for one taken from
// the height.
class EffectsTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        director()->setAnimationInterval(1.0f / 60);
        texture = new Texture2D();
        std::vector<uint8_t> px(32 * 16 * 4, 200);
        ASSERT_TRUE(texture->initWithRGBA(px.data(), 32, 16));
    }
    // The base class tears down first, so that the texture outlives the sprites using it; the
    // fixture's own reference is given up last.
    void TearDown() override
    {
        SceneTest::TearDown();
        texture->release();
    }

    // The scene owns the sprite, so the returned pointer is good only until the sprite is removed.
    // A rotated frame is 16 by 32 upright and lies on its side in the 32 by 16 texture.
    Sprite* addSprite(bool rotated = false)
    {
        Sprite* s = rotated ? Sprite::createWithSpriteFrame(
                                  SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 32), true, Vec2(), Size(16, 32)))
                            : Sprite::createWithTexture(texture);
        scene->addChild(s);
        return s;
    }
    // Null when the sprite has no program state, and also when the state holds no such uniform.
    // Tests that dereference the result rely on the effect having set it.
    static const UniformValue* uniform(Sprite* s, TextId text)
    {
        return s->getProgramState() ? s->getProgramState()->getUniform(T(text)) : nullptr;
    }
    // The fallback lies far outside the offsets the scroll cases reach, so a missing uniform fails
    // the comparison instead of being read through null.
    static Vec2 offsetOf(Sprite* s)
    {
        const UniformValue* u = uniform(s, text_uniform_offset);
        return u ? u->asVec2() : Vec2(-99, -99);
    }

    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(EffectsTest, LookupRegistersAllNineAndBuildsOnlyTheOneAsked)
{
    ShaderProgram* width = GameUtils::getEffectProgram(T(text_width_effect_program));
    ASSERT_NE(width, nullptr);
    // Asserted rather than expected, because the loop indexes nine entries.
    ASSERT_EQ(GameUtils::g_effectPrograms.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(GameUtils::g_effectPrograms[i].name, kNine[i]);
        // Asks the cache directly: getEffectProgram would build the missing program itself and
        // hide the difference.
        const bool built = ShaderCache::getInstance()->getProgram(kNine[i]) != nullptr;
        // The std::string on the right makes this a comparison of texts and not of pointers.
        EXPECT_EQ(built, kNine[i] == std::string(T(text_width_effect_program))) << kNine[i];
    }
    EXPECT_EQ(GameUtils::getEffectProgram(T(text_width_effect_program)), width) << "served from the cache";
    EXPECT_EQ(width->getVertexSource(), ShaderProgram::vertexSourcePositionTextureColorNoMVP());
    EXPECT_EQ(GameUtils::getEffectProgram("no_such_effect"), nullptr);
    // The failed lookup must not leave an entry behind under the unknown name.
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("no_such_effect"), nullptr);
}

TEST_F(EffectsTest, EverySourceFitsItsBufferAndDeclaresTheUniformsItIsGiven)
{
    // program text, capacity, uniform texts with their GLSL types
    struct Case {
        TextId program;
        size_t capacity;
        std::vector<std::pair<TextId, std::string>> uniforms;
    };
    const Case cases[] = {
        {text_ball_program,
         1500,
         {{text_uniform_rotation, "mat4"},
          {text_shine, "vec3"},
          {text_uniform_brightness, "float"},
          {text_uniform_radius, "float"}}},
        {text_sprite_effect_program, 1000, {{text_uniform_rotation, "mat4"}, {text_uniform_radius, "float"}}},
        {text_spare_effect_program_a, 800, {}},
        {text_spare_effect_program_b, 1000, {}},
        {text_width_effect_program, 500, {{text_uniform_radius, "float"}}},
        {text_shine,
         600,
         {{text_uniform_overlay_texture, "sampler2D"},
          {text_uniform_overlay_params, "vec4"},
          {text_uniform_rotated, "int"},
          {text_uniform_offset, "vec2"}}},
        {text_overlay_effect_program_a,
         600,
         {{text_uniform_overlay_texture, "sampler2D"}, {text_uniform_overlay_params, "vec4"}}},
        {text_overlay_effect_program_b,
         500,
         {{text_uniform_overlay_texture, "sampler2D"}, {text_uniform_overlay_params, "vec4"}}},
        {text_scalar_effect_program, 400, {{text_uniform_amount, "float"}}},
    };
    // Everything is built up front, since the loop reads the programs from the cache.
    GameUtils::createAllEffectPrograms();
    for (const Case& c : cases) {
        SCOPED_TRACE(T(c.program));
        std::string source = TextTable::getShaderSource(c.program);
        EXPECT_FALSE(source.empty());
        // Strictly less, which leaves room for a terminating zero: with a capacity of 400, a
        // source of 399 characters passes and one of 400 does not.
        EXPECT_LT(source.size(), c.capacity);
        ShaderProgram* p = ShaderCache::getInstance()->getProgram(T(c.program));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getFragmentSource(), source);
        for (const auto& [text, type] : c.uniforms) {
            // The uniform's name comes from the text table and its declaration from the shader
            // source, so a rename on one side only shows up here as null.
            const ShaderProgram::UniformInfo* u = p->findUniform(T(text));
            ASSERT_NE(u, nullptr) << T(text);
            EXPECT_EQ(u->glslType, type) << T(text);
        }
    }
}

TEST_F(EffectsTest, SpriteEffectGetsItsOwnStateAndUniforms)
{
    Sprite* a = addSprite();
    Sprite* b = addSprite();
    b->setScale(2.5f);
    GameUtils::applySpriteEffect(a);
    GameUtils::applySpriteEffect(b);
    ASSERT_NE(a->getProgramState(), nullptr);
    // The radius depends on the sprite. With one shared state, applying the effect to b would
    // overwrite the value of a.
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    EXPECT_EQ(a->getShaderProgram(), GameUtils::getEffectProgram(T(text_sprite_effect_program)));
    EXPECT_EQ(a->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(uniform(a, text_uniform_rotation)->asMat4(), Mat4::IDENTITY);
    // The radius is half the displayed width: 32 / 2 = 16 for the first sprite, and 32 * 2.5 / 2 =
    // 40 for the scaled one.
    EXPECT_FLOAT_EQ(uniform(a, text_uniform_radius)->asFloat(), 16.0f);
    EXPECT_FLOAT_EQ(uniform(b, text_uniform_radius)->asFloat(), 40.0f);
}

TEST_F(EffectsTest, WidthEffectSharesOneState)
{
    Sprite* a = addSprite();
    Sprite* b = addSprite();
    BlendFunc before = a->getBlendFunc();
    // Half the width of a is now 48. The later call for b writes 16 into the shared state, and
    // that is the value read back through a.
    a->setScale(3);
    GameUtils::applyWidthEffect(a);
    GameUtils::applyWidthEffect(b);
    EXPECT_EQ(a->getProgramState(), b->getProgramState());
    // Unlike the sprite effect, this one must leave the blending alone.
    EXPECT_EQ(a->getBlendFunc(), before);
    EXPECT_FLOAT_EQ(uniform(a, text_uniform_radius)->asFloat(), 16.0f) << "the last sprite's width, for all of them";
}

TEST_F(EffectsTest, ScalarEffectKeepsItsStateWhileTheProgramStays)
{
    Sprite* s = addSprite();
    // Another effect is put on first, so the scalar effect has to replace a state that belongs to
    // a different program. Its second call finds its own program in place and may change only the
    // value.
    GameUtils::applySpriteEffect(s);
    GameUtils::applyScalarEffect(s, 0.25f);
    ProgramState* state = s->getProgramState();
    EXPECT_EQ(s->getShaderProgram(), GameUtils::getEffectProgram(T(text_scalar_effect_program)));
    EXPECT_FLOAT_EQ(uniform(s, text_uniform_amount)->asFloat(), 0.25f);
    GameUtils::applyScalarEffect(s, 0.75f);
    EXPECT_EQ(s->getProgramState(), state);
    EXPECT_FLOAT_EQ(uniform(s, text_uniform_amount)->asFloat(), 0.75f);
}

TEST_F(EffectsTest, DefaultProgramTakesAnEffectOffWithAStateOfItsOwn)
{
    Sprite* a = addSprite();
    Sprite* b = addSprite();
    GameUtils::applyScalarEffect(a, 0.25f);
    GameUtils::useDefaultProgram(a);
    GameUtils::useDefaultProgram(b);
    ShaderProgram* plain = ShaderCache::getInstance()->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(a->getShaderProgram(), plain);
    EXPECT_EQ(b->getShaderProgram(), plain);
    // Separate states, so that a uniform set later for one sprite does not show on the other.
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    EXPECT_EQ(uniform(a, text_uniform_amount), nullptr) << "nothing of the effect is left";
    // A null sprite is accepted; the call only has to return.
    GameUtils::useDefaultProgram(nullptr);
}

TEST_F(EffectsTest, AnimatedOverlayVelocityWrapAndScroll)
{
    // Velocity is a tenth of the motion with y turned over: (0, 10) gives (0, -1) and (0, -4.5)
    // gives (0, 0.45). On a rotated frame the two axes change places as well, so (20, 0) gives (0,
    // 2). Along one axis the wrap vector is a single tile in the direction of travel.
    struct Case {
        Vec2 motion;
        bool rotated;
        Vec2 velocity;  // texture widths a second
        Vec2 wrap;
    };
    // For a slanting motion the wrap vector is the velocity stretched to a length of 4. Here (0.5,
    // -0.25) is about 0.559 long, so k is about 7.16 and the wrap about (3.58, -1.79).
    const float k = 4.0f / std::sqrt(0.5f * 0.5f + 0.25f * 0.25f);
    const Case cases[] = {
        {{20, 0}, false, {2, 0}, {1, 0}},
        {{-20, 0}, false, {-2, 0}, {-1, 0}},
        {{0, 10}, false, {0, -1}, {0, -1}},
        {{0, -4.5f}, false, {0, 0.45f}, {0, 1}},
        {{5, 2.5f}, false, {0.5f, -0.25f}, {0.5f * k, -0.25f * k}},
        {{0, 0}, false, {0, 0}, {0, 0}},
        {{20, 0}, true, {0, 2}, {0, 1}},  // the axes are exchanged on a rotated frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.motion.x << "," << c.motion.y << (c.rotated ? " rotated" : ""));
        Sprite* s = addSprite(c.rotated);
        GameUtils::applyAnimatedOverlayEffect(s, kOverlay, 0.5f, c.motion, Vec4(1, 0.5f, 0.25f, 1));
        EXPECT_EQ(s->getShaderProgram(), GameUtils::getEffectProgram(T(text_shine)));
        EXPECT_EQ(s->getOpacity(), 127);
        EXPECT_EQ(uniform(s, text_uniform_rotated)->i, c.rotated ? 1 : 0);
        EXPECT_EQ(uniform(s, text_uniform_overlay_params)->asVec4(), Vec4(1, 0.5f, 0.25f, 1));
        const UniformValue* tex = uniform(s, text_uniform_overlay_texture);
        ASSERT_NE(tex, nullptr);
        ASSERT_NE(tex->texture, nullptr);
        // The scroll takes the offset beyond the tile, so the texture has to repeat on both axes.
        EXPECT_EQ(tex->texture->getTexParameters(),
                  (TexParams{TexFilter::LINEAR, TexFilter::LINEAR, TexWrap::REPEAT, TexWrap::REPEAT}));
        // Step frame by frame: the offset grows by v / 60 a frame and jumps
        // back by the wrap vector once it is longer than it. The scroll time
        // is kept in whole microseconds between frames.
        int micros = 0;
        int jumps = 0;
        const int frames = 600;
        for (int f = 0; f < frames; ++f) {
            director()->stepFrames(1);
            // The time is rebuilt from whole microseconds, which cuts about 0.7 of one off each
            // frame. A plain f / 60 would ignore that loss; at 2 tiles a second it adds up to
            // about 0.0008 over 600 frames, more than the tolerance of 0.0001.
            float time = static_cast<float>(micros) / 1000000.0f + 1.0f / 60;
            Vec2 o(time * c.velocity.x, time * c.velocity.y);
            // Squared lengths avoid the root. Velocity (2, 0) moves 1/30 of a tile a frame and
            // passes the wrap length of 1 on frame 31. Subtracting the wrap instead of starting
            // from zero keeps the overshoot, so the movement has no hitch.
            if (o.x * o.x + o.y * o.y > c.wrap.x * c.wrap.x + c.wrap.y * c.wrap.y) {
                o = Vec2(o.x - c.wrap.x, o.y - c.wrap.y);
                ++jumps;
            }
            // The offset is parallel to the velocity, so either axis gives the same time. The one
            // that moves is chosen to avoid dividing by zero, and a still overlay stays at 0.
            micros = c.velocity.x != 0   ? static_cast<int>(o.x / c.velocity.x * 1000000.0f)
                     : c.velocity.y != 0 ? static_cast<int>(o.y / c.velocity.y * 1000000.0f)
                                         : 0;
            Vec2 got = offsetOf(s);
            ASSERT_NEAR(got.x, o.x, 1e-4f) << "frame " << f;
            ASSERT_NEAR(got.y, o.y, 1e-4f) << "frame " << f;
            ASSERT_LE(got.x * got.x + got.y * got.y, c.wrap.x * c.wrap.x + c.wrap.y * c.wrap.y + 1e-4f);
        }
        float len = std::sqrt(c.velocity.x * c.velocity.x + c.velocity.y * c.velocity.y);
        float wrapLen = std::sqrt(c.wrap.x * c.wrap.x + c.wrap.y * c.wrap.y);
        if (len > 0) {
            // 600 frames are 10 s. Speed 2 with wrap 1 gives 20 jumps, less 1 for rounding. The
            // slanting case gives 10 * 0.559 / 4, cut to 1, less 1, which is 0; that is why the
            // next line asks for at least one jump.
            EXPECT_GE(jumps, static_cast<int>(frames / 60.0f * len / wrapLen) - 1);
            EXPECT_GE(jumps, 1);
        } else {
            EXPECT_EQ(jumps, 0);
            EXPECT_EQ(s->getTag(), 0);
        }
        // Takes the sprite and its scroll away before the next row steps frames.
        s->removeFromParent();
    }
}

TEST_F(EffectsTest, OpacityBytes)
{
    // The byte is opacity * 255 with the fraction cut off, so 0.5 gives 127 and not 128. Values
    // outside 0 to 1 are held at the ends.
    const std::pair<float, int> cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {2.0f, 255}, {-1.0f, 0}};
    for (auto [opacity, byte] : cases) {
        Sprite* s = addSprite();
        GameUtils::applyOverlayEffectA(s, kOverlay, opacity, 1.0f, Vec4(1, 1, 1, 1));
        EXPECT_EQ(s->getOpacity(), byte) << opacity;
    }
}

TEST_F(EffectsTest, FixedOverlaysLeaveTheTextureAsItIs)
{
    Texture2D* overlay = TextureCache::getInstance()->addImage("effects/overlay_sparkle.png");
    ASSERT_NE(overlay, nullptr);
    // The cached texture is one object shared by its users, and an animated overlay would set it
    // to repeat. Starting from the defaults gives the comparison at the end a known base.
    overlay->setTexParameters(TexParams{});
    for (TextId program : {text_overlay_effect_program_a, text_overlay_effect_program_b}) {
        Sprite* s = addSprite();
        if (program == text_overlay_effect_program_a)
            GameUtils::applyOverlayEffectA(s, "effects/overlay_sparkle.png", 0.8f, 1.0f, Vec4(0.64f, 1, 1, 1));
        else
            GameUtils::applyOverlayEffectB(s, "effects/overlay_sparkle.png", 0.8f, 1.0f, Vec4(0.64f, 1, 1, 1));
        EXPECT_EQ(s->getShaderProgram(), GameUtils::getEffectProgram(T(program)));
        EXPECT_EQ(uniform(s, text_uniform_overlay_texture)->texture, overlay);
        EXPECT_EQ(uniform(s, text_uniform_overlay_params)->asVec4(), Vec4(0.64f, 1, 1, 1));
        // 0.8 * 255 = 204.
        EXPECT_EQ(s->getOpacity(), 204);
    }
    EXPECT_EQ(overlay->getTexParameters(), TexParams{});
}

TEST_F(EffectsTest, RendererRebuildKeepsProgramsAndReappliesOverlays)
{
    GameUtils::createAllEffectPrograms();
    std::vector<ShaderProgram*> before;
    for (const char* n : kNine) before.push_back(ShaderCache::getInstance()->getProgram(n));
    ShaderProgram* grey = ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE);

    Sprite* spriteEffect = addSprite();
    GameUtils::applySpriteEffect(spriteEffect);
    Sprite* animated = addSprite();
    GameUtils::applyAnimatedOverlayEffect(animated, kOverlay, 1.0f, Vec2(20, 0), Vec4(1, 1, 1, 1));
    Sprite* fixedA = addSprite();
    GameUtils::applyOverlayEffectA(fixedA, kOverlay, 0.5f, 1.0f, Vec4(1, 1, 1, 1));
    director()->stepFrames(20);
    // 20 frames at 2 tiles a second reach about 0.67, still short of the wrap at 1, so a scroll
    // that restarts can be told from one that carries on.
    ASSERT_GT(offsetOf(animated).x, 0.5f);
    // These pointers are compared after the rebuild but not followed, since the old states of the
    // overlays may be gone by then.
    ProgramState* animatedState = animated->getProgramState();
    ProgramState* fixedState = fixedA->getProgramState();
    ProgramState* spriteState = spriteEffect->getProgramState();
    // Changed behind the effect's back: the return to 255 further down shows that the effect was
    // applied again with its first arguments.
    animated->setOpacity(10);

    int reapplied = 0;
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(T(text_event_effect_reapply), [&](EventCustom*) { ++reapplied; }), 5);
    director()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);

    // No frame has been stepped since the dispatch, so the rebuild and the reapply event must both
    // have run inside it.
    EXPECT_EQ(reapplied, 1);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(ShaderCache::getInstance()->getProgram(kNine[i]), before[i]) << "rebuilt in place";
        EXPECT_TRUE(before[i]->isLinked());
    }
    EXPECT_EQ(ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE), grey);
    EXPECT_EQ(grey->getFragmentSource(), ShaderProgram::fragmentSourceGrayscale());
    // The overlays set themselves up again: new states, the scroll from 0.
    EXPECT_NE(animated->getProgramState(), animatedState);
    EXPECT_NE(fixedA->getProgramState(), fixedState);
    EXPECT_EQ(animated->getTag(), 0);
    EXPECT_EQ(animated->getOpacity(), 255);
    // A scroll step is what writes the offset, so the new state has none until a frame has run.
    EXPECT_EQ(uniform(animated, text_uniform_offset), nullptr);
    director()->stepFrames(1);
    // One frame at 2 tiles a second. Had the old scroll time survived, the offset would be near
    // 0.7.
    EXPECT_NEAR(offsetOf(animated).x, 2.0f / 60, 1e-5f);
    // The plain sprite effect keeps its state, which still holds the same program.
    EXPECT_EQ(spriteEffect->getProgramState(), spriteState);
    EXPECT_EQ(spriteEffect->getShaderProgram(), before[1]);
}

TEST_F(EffectsTest, OverlayListenerAndScrollEndWithTheSprite)
{
    GameUtils::createAllEffectPrograms();
    Sprite* s = addSprite();
    GameUtils::applyAnimatedOverlayEffect(s, kOverlay, 1.0f, Vec2(20, 0), Vec4(1, 1, 1, 1));
    director()->stepFrames(2);
    EventDispatcher* events = director()->getEventDispatcher();
    Scheduler* scheduler = director()->getScheduler();
    const std::string scroll = T(text_key_overlay_scroll);
    // Both registrations are proved to exist first; otherwise their absence after the removal
    // would show nothing.
    ASSERT_EQ(events->getListenerCountForTarget(s), 1u) << "the reapply listener";
    ASSERT_TRUE(scheduler->isScheduled(scroll, s));
    // Used after the removal only as a key for lookups, without touching the object behind it.
    const void* gone = s;
    s->removeFromParent();  // destroyed at once: nothing else holds it
    EXPECT_EQ(events->getListenerCountForTarget(static_cast<const Node*>(gone)), 0u);
    EXPECT_FALSE(scheduler->isScheduled(scroll, gone));
    // A rebuild after it reaches nothing of the sprite (ASan would see it).
    events->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    director()->stepFrames(2);
}

TEST_F(EffectsTest, TheRebuildListenerSurvivesASilencedScreen)
{
    GameUtils::createAllEffectPrograms();
    int reapplied = 0;
    director()->getEventDispatcher()->removeAllEventListeners();  // what the blocking overlay does
    // Added after the removal, which would have taken this listener away too. Its count can rise
    // only if the effects' own rebuild listener is still there to send the event.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(T(text_event_effect_reapply), [&](EventCustom*) { ++reapplied; }), 5);
    director()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    EXPECT_EQ(reapplied, 1);
}
