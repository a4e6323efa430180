// One drawn frame of a busy scene at 768 x 1024 on the headless GL context (llvmpipe here): a
// full-screen background, 60 rotated 160-pixel sprites in three textures and three particle
// systems of 150 particles (one additive). BM_EngineFrame draws it through the scene graph and
// the GL renderer; BM_PlainGLFrame draws the same quads, in the same order and batches, with a
// bare GL loop (vertices built once, uploaded each frame as a moving scene would); BM_Overhead
// times both alternately and reports engine_ms, plain_ms and their ratio. glFinish ends each
// frame so the figure is the drawing, not the queueing of commands.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/SpriteProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace {

using namespace eng;

// The scene and the plain loop both take the size from here, and one world unit is one pixel in
// both, so no scaling enters the comparison.
constexpr int kWidth = 768, kHeight = 1024;
// kParticles counts per system, so the plain loop holds 1 + 60 + 3 * 150 = 511 quads, or 3066
// vertices at six each.
constexpr int kSprites = 60, kSpriteSize = 160, kParticles = 150, kSystems = 3, kParticleSize = 32;

// The alpha is full up to a third of the radius and then falls in a straight line to 0 at the rim:
// d = 2/3 gives 1.5 - 1.0 = 0.5, stored as 127. The corners lie beyond the rim, where the clamp
// keeps the value from going negative before the cast to a byte. The soft edge means every sprite
// and particle needs blending.
RefPtr<Texture> discTexture(int size, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b;
            p[3] = static_cast<uint8_t>(255 * std::clamp(1.5f - d * 1.5f, 0.0f, 1.0f));
        }
    return Texture::createFromRgba(size, size, px.data());
}

// The alpha is 255 throughout, so the background hides the clear colour wherever it is drawn.
RefPtr<Texture> gradientTexture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w); p[1] = static_cast<uint8_t>(y * 255 / h); p[2] = 160; p[3] = 255;
        }
    return Texture::createFromRgba(w, h, px.data());
}

// Where a sprite's centre goes and its turn in degrees, read by both buildScene and buildPlainLoop
// so that the two draw the same layout.
struct SpritePlace {
    Vec2 pos;
    float rotation;
};

// Six to a row, with integer division picking the row: i = 7 is column 1, row 1, at (202, 176),
// turned 119 degrees. The last, i = 59, lands at (690, 944). Centres are closer than the 160-pixel
// sprites are wide, so neighbours overlap and their order matters.
SpritePlace spritePlace(int i) {
    return {{80.0f + (i % 6) * 122.0f, 80.0f + (i / 6) * 96.0f}, 17.0f * i};
}

Vec2 systemPlace(int s) { return {192.0f + 192 * s, 300.0f + 200 * s}; }

// Shared by the benchmarks: one context, one renderer, one scene, and the plain loop's data.
struct Bench {
    // The context is declared before the renderer and the renderer before the scene and textures,
    // so destruction, which runs in reverse, releases the GL users while the context still exists.
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GLRenderer> renderer;
    RefPtr<Scene> scene;
    RefPtr<Texture> background, particle;
    RefPtr<Texture> spriteTextures[3];

    // A run of vertices drawn by one glDrawArrays call. first and count are in vertices, not quads
    // or bytes. The texture pointer does not own; the RefPtr members of Bench keep the textures
    // alive.
    struct Batch {
        const Texture* texture;
        BlendFactors blend;
        size_t first, count;
    };
    // Uploaded byte for byte, so plainFrame's stride and offsets must follow any change here: 16
    // bytes of floats and 4 of colour make 20.
    struct PlainVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<PlainVertex> vertices;
    std::vector<Batch> batches;
    unsigned vbo = 0;

    // Also false when the constructor returned early for want of a context, since the renderer is
    // then still null. Each benchmark asks this before drawing.
    bool ok() const { return renderer && renderer->isReady(); }

