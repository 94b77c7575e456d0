// Fuzzes the particle-file reader; whatever loads runs a few frames (a
// long one included) and is drawn. A file that makes a frame take too long
// shows as a libFuzzer time-out.
#include "engine/ui/ParticleSystem.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeInput(data, size, "particles.json");
    if (engine::ParticleSystem* p = engine::ParticleSystem::create(path)) {
        p->setRandomSeed(1);
        for (float dt : {1 / 60.f, 1 / 60.f, 0.25f, 1 / 60.f}) {
            p->update(dt);
            if (p->getParticleCount() > size_t(engine::ParticleSystem::MAX_PARTICLES))
                fuzz::fail("particle_fuzz", "more particles alive than a system holds");
        }
        fuzz::drawTree(p);
    }
    fuzz::dropEngineObjects();
    return 0;
}
