#pragma once
// ParticleSystem: an emitter of textured, coloured quads ("gravity" mode).
//
// Simulation, once per frame in the node's update (so only while it runs and
// is not paused; visibility does not matter):
//   1. Each living particle: life counts down by dt; a particle whose life
//      has run out is removed; the others get gravity + radial + tangential
//      acceleration into their velocity, then move, and their colour, size
//      and spin move linearly from their start to their end values over
//      their life.
//   2. Emission. While active, `emissionRate` particles per second are
//      emitted (whole particles; the fraction carries to the next frame),
//      but never more than `totalParticles` alive at once; what does not fit
//      is dropped, not saved up. With a duration, emission stops when the
//      system has been active that long (the last frame emits only for the
//      time left), so at most rate x duration particles come out. New
//      particles first move in the frame after their emission.
//   3. With auto-remove on, the system removes itself from its parent (with
//      cleanup) once emission has stopped and the last particle is gone.
// Each start value is value + variance x r with r uniform in [-1, 1], drawn
// from the system's own random source (setRandomSeed for tests), in a fixed
// order per particle: life, position x, y, angle, speed, start size, end
// size, start colour r g b a, end colour r g b a, start spin, end spin,
// radial, tangential.
// An end size of -1 means "the start size"; sizes never go below 0. Angles
// are degrees, counter-clockwise from +x (90 shoots up), in the emitter's own
// space.
//
// Position types (where emitted particles live):
//   - FREE: in world space. Particles already emitted stay where they were
//     while the system moves, turns or scales (trails).
//   - RELATIVE: in the parent's space: they follow the parent, not the system.
//   - GROUPED: in the system's space: they move with the system.
// The emitter's position, scale and rotation at emission place a new particle
// in its space (a FREE particle of a system scaled 0.5 starts half as big).
//
// Drawing: one quad per particle, in emission order, with the texture (a
// soft round dot when none is given or it does not load), the particle's
// colour (straight alpha) times the node's displayed colour and opacity, and
// the blend: additive ({SRC_ALPHA, ONE}) or normal alpha.
//
// Particle file format (JSON), every member optional:
//   {
//     "maxParticles": 100,          "duration": -1,   (-1: forever)
//     "emissionRate": 0,            (0: maxParticles / life)
//     "life": [1, 0],               (value, variance; a plain number = no variance)
//     "angle": [90, 0],             "speed": [100, 0],
//     "gravity": [0, 0],            "radialAccel": [0, 0], "tangentialAccel": [0, 0],
//     "sourcePosition": [0, 0],     "positionVariance": [0, 0],
//     "startSize": [16, 0],         "endSize": [-1, 0],
//     "startSpin": [0, 0],          "endSpin": [0, 0],
//     "startColor": [1, 1, 1, 1],   "startColorVariance": [0, 0, 0, 0],
//     "endColor": [1, 1, 1, 0],     "endColorVariance": [0, 0, 0, 0],
//     "texture": "spark.png",       (beside the file, or through the search paths)
//     "blend": "additive" | "alpha",
//     "positionType": "free" | "relative" | "grouped",
//     "autoRemove": false
//   }
// A missing or malformed file (not JSON, a member of the wrong type) gives
// null and a logged line. Negative counts, rates, lives and durations other
// than -1 are refused the same way. Counts, rates and lives above what a
// frame can carry are read as the most there is: MAX_PARTICLES alive,
// MAX_EMISSION_RATE per second (also for a rate made from total / life),
// MAX_LIFE seconds (value and variance); the setters keep the same bounds.
//
// Engine thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D;

// A small seeded generator (xorshift), so a test can replay an emission.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);
    uint32_t next();
    // Uniform in [0, 1).
    float next01();
    // Uniform in [-1, 1).
    float nextMinus1To1() { return next01() * 2.f - 1.f; }

private:
    uint32_t _state = 1;
};

struct ParticleValue {
    float value = 0;
    float variance = 0;
};

struct ParticleConfig {
    enum class PositionType { FREE, RELATIVE, GROUPED };

    int totalParticles = 100;
    float duration = -1;
    float emissionRate = 0;  // 0: totalParticles / life
    ParticleValue life{1, 0};
    ParticleValue angle{90, 0};
    ParticleValue speed{100, 0};
    Vec2 gravity;
    ParticleValue radialAccel;
    ParticleValue tangentialAccel;
    Vec2 sourcePosition;
    Vec2 positionVariance;
    ParticleValue startSize{16, 0};
    ParticleValue endSize{-1, 0};
    ParticleValue startSpin;
    ParticleValue endSpin;
    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0};
    Color4F endColorVariance{0, 0, 0, 0};
    std::string texture;
    bool additive = true;
    PositionType positionType = PositionType::FREE;
    bool autoRemoveOnFinish = false;
};

