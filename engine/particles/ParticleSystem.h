// A particle emitter node made from a particle file (keys in ParticleConfig.h). Main thread
// only.
//
// - Particles live in the node's own space and are emitted from its origin, so the whole
//   system (emission direction and gravity included) turns, scales and moves with its node:
//   an emitter rotated by +50 degrees on a tool tilted by -50 degrees streams straight down.
// - The system steps on a per-frame timer of its own, dormant until the node is running. It
//   keeps simulating while hidden.
// - A system with a finite duration stops emitting after it; once its last particle has died
//   it removes itself from its parent (with cleanup). Nothing else has to remove it.
// - The particles are drawn as one batch of textured squares (two triangles each), with
//   normal or additive blending as the file says.
// - Random values come from the system's own generator (seeded per system, deterministic in a
//   process), so particles never shift the game's random sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/texture/Texture.h"

namespace eng {

class ParticleSystem : public Node {
public:
    // From a particle file (packaged name or full path); null, with a log line, when the file
    // is missing or is not a property list.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture* texture);
    bool init(const ParticleConfig& config, Texture* texture);

    // Replaces the particle image (e.g. with another sprite's texture); null draws plain squares.
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }

    const ParticleConfig& getConfig() const { return config_; }
    // Still emitting (false once a finite duration has run out).
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Whether a finished system removes itself (on by default).
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Advances the simulation by dt seconds (the per-frame timer calls it).
    void update(float dt);

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        Vec2 pos, vel;
        float timeLeft;
        float size, deltaSize;
        Color4F color, deltaColor;
    };
    float random11();  // uniform in -1 .. 1
    void emit();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  // reused between frames
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = true;
    uint64_t rng_ = 0;
};

}  // namespace eng
