// The game's effect programs and the sprite effects built on them.
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

// Keeps a registry of effect programs by name and attaches them to sprites through program states.
// The registry fills on first use; a program lookup tries the shader cache first and builds from
// the registry on a miss. The overlay effects also register a listener bound to their sprite,
// which repeats the whole setup. When the renderer is recreated, cached programs are rebuilt under
// their old pointers, and then an event is sent that runs those listeners. This recovery works
// only after installRendererListener has been called, directly or through createAllEffectPrograms.
std::vector<EffectProgramEntry> GameUtils::g_effectPrograms;

namespace {

// Program names, in registry order.
constexpr TextId kRegistryOrder[] = {text_ball_program,
                                     text_sprite_effect_program,
                                     text_spare_effect_program_a,
                                     text_spare_effect_program_b,
                                     text_width_effect_program,
                                     text_shine,
                                     text_overlay_effect_program_a,
                                     text_overlay_effect_program_b,
                                     text_scalar_effect_program};

const char* text(TextId id) { return TextTable::getText(id); }

// Fills the registry once. Every later call returns at the first test, so the pointers handed out
// by findEntry are not moved by further push_backs from here.
void registerWhenEmpty()
{
    if (!GameUtils::g_effectPrograms.empty()) return;
    for (TextId n : kRegistryOrder) GameUtils::g_effectPrograms.push_back({text(n), TextTable::getShaderSource(n)});
}

const EffectProgramEntry* findEntry(const std::string& name)
{
    for (const auto& e : GameUtils::g_effectPrograms)
        if (e.name == name) return &e;
    return nullptr;
}

ShaderProgram* buildAndCache(const EffectProgramEntry& e)
{
    ShaderProgram* p = ShaderProgram::createWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(),
                                                        e.fragmentSource);
    if (!p) {
        logMessage(LogLevel::Error, "effects: program %s does not build", e.name.c_str());
        return nullptr;
    }
    // Cached under the registry name, which is the key getEffectProgram looks up first. A program
    // that fails to build is not cached, so the next request tries to build it again.
    ShaderCache::getInstance()->addProgram(p, e.name);
    return p;
}

// Rebuilds the existing object instead of making a new one, so the shader cache and whoever else
// holds the pointer keep a valid program. The old GL state is dropped first, and uniforms can be
// looked up only after the link.
void rebuildInPlace(ShaderProgram* p, const char* fragmentSource)
{
    p->reset();
    p->initWithSources(ShaderProgram::vertexSourcePositionTextureColorNoMVP(), fragmentSource);
    p->link();
    p->updateUniforms();
}

// A fresh program state of the named effect on the sprite; null when the program is missing.
ProgramState* newStateOn(Sprite* sprite, TextId programText)
{
    ShaderProgram* program = GameUtils::getEffectProgram(text(programText));
    if (!program) return nullptr;
    ProgramState* state = ProgramState::create(program);
    if (state) sprite->setProgramState(state);
    return state;
}

uint8_t opacityByte(float opacity)
{
    float v = opacity * 255.0f;
    // Written as a negated test so that NaN gives 0 too, along with zero and negative input. The
    // cast below then sees only values between 0 and 255: 0.5 becomes 127.5 and is cut to 127.
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : static_cast<uint8_t>(v);
}