    Bench() {
        Director::getInstance()->setVisibleSize({kWidth, kHeight});
        context = OffscreenContext::create(kWidth, kHeight);
        if (!context) return;
        renderer = std::make_unique<GLRenderer>(*context);
        Director::getInstance()->setRenderer(renderer.get());
        background = gradientTexture(kWidth, kHeight);
        particle = discTexture(kParticleSize, {255, 220, 120, 255});
        spriteTextures[0] = discTexture(kSpriteSize, {240, 80, 120, 255});
        spriteTextures[1] = discTexture(kSpriteSize, {80, 200, 240, 255});
        spriteTextures[2] = discTexture(kSpriteSize, {250, 250, 250, 255});
        buildScene();
        // This has to come before the first plainFrame, which binds each texture's glName directly
        // and uploads none itself.
        renderer->renderFrame(scene);  // uploads the textures
        buildPlainLoop();
        glGenBuffers(1, &vbo);
    }

    void buildScene() {
        scene = Scene::create();
        // With the anchor at the corner and the position left alone, the background covers the
        // screen from (0, 0), as the identity transform does in buildPlainLoop.
        auto bg = Sprite::createWithTexture(background);
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg);
        for (int i = 0; i < kSprites; ++i) {
            // Neighbouring sprites never share a texture, so each one forces a new batch; this
            // keeps the draw call count high on purpose of the comparison.
            auto s = Sprite::createWithTexture(spriteTextures[i % 3]);
            const SpritePlace p = spritePlace(i);
            s->setPosition(p.pos);
            s->setRotation(p.rotation);
            scene->addChild(s);
        }
        ParticleConfig cfg;
        cfg.maxParticles = kParticles;
        cfg.life = 2;
        // A speed of 120 over a life of 2 reaches 240 units, and the plain loop scatters its
        // particles over the same 240 to each side of the system's place.
        cfg.speed = 120;
        cfg.angleVariance = 180;
        cfg.startSize = kParticleSize;
        cfg.finishSize = kParticleSize;
        for (int s = 0; s < kSystems; ++s) {
            cfg.blendAdditive = s == 1;
            auto ps = ParticleSystem::createWithConfig(cfg, particle);
            ps->setPosition(systemPlace(s));
            // 300 steps of 1/60 s are 5 s, well over the 2 s life, so the first particles have
            // already been replaced when measuring starts.
            for (int f = 0; f < 300; ++f) ps->update(1.0f / 60);  // fill to its steady count
            scene->addChild(ps);
        }
    }

    // Appends one quad, w by h in local space and placed by m, as two triangles. It extends the
    // last batch when texture and both blend factors match, and otherwise opens one starting at
    // the current end of vertices. Only the last batch is considered, because joining an earlier
    // one would change the drawing order.
    void addQuad(const Texture* t, BlendFactors blend, const AffineTransform& m, float w, float h) {
        if (batches.empty() || batches.back().texture != t || batches.back().blend.src != blend.src ||
            batches.back().blend.dst != blend.dst)
            batches.push_back({t, blend, vertices.size(), 0});
        const Vec2 bl = m.apply({0, 0}), br = m.apply({w, 0}), tl = m.apply({0, h}), tr = m.apply({w, h});
        const PlainVertex a{bl.x, bl.y, 0, 1, 255, 255, 255, 255}, b{br.x, br.y, 1, 1, 255, 255, 255, 255},
            c{tl.x, tl.y, 0, 0, 255, 255, 255, 255}, d{tr.x, tr.y, 1, 0, 255, 255, 255, 255};
        // The triangles are a, b, c and c, b, d, sharing the diagonal from b to c and winding the
        // same way. No index buffer is used, so b and c are stored twice.
        vertices.insert(vertices.end(), {a, b, c, c, b, d});
        batches.back().count += 6;
    }

    // Adds the quads in the order buildScene adds its nodes. The batches come to 1 for the
    // background, 60 for the sprites and 3 for the particles, 64 in all; the additive middle
    // system keeps the particles from merging into one.
    void buildPlainLoop() {
        const BlendFactors normal{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, additive{GL_ONE, GL_ONE};
        addQuad(background.get(), normal, AffineTransform::identity(), kWidth, kHeight);
        for (int i = 0; i < kSprites; ++i) {
            const SpritePlace p = spritePlace(i);
            // The matrix below turns anticlockwise for a positive angle with y pointing up, while
            // the sprite's degrees run clockwise, hence the minus.
            const float rad = -p.rotation * std::numbers::pi_v<float> / 180;
            const float cs = std::cos(rad), sn = std::sin(rad);
            // The quad's centre is (h, h) in local space, and the translation subtracts its
            // rotated place so that it ends on p.pos. Sprite 0, unrotated at (80, 80), gets a
            // translation of (0, 0).
            const float h = kSpriteSize / 2.0f;
            // Rotation about the centre, then to the sprite's place.
            const AffineTransform m{cs, sn, -sn, cs, p.pos.x - (cs * h - sn * h), p.pos.y - (sn * h + cs * h)};
            addQuad(spriteTextures[i % 3].get(), normal, m, kSpriteSize, kSpriteSize);
        }
        // The fixed seed gives the same particle layout on every run, which keeps the figures
        // comparable.
        uint64_t seed = 12345;
        auto rnd = [&seed] {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            // Takes 16 of the upper bits, since the low bits of such a generator repeat with short
            // periods, and scales them to 0 to 1 with both ends included.
            return static_cast<float>((seed >> 40) & 0xFFFF) / 65535.0f;
        };
        for (int s = 0; s < kSystems; ++s)
            for (int i = 0; i < kParticles; ++i) {
                const Vec2 c = systemPlace(s) + Vec2(rnd() * 480 - 240, rnd() * 480 - 240);
                addQuad(particle.get(), s == 1 ? additive : normal,
                        {1, 0, 0, 1, c.x - kParticleSize / 2.0f, c.y - kParticleSize / 2.0f}, kParticleSize,
                        kParticleSize);
            }
    }

    void engineFrame() {
        renderer->renderFrame(scene);
        glFinish();
    }

    // The bare loop: the renderer's shader program is in use from the frame before.
    void plainFrame(SpriteProgram& program) {
        // Sets every piece of state the loop depends on, as an engine frame may have run just
        // before. The scissor test must be off before glClear, which it would otherwise restrict.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        program.use();
        // Maps pixels to clip space: x = 0 gives -1, 384 gives 0 and 768 gives 1.
        program.setProjection(2.0f / kWidth, 2.0f / kHeight, -1, -1);
        glEnable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PlainVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        constexpr GLsizei stride = sizeof(PlainVertex);
        glEnableVertexAttribArray(SpriteProgram::kPosition);
        glEnableVertexAttribArray(SpriteProgram::kTexCoord);
        glEnableVertexAttribArray(SpriteProgram::kColor);
        glVertexAttribPointer(SpriteProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(SpriteProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PlainVertex, u)));
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0 and the white vertices
        // leave the texture's colours unchanged.
        glVertexAttribPointer(SpriteProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PlainVertex, r)));
        for (const Batch& b : batches) {
            glBindTexture(GL_TEXTURE_2D, b.texture->glName);
            glBlendFunc(b.blend.src, b.blend.dst);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        }
        glFinish();
    }
};

