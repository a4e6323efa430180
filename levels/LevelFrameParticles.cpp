// The level frame's celebration effects, chosen by a small kind number from the level's
// particle table (A: bowl, mixer and frosting levels; B: flavour, cup-pouring and oven levels;
// C: decorating level). A particle file that cannot be loaded shows nothing; the sounds and the
// other effects of the kind still happen.
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/system/SystemServices.h"
#include "levels/LevelFrame.h"

#include <string>

using level::Particles;

namespace {

constexpr const char* kParticleSound = "particle.mp3";

// The four fireworks, on the background in its unscaled space.
struct Firework {
    const char* file;
    float x, y;
};
constexpr Firework kFireworks[] = {
    {"fW_1.plist", 192, 768}, {"fW_2.plist", 576, 768}, {"fW_3.plist", 192, 256}, {"fW_4.plist", 576, 256}};

// A particle system of `file` at `point` in `node`, default z; null when it cannot be made.
eng::ParticleSystem* addParticles(eng::Node* node, const std::string& file, eng::Vec2 point) {
    if (!node) return nullptr;
    auto system = eng::ParticleSystem::create(file);
    if (!system) return nullptr;
    system->setPosition(point);
    node->addChild(system);
    return system.get();
}

void play(const char* sound, bool loop = false) { eng::AudioEngine::instance().playEffect(sound, loop); }

}  // namespace

void LevelFrame::addFireworks() {
    for (const Firework& f : kFireworks)
        if (eng::ParticleSystem* fw = addParticles(background, f.file, {f.x, f.y})) fw->setGlobalZOrder(1);
}

void LevelFrame::DelayParticle(int kind, eng::Node* node, eng::Vec2 point) {
    if (setup.particles == Particles::C) {
        if (kind != 2) return;
        play(kParticleSound);
        addParticles(node, "fW_" + std::to_string(eng::random32() % 5) + ".plist", point);
        return;
    }
    switch (kind) {
        case 1:
            play(kParticleSound);
            addParticles(node, setup.particles == Particles::A ? "success.plist" : "successParticles.plist", point);
            onFeedBackSound();
            break;
        case 2:
            if (nextItem) {
                nextItem->setEnabled(true);
                nextItem->setVisible(true);
            }
            play(kParticleSound);
            addParticles(node, "successSparkle_small.plist", point);
            break;
        case 3:
            if (setup.particles != Particles::A) return;
            play(kParticleSound);
            addFireworks();
            break;
        case 5:
            if (setup.particles != Particles::B) return;
            play("drop2.mp3", true);
            if (eng::ParticleSystem* drops = addParticles(node, "fallvanilla.plist", point)) {
                drops->setRotation(65);
                if (dropTexture) drops->setTexture(dropTexture->getTexture());
                drops->setGlobalZOrder(1);
            }
            break;
        default: break;
    }
}
