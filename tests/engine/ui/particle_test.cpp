// Particle systems: emission counts over fixed frames, duration, capacity,
// auto-removal, position types, seeding, and the particle file format.
#include <cmath>
#include <string>

#include "engine/FileUtils.h"
#include "engine/RecordingRenderer.h"
#include "engine/Texture2D.h"
#include "engine/ui/ParticleSystem.h"
#include "support.h"

using namespace engine;

namespace {

// Fixture for particle systems stepped by whole frames. Sixty frames make one second, so emission
// counts can be worked out by hand from rate, life and capacity.
class Particles : public uitest::SceneTest {
protected:
    // The seed is set before the system joins the scene, so no particle is emitted from another
    // seed. The null check is an EXPECT because googletest's ASSERT macros cannot be used in a
    // function that returns a value.
    ParticleSystem* add(const ParticleConfig& c, uint32_t seed = 7)
    {
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        EXPECT_NE(p, nullptr);
        p->setRandomSeed(seed);
        scene->addChild(p);
        return p;
    }
    // Life and speed get a variance of 0, so counts follow from the arguments alone and particles
    // stay where they were emitted. A rate of 0 leaves the rate to be derived from total and life.
    static ParticleConfig steady(int total, float rate, float life)
    {
        ParticleConfig c;
        c.totalParticles = total;
        c.emissionRate = rate;
        c.life = {life, 0};
        c.speed = {0, 0};
        return c;
    }
};

// The number alive and the number emitted are checked separately, because they part as soon as
// particles die: a full system shows the same 10 alive whether or not any were replaced.
TEST_F(Particles, EmissionCountsOverFixedFrames)
{
    struct Case {
        const char* name;
        ParticleConfig config;
        int frames;
        size_t alive;
        uint64_t emitted;
    };
    ParticleConfig withDuration = steady(100, 60, 10);
    withDuration.duration = 0.5f;
    ParticleConfig defaultRate = steady(20, 0, 2);  // 20 / 2 s = 10 per second
    // Dying particles, traced: at one per frame the 10 places fill in 10 frames. The first lives
    // end after 0.51 s, about frame 31, and 10 more are emitted by about frame 41. Those outlast
    // frame 60, giving 10 alive and 20 emitted. With a duration of 0.5 s, emission ends after 60 *
    // 0.5 = 30.
    const Case cases[] = {
        {"30 per second for 1 s", steady(100, 30, 10), 60, 30, 30},
        {"fractions carry over", steady(100, 45, 10), 2, 1, 1},  // 0.75, then 1.5
        {"capacity caps, excess is dropped", steady(10, 60, 10), 60, 10, 10},
        {"dying particles make room", steady(10, 60, 0.51f), 60, 10, 20},
        {"duration stops emission", withDuration, 60, 30, 30},
        {"rate 0 means total / life", defaultRate, 60, 10, 10},
    };
    for (const auto& c : cases) {
        ParticleSystem* p = add(c.config);
        frames(c.frames);
        EXPECT_EQ(p->getParticleCount(), c.alive) << c.name;
        EXPECT_EQ(p->getEmittedCount(), c.emitted) << c.name;
        // Read the counts first, then remove: the scene held the system, and the next case starts
        // without it.
        p->removeFromParent();
    }
}

TEST_F(Particles, ExplosionEmitsItsCountThenStopsAndRemovesItself)
{
    ParticleSystem* p = ParticleSystem::createExplosion(50);
    ASSERT_NE(p, nullptr);
    p->setRandomSeed(3);
    p->setSpeed(500);
    p->setSpeedVar(100);
    p->setGravity(Vec2(0, -300));
    // Removal waits for the last particle to die, not for the end of emission. The system is
    // inactive after 6 frames but still has its parent after 36.
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    frames(6);  // 0.1 s
    EXPECT_EQ(p->getEmittedCount(), 50u);
    EXPECT_FALSE(p->isActive());
    frames(30);
    EXPECT_EQ(p->getEmittedCount(), 50u);
    EXPECT_EQ(p->getParent(), scene);
    frames(90);  // the longest life is 1.5 s
    // 126 frames are 2.1 s, past the longest life. The check asks the scene and not p, which may
    // no longer exist after removing itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Particles, HiddenSystemsKeepSimulatingAndResetStartsAgain)
{
    ParticleSystem* p = add(steady(100, 60, 10));
    p->setVisible(false);
    frames(10);
    EXPECT_EQ(p->getParticleCount(), 10u);
    // Stopping ends emission only. Particles already out live on, here for up to 10 s, so the
    // count stays at 10.
    p->stopSystem();
    frames(10);
    EXPECT_EQ(p->getParticleCount(), 10u);
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
    frames(5);
    // Five and not 15: the reset clears the emitted count as well as the particles, and it starts
    // a stopped system again.
    EXPECT_EQ(p->getEmittedCount(), 5u);
}

// Speed, angle and size are given a variance so that the random numbers matter. Systems a and b
// share a seed and must match particle by particle, even though they run side by side in one
// scene, so they cannot be drawing from one shared sequence.
TEST_F(Particles, SameSeedSameParticles)
{
    ParticleConfig c = steady(50, 60, 5);
    c.speed = {100, 50};
    c.angle = {90, 180};
    c.startSize = {10, 5};
    ParticleSystem* a = add(c, 42);
    ParticleSystem* b = add(c, 42);
    ParticleSystem* other = add(c, 43);
    frames(20);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    bool differs = false;
    for (size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
        EXPECT_EQ(a->getParticles()[i].size, b->getParticles()[i].size);
        // Indexing other by a's count works because the seed does not affect how many are emitted:
        // rate and life have no variance here. One differing position is enough.
        differs = differs || a->getParticles()[i].position != other->getParticles()[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST_F(Particles, FreeParticlesStayWhereTheyWereEmittedGroupedOnesFollow)
{
    ParticleConfig c = steady(10, 60, 10);
    // With room for a single particle the second frame cannot emit another, so the one drawn is
    // the one from the first frame.
    c.totalParticles = 1;
    // Emits at one place, moves the system, and returns the centre of the quad drawn afterwards.
    // The recorder is installed for the second frame only, so it sees just the draw after the
    // move.
    auto runWith = [&](ParticleConfig::PositionType type) {
        c.positionType = type;
        ParticleSystem* p = add(c);
        p->setPosition(100, 100);
        frames(1);  // emitted at (100, 100)
        p->setPosition(300, 150);
        auto* r = new RecordingRenderer();
        Director::getInstance()->setRenderer(r);
        frames(1);
        Director::getInstance()->setRenderer(nullptr);
        auto draws = r->getDrawsOf(p);
        Vec2 centre;
        // Vertices 0 and 3 are taken as opposite corners, so their average is the centre of the
        // quad. If there is not exactly one draw with four vertices, centre keeps its default and
        // the comparisons below report it.
        if (draws.size() == 1 && draws[0]->vertices.size() == 4)
            centre = Vec2((draws[0]->vertices[0].x + draws[0]->vertices[3].x) / 2,
                          (draws[0]->vertices[0].y + draws[0]->vertices[3].y) / 2);
        // The draws are read and the Director is detached before the recorder is deleted, so
        // nothing reaches into it afterwards.
        delete r;
        p->removeFromParent();
        return centre;
    };
    Vec2 free = runWith(ParticleConfig::PositionType::FREE);
    EXPECT_NEAR(free.x, 100, 1e-3);
    EXPECT_NEAR(free.y, 100, 1e-3);
    Vec2 grouped = runWith(ParticleConfig::PositionType::GROUPED);
    EXPECT_NEAR(grouped.x, 300, 1e-3);
    EXPECT_NEAR(grouped.y, 150, 1e-3);
}

TEST_F(Particles, ScaledEmitterMakesSmallerFreeParticles)
{
    ParticleConfig c = steady(1, 60, 10);
    c.startSize = {20, 0};
    ParticleSystem* p = add(c);
    p->setScale(0.5f);
    frames(1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    // 20 * 0.5 = 10: a free particle takes the emitter's scale into its own size.
    EXPECT_FLOAT_EQ(p->getParticles()[0].size, 10);
}

// Expected values repeat particle_ok.json. A value paired with a variance is checked on both sides
// for life and angle.
TEST_F(Particles, ParticleFileLoadsEveryMember)
{
    ParticleSystem* p = ParticleSystem::create(BILLIARDS_TEST_DATA "/particle_ok.json");
    ASSERT_NE(p, nullptr);
    const ParticleConfig& c = p->getConfig();
    EXPECT_EQ(c.totalParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 12);
    EXPECT_FLOAT_EQ(c.life.value, 1.5f);
    EXPECT_FLOAT_EQ(c.life.variance, 0.25f);
    EXPECT_FLOAT_EQ(c.angle.value, 45);
    EXPECT_FLOAT_EQ(c.angle.variance, 0);
    EXPECT_EQ(c.gravity, Vec2(0, -30));
    EXPECT_FLOAT_EQ(c.endSize.value, 2);
    EXPECT_EQ(c.startColor, Color4F(1, 0, 0, 1));
    EXPECT_EQ(c.endColor, Color4F(0, 0, 1, 0.5f));
    EXPECT_FALSE(c.additive);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::GROUPED);
    EXPECT_TRUE(c.autoRemoveOnFinish);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 16);  // the file's own texture, found beside it
}

TEST_F(Particles, MissingOrMalformedFilesGiveNullAndALoggedLine)
{
    const char* files[] = {
        "no_such_particles.json", "particle_bad_type.json",  "particle_negative.json", "particle_bad_blend.json",
        "particle_truncated.json", "particle_not_object.json", "particle_short_array.json",
    };
    captureLog();
    // At least one line is required here, not exactly one, so a loader may report more than one
    // problem for a file.
    for (const char* f : files) {
        logLines.clear();
        std::string path = std::string(BILLIARDS_TEST_DATA "/") + f;
        EXPECT_EQ(ParticleSystem::create(path), nullptr) << f;
        EXPECT_FALSE(logLines.empty()) << f;
    }
}

// Rates, lives and counts from a file are read into ranges a frame can carry:
// a rate of 1e30 (or one made from a life of 1e-30) once kept the emission
// loop going for ever.
TEST_F(Particles, ExtremeRatesLivesAndCountsAreReadIntoRange)
{
    struct Case {
        const char* name;
        const char* json;
        int total;
        size_t aliveAfterTwoFrames;
    };
    // Expected counts after two frames: a huge rate fills the system to capacity, 100 per second
    // gives 100 * 2 / 60 = 3.3 and so 3, and 60 per second gives 2. In the last case the life is
    // cut down but emission goes on as usual.
    const Case cases[] = {
        {"huge rate", R"({"maxParticles": 50, "emissionRate": 1e30, "life": 5})", 50, 50},
        {"rate from a tiny life", R"({"maxParticles": 50, "life": 1e-30})", 50, 50},
        {"both, at full capacity", R"({"maxParticles": 16000, "emissionRate": 1e30, "life": 1e-30})", 16000, 16000},
        {"huge count", R"({"maxParticles": 2000000000, "emissionRate": 100})", ParticleSystem::MAX_PARTICLES, 3},
        {"huge life", R"({"maxParticles": 10, "emissionRate": 60, "life": [1e30, 1e30]})", 10, 2},
    };
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes over the same file, so create has to read it afresh for the totals to
        // match.
        const std::string path = folder + "extreme.json";
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.json, path));
        ParticleSystem* p = ParticleSystem::create(path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTotalParticles(), c.total);
        // Asserted before any frame is stepped, so a rate that was not bounded ends the test here
        // instead of keeping the emission loop busy.
        ASSERT_LE(p->getEmissionRate(), ParticleSystem::MAX_EMISSION_RATE);
        EXPECT_LE(p->getConfig().life.value, ParticleSystem::MAX_LIFE);
        EXPECT_LE(p->getConfig().life.variance, ParticleSystem::MAX_LIFE);
        scene->addChild(p);
        frames(2);
        EXPECT_EQ(p->getParticleCount(), c.aliveAfterTwoFrames);
        p->removeFromParent();
    }
    // Set from code, the same bounds hold.
    ParticleSystem* p = add(steady(20, 0, 1));
    // The setters take another way in than the file reader. The rate ends exactly at its maximum,
    // and one frame at that rate fills all 20 places.
    p->setEmissionRate(1e30f);
    p->setLife(1e30f);
    EXPECT_EQ(p->getEmissionRate(), ParticleSystem::MAX_EMISSION_RATE);
    EXPECT_EQ(p->getConfig().life.value, ParticleSystem::MAX_LIFE);
    frames(1);
    EXPECT_EQ(p->getParticleCount(), 20u);
}

}  // namespace