// Ties the setup to the event that rebuildEffectPrograms sends. The closure is copied into the
// listener, so it must carry its arguments by value and not refer to the caller's locals.
void addReapplyListener(Sprite* sprite, std::function<void()> setUp)
{
    auto* listener = EventListenerCustom::create(text(text_event_effect_reapply), [setUp](EventCustom*) { setUp(); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
}

// How far the scroll offset runs before it jumps back: one whole texture
// along the main axis of motion, the jump then lands on a whole repeat of
// the other axis too, so the tiling shows no seam.
Vec2 wrapVector(const Vec2& v)
{
    float a = v.x, b = v.y;
    if (a == 0 && b == 0) return {0, 0};
    // Motion along a single axis wraps after exactly one texture in its own direction: (0.3, 0)
    // gives (1, 0) and (0, -0.2) gives (0, -1). Handling these cases here also keeps a zero
    // component out of the divisions below.
    if (std::fabs(b) <= std::fabs(a) && b == 0) return {a > 0 ? 1.0f : -1.0f, 0};
    if (std::fabs(b) > std::fabs(a) && a == 0) return {0, b > 0 ? 1.0f : -1.0f};
    float c = std::fabs(b) <= std::fabs(a) ? b : a;
    float k = c > 0 ? std::ceil(c) / c : std::floor(c) / c;
    float len = std::sqrt(a * a + b * b);
    return {k * a / len, k * b / len};
}

// Everything needed to run the setup again, held by value because the reapply listener uses it
// long after the caller's strings and vectors are gone.
struct AnimatedOverlayArgs {
    Sprite* sprite;  // not retained: the timer and listener die with it
    std::string file;
    float opacity;
    Vec2 motion;
    Vec4 params;
};

void setUpAnimatedOverlay(const AnimatedOverlayArgs& a)
{
    Sprite* sprite = a.sprite;
    ProgramState* state = newStateOn(sprite, text_shine);
    if (!state) return;
    sprite->setOpacity(opacityByte(a.opacity));
    SpriteFrame* frame = sprite->getSpriteFrame();
    bool rotated = frame && frame->isRotated();
    // The motion is scaled down by ten, so (5, 0) becomes 0.5 textures per second and crosses one
    // repeat in two seconds. A frame stored rotated in its atlas has its axes exchanged, so x and
    // y swap; otherwise y is negated.
    Vec2 v = rotated ? Vec2(a.motion.y / 10, a.motion.x / 10) : Vec2(a.motion.x / 10, -a.motion.y / 10);
    Vec2 wrap = wrapVector(v);
    Texture2D* overlay = TextureCache::getInstance()->addImage(a.file);
    if (overlay) {
        // The scroll pushes texture coordinates past the edge of the image, and REPEAT makes them
        // continue with the next tile instead of stretching the border pixels.
        overlay->setTexParameters({TexFilter::LINEAR, TexFilter::LINEAR, TexWrap::REPEAT, TexWrap::REPEAT});
        state->setUniformTexture(text(text_uniform_overlay_texture), overlay);
    }
    state->setUniformVec4(text(text_uniform_overlay_params), a.params);
    state->setUniformInt(text(text_uniform_rotated), rotated ? 1 : 0);
    // Starts the scroll from time zero, also when the setup is repeated after a renderer rebuild.
    // The sprite's tag belongs to this effect from here on: other code that writes it would make
    // the overlay jump.
    sprite->setTag(0);
    float frameInterval = Director::getInstance()->getAnimationInterval();
    sprite->schedule(
        [sprite, v, wrap, frameInterval](float) {
            // The tag holds the scroll time in microseconds; the step is the
            // fixed frame interval, not the measured frame time.
            float t = static_cast<float>(sprite->getTag()) / 1000000.0f + frameInterval;
            Vec2 o(t * v.x, t * v.y);
            // The offset and the wrap vector point the same way, so comparing squared lengths
            // tells whether a full run is done. The time is then recomputed from the wrapped
            // offset: with v = (0.5, 0) and t = 2.016, x goes from 1.008 to 0.008, and the tag
            // becomes about 16000.
            if (o.x * o.x + o.y * o.y > wrap.x * wrap.x + wrap.y * wrap.y) o = Vec2(o.x - wrap.x, o.y - wrap.y);
            int tag = 0;
            if (v.x != 0)
                tag = static_cast<int>(o.x / v.x * 1000000.0f);
            else if (v.y != 0)
                tag = static_cast<int>(o.y / v.y * 1000000.0f);
            sprite->setTag(tag);
            // The state is fetched anew on every tick instead of being captured, because a
            // repeated setup or another effect may have replaced it since.
            if (ProgramState* s = sprite->getProgramState()) s->setUniformVec2(text(text_uniform_offset), o);
        },
        text(text_key_overlay_scroll));
}

struct FixedOverlayArgs {
    Sprite* sprite;
    TextId program;
    std::string file;
    float opacity;
    float extra;  // kept with the arguments only
    Vec4 params;
};

void setUpFixedOverlay(const FixedOverlayArgs& a)
{
    ProgramState* state = newStateOn(a.sprite, a.program);
    if (!state) return;
    a.sprite->setOpacity(opacityByte(a.opacity));
    if (Texture2D* overlay = TextureCache::getInstance()->addImage(a.file))
        state->setUniformTexture(text(text_uniform_overlay_texture), overlay);
    state->setUniformVec4(text(text_uniform_overlay_params), a.params);
}

// Runs the setup at once and again on each reapply event, from one copied set of arguments. Both
// public overlay variants end here and differ only in the program they name.
void applyFixedOverlay(Sprite* sprite, TextId program, const std::string& file, float opacity, float extra,
                       const Vec4& params)
{
    if (!sprite) return;
    FixedOverlayArgs args{sprite, program, file, opacity, extra, params};
    setUpFixedOverlay(args);
    addReapplyListener(sprite, [args] { setUpFixedOverlay(args); });
}

}  // namespace

// Returns null for a name that is in neither the shader cache nor the registry, and for a program
// that does not build. Callers in this file test for this and leave the sprite as it was.
ShaderProgram* GameUtils::getEffectProgram(const std::string& name)
{
    registerWhenEmpty();
    if (ShaderProgram* cached = ShaderCache::getInstance()->getProgram(name)) return cached;
    const EffectProgramEntry* entry = findEntry(name);
    return entry ? buildAndCache(*entry) : nullptr;
}

void GameUtils::createAllEffectPrograms()
{
    registerWhenEmpty();
    for (const auto& e : g_effectPrograms) buildAndCache(e);
    installRendererListener();
}

// Each call adds another listener, so a second call would run the whole rebuild twice per event.
// createAllEffectPrograms already includes this call.
void GameUtils::installRendererListener()
{
    registerWhenEmpty();
    auto* listener = EventListenerCustom::create(EVENT_RENDERER_RECREATED, [](EventCustom*) { rebuildEffectPrograms(); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

void GameUtils::rebuildEffectPrograms()
{
    ShaderCache* cache = ShaderCache::getInstance();
    for (const auto& e : g_effectPrograms)
        if (ShaderProgram* p = cache->getProgram(e.name)) rebuildInPlace(p, e.fragmentSource);
    // Must come after the loop above: the listeners create new program states, and these have to
    // be made from programs that are already linked again.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(text(text_event_effect_reapply));
    if (ShaderProgram* grey = cache->getProgram(ShaderProgram::GRAYSCALE))
        rebuildInPlace(grey, ShaderProgram::fragmentSourceGrayscale());
    ShaderProgram::checkGLError("rebuilding the effect programs");
}

void GameUtils::applySpriteEffect(Sprite* sprite)
{
    if (!sprite) return;
    ProgramState* state = newStateOn(sprite, text_sprite_effect_program);
    if (!state) return;
    sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    state->setUniformMat4(text(text_uniform_rotation), Mat4::IDENTITY);
    // Half the width as scaled at this moment: a sprite 80 wide at scale 0.5 gives 20. The value
    // is not updated when the sprite is resized later, so the effect must then be applied again.
    state->setUniformFloat(text(text_uniform_radius), sprite->getContentSize().width * sprite->getScaleX() * 0.5f);
}

void GameUtils::applyWidthEffect(Sprite* sprite)
{
    if (!sprite) return;
    ShaderProgram* program = getEffectProgram(text(text_width_effect_program));
    if (!program) return;
    ProgramState* shared = ProgramState::getOrCreateWithProgram(program);
    if (!shared) return;
    sprite->setProgramState(shared);
    shared->setUniformFloat(text(text_uniform_radius), sprite->getContentSize().width * sprite->getScale() * 0.5f);
}

void GameUtils::applyAnimatedOverlayEffect(Sprite* sprite, const std::string& overlayFile, float opacity,
                                           const Vec2& motion, const Vec4& params)
{
    if (!sprite) return;
    AnimatedOverlayArgs args{sprite, overlayFile, opacity, motion, params};
    setUpAnimatedOverlay(args);
    addReapplyListener(sprite, [args] { setUpAnimatedOverlay(args); });
}

void GameUtils::applyOverlayEffectA(Sprite* sprite, const std::string& overlayFile, float opacity, float extra,
                                    const Vec4& params)
{
    applyFixedOverlay(sprite, text_overlay_effect_program_a, overlayFile, opacity, extra, params);
}

void GameUtils::applyOverlayEffectB(Sprite* sprite, const std::string& overlayFile, float opacity, float extra,
                                    const Vec4& params)
{
    applyFixedOverlay(sprite, text_overlay_effect_program_b, overlayFile, opacity, extra, params);
}

void GameUtils::applyScalarEffect(Sprite* sprite, float value)
{
    if (!sprite) return;
    ShaderProgram* program = getEffectProgram(text(text_scalar_effect_program));
    if (!program) return;
    // A new state is made only when the sprite does not use this program yet. Repeated calls, for
    // instance to animate the value, just update the uniform on the state already there.
    if (sprite->getShaderProgram() != program) newStateOn(sprite, text_scalar_effect_program);
    if (ProgramState* state = sprite->getProgramState()) state->setUniformFloat(text(text_uniform_amount), value);
}

void GameUtils::useDefaultProgram(Sprite* sprite)
{
    if (!sprite) return;
    if (ProgramState* state = ProgramState::getOrCreateWithProgramName(ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP))
        sprite->setProgramState(state);
}
