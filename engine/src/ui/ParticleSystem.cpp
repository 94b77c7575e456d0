/*
 * Simulates and draws 2D particles held in one vector. A config, built in code or read from JSON,
 * is checked and limited by initWithConfig(), which also schedules update(). Each update() ages
 * and moves the living particles, then emits new ones through emitOne(), and may finally remove
 * the node from its parent; draw() turns the survivors into textured quads. emissionTransform()
 * and draw() must agree: particles are stored in world, parent or node space depending on the
 * position type, and draw() applies the matching inverse.
 */
#include "engine/ui/ParticleSystem.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "renderer/DrawUtil.h"
#include "ui/JsonFields.h"
#include "ui/UiPaths.h"

namespace engine {

namespace {

// `v` within [lo, hi]; NaN reads as lo.
float within(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

// The counter is shared by all systems, so those made one after another get different seeds; the
// odd multiplier keeps them distinct until the counter wraps.
uint32_t nextDefaultSeed()
{
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

// Builds a soft white dot once and leaves it in the texture cache under kKey, where later calls
// find it. Returns null if the image cannot be made.
Texture2D* defaultDotTexture()
{
    static const char* kKey = "engine_particle_dot";
    auto* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(kKey)) return t;
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.f - d, 0.f, 1.f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring the falloff softens the edge: the four middle pixels get 233, and pixels at
            // distance 1 or more get 0.
            p[3] = static_cast<uint8_t>(std::lround(a * a * 255));
        }
    auto* img = new Image();
    Texture2D* t = nullptr;
    if (img->initWithRawData(px.data(), px.size(), n, n)) t = cache->addImage(img, kKey);
    img->release();
    return t;
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

bool readPositionType(const std::string& s, ParticleConfig::PositionType& out)
{
    if (s == "free") out = ParticleConfig::PositionType::FREE;
    else if (s == "relative") out = ParticleConfig::PositionType::RELATIVE;
    else if (s == "grouped") out = ParticleConfig::PositionType::GROUPED;
    else return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- random

void ParticleRandom::setSeed(uint32_t seed)
{
    _state = seed ? seed : 0x6D2B79F5u;  // xorshift must not start at 0
}

// A 32-bit xorshift step. It maps a non-zero state to another non-zero state, so the sequence
// never gets stuck as long as setSeed() keeps zero out.
uint32_t ParticleRandom::next()
{
    uint32_t x = _state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _state = x;
    return x;
}

float ParticleRandom::next01()
{
    // Uses the top 24 bits, which a float holds exactly, so the result can be 0 but never 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

// ---------------------------------------------------------------- factories

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(file); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config)
{
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithConfig(config); });
}

ParticleSystem* ParticleSystem::createExplosion(int totalParticles)
{
    ParticleConfig c;
    c.totalParticles = std::max(1, totalParticles);
    c.duration = 0.1f;
    // Sized to release the full count within the duration: 50 particles over 0.1 s need 500 per
    // second.
    c.emissionRate = static_cast<float>(c.totalParticles) / c.duration;
    c.life = {1.0f, 0.5f};
    c.angle = {90, 180};
    c.speed = {70, 40};
    c.startSize = {15, 10};
    c.endSize = {START_SIZE_EQUAL_TO_END_SIZE, 0};
    c.startColor = {0.9f, 0.6f, 0.2f, 1};
    c.startColorVariance = {0.1f, 0.3f, 0.2f, 0};
    c.endColor = {0.8f, 0.3f, 0.1f, 0};
    c.endColorVariance = {0.1f, 0.1f, 0.1f, 0};
    c.additive = true;
    c.positionType = PositionType::FREE;
    return createWithConfig(c);
}

ParticleSystem* ParticleSystem::createTrail()
{
    ParticleConfig c;
    c.totalParticles = 60;
    c.duration = DURATION_INFINITY;
    // At 60 per second and at most 0.8 s of life, about 48 particles are alive at once, so the
    // limit of 60 leaves room.
    c.emissionRate = 60;
    c.life = {0.6f, 0.2f};
    c.angle = {90, 180};
    c.speed = {20, 10};
    c.startSize = {18, 6};
    c.endSize = {4, 2};
    c.startColor = {1, 1, 1, 0.9f};
    c.endColor = {1, 1, 1, 0};
    c.additive = true;
    c.positionType = PositionType::FREE;
    return createWithConfig(c);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithConfig(const ParticleConfig& config)
{
    if (!Node::init()) return false;
    // The negated comparisons also refuse NaN. The only negative duration let through is
    // DURATION_INFINITY, so update() can treat a negative duration as endless.
    if (config.totalParticles < 0 || !(config.emissionRate >= 0) || !(config.life.value >= 0) ||
        std::isnan(config.duration) || (config.duration < 0 && config.duration != DURATION_INFINITY)) {
        logMessage(LogLevel::Error, "ParticleSystem: refused a negative count, rate, life or duration");
        return false;
    }
    _config = config;
    _config.totalParticles = std::min(_config.totalParticles, MAX_PARTICLES);
    setEmissionRate(_config.emissionRate);
    setLife(_config.life.value);
    setLifeVar(_config.life.variance);
    _random.setSeed(nextDefaultSeed());
    _particles.reserve(static_cast<size_t>(_config.totalParticles));
    Texture2D* tex = nullptr;
    if (!_config.texture.empty()) {
        tex = TextureCache::getInstance()->addImage(_config.texture);
        if (!tex) logMessage(LogLevel::Warning, "ParticleSystem: texture %s did not load; using the dot", _config.texture.c_str());
    }
    // Null selects the default dot, so a texture that does not load is not a failure.
    setTexture(tex);
    scheduleUpdate();
    resetSystem();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& file)
{
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(file);
    if (full.empty()) {
        logMessage(LogLevel::Error, "ParticleSystem: no particle file %s", file.c_str());
        return false;
    }
    std::string text = fu->getStringFromFile(full);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        logMessage(LogLevel::Error, "ParticleSystem: %s is not JSON (offset %zu)", file.c_str(), doc.GetErrorOffset());
        return false;
    }
    std::string error;
    ui::JsonFields f(doc, file, &error);
    ParticleConfig c;
    f.readInt("maxParticles", c.totalParticles);
    f.readFloat("duration", c.duration);
    f.readFloat("emissionRate", c.emissionRate);
    f.readValueVar("life", c.life.value, c.life.variance);
    f.readValueVar("angle", c.angle.value, c.angle.variance);
    f.readValueVar("speed", c.speed.value, c.speed.variance);
    f.readVec2("gravity", c.gravity);
    f.readValueVar("radialAccel", c.radialAccel.value, c.radialAccel.variance);
    f.readValueVar("tangentialAccel", c.tangentialAccel.value, c.tangentialAccel.variance);
    f.readVec2("sourcePosition", c.sourcePosition);
    f.readVec2("positionVariance", c.positionVariance);
    f.readValueVar("startSize", c.startSize.value, c.startSize.variance);
    f.readValueVar("endSize", c.endSize.value, c.endSize.variance);
    f.readValueVar("startSpin", c.startSpin.value, c.startSpin.variance);
    f.readValueVar("endSpin", c.endSpin.value, c.endSpin.variance);
    f.readColor4F("startColor", c.startColor);
    f.readColor4F("startColorVariance", c.startColorVariance);
    f.readColor4F("endColor", c.endColor);
    f.readColor4F("endColorVariance", c.endColorVariance);
    std::string texture, blend, positionType;
    f.readString("texture", texture);
    f.readString("blend", blend);
    f.readString("positionType", positionType);
    f.readBool("autoRemove", c.autoRemoveOnFinish);
    if (!blend.empty()) {
        if (blend == "additive") c.additive = true;
        else if (blend == "alpha") c.additive = false;
        else f.wrong("blend", "\"additive\" or \"alpha\"");
    }
    if (!positionType.empty() && !readPositionType(positionType, c.positionType))
        f.wrong("positionType", "\"free\", \"relative\" or \"grouped\"");
    // The field reader is asked once, after all reads, so that nothing is initialised from a
    // config it has complaints about.
    if (!f.ok()) {
        logMessage(LogLevel::Error, "ParticleSystem: %s", error.c_str());
        return false;
    }
    if (!texture.empty()) c.texture = ui::resolveBeside(full, texture);
    return initWithConfig(c);
}

// ---------------------------------------------------------------- control

void ParticleSystem::resetSystem()
{
    if (!_particles.empty()) requestRedraw();
    _particles.clear();
    // Emission starts again from zero, but the random generator is not reseeded, so a restart
    // continues the old sequence.
    _active = true;
    _elapsed = 0;
    _emitAccumulator = 0;
    _emitted = 0;
}

// Ends emission only: living particles keep moving in update() until they die. The fraction of a
// particle still owed is dropped.
void ParticleSystem::stopSystem()
{
    _active = false;
    _emitAccumulator = 0;
}

void ParticleSystem::setTotalParticles(int total)
{
    _config.totalParticles = std::clamp(total, 0, MAX_PARTICLES);
    if (static_cast<int>(_particles.size()) > _config.totalParticles) {
        // Cuts from the end of the vector, which holds the newest particles, since emission
        // appends and update() keeps the order.
        _particles.resize(static_cast<size_t>(_config.totalParticles));
        requestRedraw();
    }
}

void ParticleSystem::setEmissionRate(float rate) { _config.emissionRate = within(rate, 0, MAX_EMISSION_RATE); }

void ParticleSystem::setLife(float life) { _config.life.value = within(life, 0, MAX_LIFE); }

void ParticleSystem::setLifeVar(float v) { _config.life.variance = within(v, -MAX_LIFE, MAX_LIFE); }

float ParticleSystem::getEmissionRate() const
{
    // A rate of 0 means one derived from count and life: 100 particles living 2 s give 50 per
    // second, enough to replace them as they die. If life is 0 as well, nothing is emitted.
    if (_config.emissionRate > 0) return _config.emissionRate;
    if (!(_config.life.value > 0)) return 0;
    return std::min(static_cast<float>(_config.totalParticles) / _config.life.value, MAX_EMISSION_RATE);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    if (!texture) texture = defaultDotTexture();
    _texture = texture;
    requestRedraw();
}

// ---------------------------------------------------------------- simulation

Mat4 ParticleSystem::emissionTransform() const
{
    // Picks the space particles are stored in. FREE particles stay where they are in the world
    // when the node moves, RELATIVE ones follow the parent only, and GROUPED ones follow the node.
    switch (_config.positionType) {
    case PositionType::FREE: return getNodeToWorldTransform();
    case PositionType::RELATIVE: return getNodeToParentTransform();
    case PositionType::GROUPED: break;
    }
    return Mat4::IDENTITY;
}

// Appends one particle with its random choices made and converted into the storage space, so
// update() needs no matrix and a later change of speed or gravity does not reach it. Each random
// read advances _random, so adding or moving one changes what a given seed produces.
void ParticleSystem::emitOne()
{
    const ParticleConfig& c = _config;
    auto var = [this](const ParticleValue& v) { return v.value + v.variance * _random.nextMinus1To1(); };
    Particle p;
    p.timeToLive = std::max(0.f, var(c.life));
    Vec2 local = c.sourcePosition;
    local.x += c.positionVariance.x * _random.nextMinus1To1();
    local.y += c.positionVariance.y * _random.nextMinus1To1();
    float angle = degreesToRadians(var(c.angle));
    float speed = var(c.speed);
    Vec2 velocity = Vec2::forAngle(angle) * speed;

    Mat4 m = emissionTransform();
    Vec2 zero = m.transformPoint(Vec2::ZERO);
    // Directions must not pick up the translation, so the transformed zero point is subtracted.
    auto vec = [&](const Vec2& v) { return m.transformPoint(v) - zero; };
    Vec2 ex = vec(Vec2(1, 0)), ey = vec(Vec2(0, 1));
    // Area scale reduced to one factor, because a particle has a single size: scaling by 2 and 8
    // multiplies the area by 16 and gives a factor of 4.
    float scale = std::sqrt(std::fabs(ex.cross(ey)));

    p.position = m.transformPoint(local);
    p.origin = m.transformPoint(c.sourcePosition);
    p.velocity = vec(velocity);
    p.gravity = vec(c.gravity);

    float startSize = std::max(0.f, var(c.startSize)) * scale;
    // The sentinel copies the size already varied and scaled, so the particle keeps it for life.
    float endSize = c.endSize.value == START_SIZE_EQUAL_TO_END_SIZE ? startSize
                                                                     : std::max(0.f, var(c.endSize)) * scale;
    Color4F start(clamp01(c.startColor.r + c.startColorVariance.r * _random.nextMinus1To1()),
                  clamp01(c.startColor.g + c.startColorVariance.g * _random.nextMinus1To1()),
                  clamp01(c.startColor.b + c.startColorVariance.b * _random.nextMinus1To1()),
                  clamp01(c.startColor.a + c.startColorVariance.a * _random.nextMinus1To1()));
    Color4F end(clamp01(c.endColor.r + c.endColorVariance.r * _random.nextMinus1To1()),
                clamp01(c.endColor.g + c.endColorVariance.g * _random.nextMinus1To1()),
                clamp01(c.endColor.b + c.endColorVariance.b * _random.nextMinus1To1()),
                clamp01(c.endColor.a + c.endColorVariance.a * _random.nextMinus1To1()));
    float startSpin = var(c.startSpin), endSpin = var(c.endSpin);
    p.radialAccel = var(c.radialAccel);
    p.tangentialAccel = var(c.tangentialAccel);

    // Avoids dividing by zero for a particle with no lifetime, which the next update() drops
    // anyway.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    _particles.push_back(p);
    ++_emitted;
    requestRedraw();
}

// Ageing comes before emission, so new particles are not aged in the step that creates them, and
// freed slots can be reused at once. Removal from the parent comes last because it may release
// this node; no member may be touched after it.
void ParticleSystem::update(float dt)
{
    // Also keeps the std::clamp of the emission time valid, as its upper bound must not be below
    // 0.
    if (dt < 0) dt = 0;
    // Living particles move, and the last ones to die leave the screen.
    if (!_particles.empty()) requestRedraw();
    // 1. The living particles age and move.
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.timeToLive -= dt;
        // Dead particles are simply not copied back; survivors move down in order, with alive
        // never passing i.
        if (p.timeToLive <= 0) continue;
        Vec2 radial;
        Vec2 away = p.position - p.origin;
        if (away.x != 0 || away.y != 0) radial = away.getNormalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + p.gravity;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    // 2. Emission.
    if (_active) {
        double rate = getEmissionRate();
        double t = dt;
        // Counts only the part of the step inside the duration. With 0.1 s, 500 per second and
        // steps of 0.06 s, t is 0.06 and then 0.04, giving 30 and 20 particles.
        if (_config.duration >= 0) t = std::clamp(static_cast<double>(_config.duration) - _elapsed, 0.0, t);
        _emitAccumulator += t * rate;
        // Whole particles are emitted and the fraction carried over: at 60 per second, steps of
        // 0.025 s add 1.5, so 1 comes out, then 2. The small offset counts 1.99999 as 2, and the
        // maximum below removes the negative remainder this can leave.
        double whole = std::floor(_emitAccumulator + 1e-4);
        _emitAccumulator = std::max(0.0, _emitAccumulator - whole);
        // What does not fit is dropped: the loop never runs past the free slots.
        const double room = static_cast<double>(_config.totalParticles) - static_cast<double>(_particles.size());
        const int count = static_cast<int>(std::clamp(whole, 0.0, std::max(0.0, room)));
        for (int n = 0; n < count; ++n) emitOne();
        _elapsed += dt;
        // The tolerance absorbs rounding in the summed steps; a negative duration never stops
        // here.
        if (_config.duration >= 0 && _elapsed >= static_cast<double>(_config.duration) - 1e-7) stopSystem();
    }

    // 3. Done.
    if (!_active && _particles.empty() && _config.autoRemoveOnFinish && getParent()) removeFromParent();
}

// ---------------------------------------------------------------- drawing

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!renderer || _particles.empty()) return;
    Mat4 toVisit;
    // Undoes the conversion made in emitOne(), using the node's current transform, and then
    // applies the one passed in for this draw.
    switch (_config.positionType) {
    case PositionType::FREE: toVisit = transform * getWorldToNodeTransform(); break;
    case PositionType::RELATIVE: toVisit = transform * getParentToNodeTransform(); break;
    case PositionType::GROUPED: toVisit = transform; break;
    }
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.f;
    _vertices.clear();
    _indices.clear();
    _vertices.reserve(_particles.size() * 4);
    _indices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        // Particle colour times the node's displayed colour and opacity; alpha 0.5 under opacity
        // 128 gives 64.
        Color4B c(static_cast<uint8_t>(std::lround(clamp01(p.color.r) * tint.r)),
                  static_cast<uint8_t>(std::lround(clamp01(p.color.g) * tint.g)),
                  static_cast<uint8_t>(std::lround(clamp01(p.color.b) * tint.b)),
                  static_cast<uint8_t>(std::lround(clamp01(p.color.a) * opacity * 255)));
        float h = p.size * 0.5f;
        Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        static const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        float r = -degreesToRadians(p.rotation);  // clockwise, like node rotation
        float cs = std::cos(r), sn = std::sin(r);
        // Indices are 16 bits wide and each particle takes four vertices, so at most 16384
        // particles fit in one draw; MAX_PARTICLES must respect that.
        auto base = static_cast<uint16_t>(_vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 q = corners[k];
            Vec2 rotated(q.x * cs - q.y * sn, q.x * sn + q.y * cs);
            Vec2 w = toVisit.transformPoint(p.position + rotated);
            _vertices.push_back(Vertex{w.x, w.y, 0, c, uv[k][0], uv[k][1]});
        }
        const uint16_t* qi = drawutil::quadIndices();
        for (int k = 0; k < 6; ++k) _indices.push_back(static_cast<uint16_t>(base + qi[k]));
    }
    TrianglesDraw d;
    d.node = this;
    d.texture = _texture;
    d.blend = _config.additive ? BlendFunc{BlendFactor::SRC_ALPHA, BlendFactor::ONE} : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    d.transform = transform;
    d.color = drawutil::vertexColor(this);
    // Raw pointers into members, not locals, so the storage outlives this call; the next draw()
    // overwrites it.
    d.vertices = _vertices.data();
    d.vertexCount = _vertices.size();
    d.indices = _indices.data();
    d.indexCount = _indices.size();
    renderer->addTriangles(d, _globalZOrder);
}

}  // namespace engine