class ParticleSystem : public Node {
public:
    using PositionType = ParticleConfig::PositionType;
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr int MAX_PARTICLES = 16000;  // quads index with 16 bits
    static constexpr float MAX_EMISSION_RATE = 1e6f;
    static constexpr float MAX_LIFE = 3600;

    // From a particle file (format above); null (logged) when it is missing
    // or malformed.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // A burst: all `totalParticles` come out within 0.1 s in every direction
    // (speed 70 +- 40, life 1 +- 0.5 s, size 15 +- 10, warm colours fading
    // out, additive, no gravity), then emission stops. Auto-remove is off.
    static ParticleSystem* createExplosion(int totalParticles = 50);
    // A steady stream for a moving emitter: 60 per second, at most 60 alive,
    // life 0.6 +- 0.2 s, slow (20 +- 10) in every direction, size 18 +- 6
    // shrinking to 4, white fading out, FREE position type, forever.
    static ParticleSystem* createTrail();

    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithConfig(const ParticleConfig& config);
    bool initWithFile(const std::string& file);

    // --- control ---
    // Starts again: clears the particles, restarts the duration and emission.
    void resetSystem();
    // Stops emitting; living particles play out.
    void stopSystem();
    bool isActive() const { return _active; }
    // As many particles alive as the system holds.
    bool isFull() const { return static_cast<int>(_particles.size()) >= _config.totalParticles; }
    size_t getParticleCount() const { return _particles.size(); }
    // Particles emitted since the last start.
    uint64_t getEmittedCount() const { return _emitted; }
    float getElapsed() const { return static_cast<float>(_elapsed); }

    // Systems are seeded from a process-wide sequence unless a seed is set.
    void setRandomSeed(uint32_t seed) { _random.setSeed(seed); }

    // --- configuration (each takes effect for particles emitted after it) ---
    const ParticleConfig& getConfig() const { return _config; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return _config.totalParticles; }
    void setDuration(float duration) { _config.duration = duration; }
    float getDuration() const { return _config.duration; }
    void setEmissionRate(float rate);
    float getEmissionRate() const;
    void setLife(float life);
    void setLifeVar(float v);
    void setAngle(float degrees) { _config.angle.value = degrees; }
    void setAngleVar(float v) { _config.angle.variance = v; }
    void setSpeed(float speed) { _config.speed.value = speed; }
    void setSpeedVar(float v) { _config.speed.variance = v; }
    void setGravity(const Vec2& g) { _config.gravity = g; }
    const Vec2& getGravity() const { return _config.gravity; }
    void setRadialAccel(float a) { _config.radialAccel.value = a; }
    void setRadialAccelVar(float v) { _config.radialAccel.variance = v; }
    void setTangentialAccel(float a) { _config.tangentialAccel.value = a; }
    void setTangentialAccelVar(float v) { _config.tangentialAccel.variance = v; }
    void setSourcePosition(const Vec2& p) { _config.sourcePosition = p; }
    void setPosVar(const Vec2& v) { _config.positionVariance = v; }
    void setStartSize(float s) { _config.startSize.value = s; }
    void setStartSizeVar(float v) { _config.startSize.variance = v; }
    void setEndSize(float s) { _config.endSize.value = s; }
    void setEndSizeVar(float v) { _config.endSize.variance = v; }
    void setStartSpin(float s) { _config.startSpin.value = s; }
    void setStartSpinVar(float v) { _config.startSpin.variance = v; }
    void setEndSpin(float s) { _config.endSpin.value = s; }
    void setEndSpinVar(float v) { _config.endSpin.variance = v; }
    void setStartColor(const Color4F& c) { _config.startColor = c; }
    void setStartColorVar(const Color4F& c) { _config.startColorVariance = c; }
    void setEndColor(const Color4F& c) { _config.endColor = c; }
    void setEndColorVar(const Color4F& c) { _config.endColorVariance = c; }
    const Color4F& getStartColor() const { return _config.startColor; }
    const Color4F& getEndColor() const { return _config.endColor; }
    void setPositionType(PositionType type) { _config.positionType = type; }
    PositionType getPositionType() const { return _config.positionType; }
    void setAutoRemoveOnFinish(bool remove) { _config.autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _config.autoRemoveOnFinish; }
    void setBlendAdditive(bool additive) { _config.additive = additive; }
    bool isBlendAdditive() const { return _config.additive; }
    // Null: the default dot.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // One particle as it is now, in its position type's space.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 origin;  // the emission point (radial and tangential acceleration)
        Vec2 gravity;  // gravity turned into the particle's space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float timeToLive = 0;
    };
    const std::vector<Particle>& getParticles() const { return _particles; }

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void emitOne();
    Mat4 emissionTransform() const;

    ParticleConfig _config;
    std::vector<Particle> _particles;
    ParticleRandom _random;
    RefPtr<Texture2D> _texture;
    bool _active = true;
    double _elapsed = 0;
    double _emitAccumulator = 0;
    uint64_t _emitted = 0;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
