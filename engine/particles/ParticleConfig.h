// What a particle file defines: an XML property list (a <dict> of <key>/<real|integer|string|
// true|false> pairs), read with pugixml. Safe on any thread (pure parsing).
//
// Keys (missing keys keep the defaults below; angles in degrees, 90 = up in the emitter's
// node space; sizes in pixels; colour components 0..1; times in seconds):
//   maxParticles                          most particles alive at once
//   duration                              emitting time; -1 = for ever
//   particleLifespan, particleLifespanVariance
//   angle, angleVariance                  emission direction
//   speed, speedVariance                  pixels per second
//   gravityx, gravityy                    pixels per second squared
//   sourcePositionVariancex/y             emission point spread around the node's origin
//   startParticleSize(+Variance), finishParticleSize(+Variance)
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha
//   blendAdditive                         0 = normal alpha blending, 1 = additive
//   textureFileName                       image next to the particle file, or a packaged name
// A value with variance v is drawn uniformly from value - v .. value + v.
// Particles are emitted at maxParticles / particleLifespan per second.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

struct ParticleConfig {
    // Files ask for a few hundred; more than this is not an effect but a broken file.
    static constexpr int kMostParticles = 10000;
    int maxParticles = 0;
    float duration = -1;
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    bool blendAdditive = false;
    std::string textureFileName;

    // Particles emitted per second.
    float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0; }

    // Parses a property list's text; nullopt when it is not one (no <plist><dict>).
    static std::optional<ParticleConfig> parse(const std::string& xml);
};

}  // namespace eng