// Built on the first call and shared after that, so the setup runs once, outside the timed loops.
Bench& bench() {
    static Bench b;
    return b;
}

// The first call must come after bench() has made the context; the benchmarks ensure this by
// checking ok() first.
SpriteProgram& plainProgram() {
    static SpriteProgram p;
    return p;
}

void BM_EngineFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context");
        return;
    }
    for (auto _ : state) b.engineFrame();
    // Compare with the plain loop's count: a time difference is only the engine's overhead if both
    // issue about as many calls.
    state.counters["draw_calls"] = b.renderer->drawCallsLastFrame();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_PlainGLFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context");
        return;
    }
    for (auto _ : state) b.plainFrame(plainProgram());
    state.counters["draw_calls"] = static_cast<double>(b.batches.size());
}
BENCHMARK(BM_PlainGLFrame)->Unit(benchmark::kMillisecond);

// Timing the two in turn spreads any drift in machine speed over both. A ratio of 1.2 means that
// the engine took 6 ms where the bare loop took 5.
void BM_Overhead(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double engine = 0, plain = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        b.engineFrame();
        const auto t1 = Clock::now();
        b.plainFrame(plainProgram());
        const auto t2 = Clock::now();
        engine += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++n;
    }
    if (n == 0) return;
    state.counters["engine_ms"] = engine / n;
    state.counters["plain_ms"] = plain / n;
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
}
BENCHMARK(BM_Overhead)->Unit(benchmark::kMillisecond);

}  // namespace
