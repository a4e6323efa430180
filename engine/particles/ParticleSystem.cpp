// Particle emission, simulation and drawing. Main thread only.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"
#include "engine/texture/TextureCache.h"

namespace eng {
namespace {

constexpr const char* kTimerKey = "ParticleSystem.update";

// Premultiplied colours: additive is ONE, ONE (SRC_ALPHA would apply alpha twice); normal is
// ONE, ONE_MINUS_SRC_ALPHA.
constexpr BlendFactors kNormalBlend{1, 0x0303};
constexpr BlendFactors kAdditiveBlend{1, 1};

// Seeds come from a creation counter, not a clock, so systems created in the same order get the
// same seeds on every run. The counter is unsynchronised, which relies on the main thread rule.
uint64_t nextSeed() {
    static uint64_t systems = 0;
    return 0x9E3779B97F4A7C15ull * ++systems;
}

Color4F clampColor(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Rounds to the nearest byte instead of cutting down: 0.5 * 255 = 127.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The particle image: next to the particle file first, then as a packaged name.
Texture* loadTexture(const std::string& plistPath, const std::string& name) {
    if (name.empty()) return nullptr;
    const auto sibling = std::filesystem::path(plistPath).parent_path() / name;
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "no such file" instead of throwing,
    // so the name is then tried as a packaged one.
    if (!std::filesystem::path(name).is_absolute() && name.find("..") == std::string::npos &&
        std::filesystem::is_regular_file(sibling, ec))
        return TextureCache::instance().addImage(sibling.string());
    return TextureCache::instance().addImage(name);
}

}  // namespace

// Only a missing file or an unparsable one gives null here; a texture that is not found does not
// stop creation.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const std::string path = FileUtils::instance().fullPathForFilename(plistFile);
    if (path.empty()) {
        log("particle file not found: %s", plistFile.c_str());
        return nullptr;
    }
    auto config = ParticleConfig::parse(FileUtils::instance().getStringFromFile(path));
    if (!config) {
        log("particle file is not a property list: %s", plistFile.c_str());
        return nullptr;
    }
    return createWithConfig(*config, loadTexture(path, config->textureFileName));
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto p = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    if (!p->init(config, texture)) return nullptr;
    return p;
}

bool ParticleSystem::init(const ParticleConfig& config, Texture* texture) {
    config_ = config;
    texture_ = texture;
    rng_ = nextSeed();
    // maxParticles must not be negative, since the cast would turn it into a huge size; parse()
    // clamps it. update() stops adding at this count, so the vector does not reallocate while
    // running.
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled on entering (not at creation) so a system re-added after a cleanup runs again.
    schedule([this](float dt) { update(dt); }, kTimerKey);
}

// Returns a value from -1 to 1, used to scale a variance. The top 53 bits, as many as a double
// holds exactly, become a fraction from 0 up to 1, which is then stretched: 0.25 gives -0.5. Each
// call advances rng_, so adding or reordering calls changes every later value.
float ParticleSystem::random11() {
    // splitmix64
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // A variance larger than the life can give 0 here; such a particle is erased at the end of the
    // same update and is not drawn.
    p.timeLeft = std::max(0.0f, c.life + c.lifeVariance * random11());
    p.pos = {c.positionVariance.x * random11(), c.positionVariance.y * random11()};
    // Degrees to radians, counted anticlockwise from the x axis: 90 gives a velocity of about (0,
    // speed).
    const float angle = (c.angle + c.angleVariance * random11()) * std::numbers::pi_v<float> / 180;
    const float speed = c.speed + c.speedVariance * random11();
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    const float start = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    const float finish = std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.size = start;
    auto vary = [&](const Color4F& base, const Color4F& var) {
        return clampColor({base.r + var.r * random11(), base.g + var.g * random11(), base.b + var.b * random11(),
                           base.a + var.a * random11()});
    };
    const Color4F startColor = vary(c.startColor, c.startColorVariance);
    const Color4F finishColor = vary(c.finishColor, c.finishColorVariance);
    p.color = startColor;
    // Turns whole-life changes into rates per second, guarding against division by 0. Size 10 to
    // 30 over 2 seconds gives inv 0.5 and deltaSize 10.
    const float inv = p.timeLeft > 0 ? 1 / p.timeLeft : 0;
    p.deltaSize = (finish - start) * inv;
    p.deltaColor = {(finishColor.r - startColor.r) * inv, (finishColor.g - startColor.g) * inv,
                    (finishColor.b - startColor.b) * inv, (finishColor.a - startColor.a) * inv};
    particles_.push_back(p);
}

// Runs in a fixed order: emit, move, erase the dead, then perhaps leave the parent. New particles
// therefore move by a full dt in the update that creates them.
void ParticleSystem::update(float dt) {
    if (active_) {
        const float rate = config_.emissionRate();
        if (rate > 0) {
            // The fraction left over carries to the next update, so the rate holds at any frame
            // time. With 100 particles and a life of 2 the rate is 50; a dt of 0.05 adds 2.5, so
            // two are emitted and 0.5 is kept.
            emitCounter_ += dt * rate;
            while (emitCounter_ >= 1) {
                emitCounter_ -= 1;
                // At the cap the emission is dropped but its count is still spent, so no backlog
                // bursts out when particles die.
                if (particles_.size() < static_cast<size_t>(config_.maxParticles)) emit();
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still emits for one update. A negative
        // duration never ends.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }

    for (Particle& p : particles_) {
        p.timeLeft -= dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // move.
        p.vel += config_.gravity * dt;
        p.pos += p.vel * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                              p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    }
    // Comes before the empty check, so the system can leave in the same update as its last
    // particle dies.
    std::erase_if(particles_, [](const Particle& p) { return p.timeLeft <= 0; });

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        RefPtr<ParticleSystem> keep(this);  // the parent may hold the last reference
        removeFromParentAndCleanup(true);
    }
}

// Builds each particle as a square of two triangles centred on its position, in node space;
// `world` goes to the renderer with them. vertices_ is a member so that its memory is reused
// between frames.
void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (particles_.empty()) return;
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    const float opacity = getOpacity() / 255.0f;
    for (const Particle& p : particles_) {
        const float h = p.size / 2;
        // Node opacity scales only alpha, at draw time, leaving the simulated colour untouched:
        // alpha 0.5 at opacity 128 gives 64.
        const Color4B col{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity)};
        const Vertex bl{p.pos.x - h, p.pos.y - h, 0, 1, col};
        const Vertex br{p.pos.x + h, p.pos.y - h, 1, 1, col};
        const Vertex tl{p.pos.x - h, p.pos.y + h, 0, 0, col};
        const Vertex tr{p.pos.x + h, p.pos.y + h, 1, 0, col};
        // The two triangles share the br-tl diagonal, hence six vertices per particle, as reserved
        // above.
        vertices_.insert(vertices_.end(), {bl, br, tl, tl, br, tr});
    }
    renderer.drawTriangles(texture_.get(), vertices_, world, config_.blendAdditive ? kAdditiveBlend : kNormalBlend);
}

}  // namespace eng
