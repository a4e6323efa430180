/*
 * Works out on the CPU how many pixels a frame has to draw at the least, in units of whole
 * screens. The scene is recorded and replayed into a collector, which keeps each draw with the
 * clip it is under. The draws are then walked from front to back against a mask of pixels already
 * hidden by something opaque: each visible pixel of a draw adds to the count, and only a quad
 * pixel known to be opaque enters the mask. Layers of see-through drawing can therefore take the
 * result above 1.
 */
#include "bench/ShownPixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/BlendRules.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/QuadTexels.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// The quad flag tells which fields hold: for triangles, q's size, texRect and colour are left at
// their defaults and must not be read.
struct Draw {
    bool quad;
    QuadCommand q;  // the quad, or the triangles' texture, transform and blend
    std::vector<Vertex> vertices;
    Rect clip;  // world space
};

// Collects what a replay draws, with the clip each draw is under.
class Collector : public Renderer {
public:
    // The whole screen is the bottom clip, so clips_.back() is valid even when nothing has been
    // pushed.
    explicit Collector(Rect screen) { clips_.push_back(screen); }
    // In drawing order, the backmost first. The texture pointers are borrowed, so the scene must
    // outlive the collector's use.
    std::vector<Draw> draws;
    void renderFrame(Scene*) override {}
    void drawQuad(const QuadCommand& q) override { draws.push_back({true, q, {}, clips_.back()}); }
    void drawTriangles(const Texture* t, const std::vector<Vertex>& v, const AffineTransform& world, BlendFactors blend) override {
        Draw d{false, {}, v, clips_.back()};
        d.q.texture = t;
        d.q.world = world;
        d.q.blend = blend;
        draws.push_back(std::move(d));
    }
    // Stores the overlap with the enclosing clip. Where the two do not meet, the size is held at
    // 0: 0 to 100 against 150 to 200 gives a width of max(0, -50). The empty clip is still pushed
    // so that its pop matches.
    void pushClip(const Rect& r) override {
        const Rect& o = clips_.back();
        const float x0 = std::max(r.getMinX(), o.getMinX()), x1 = std::min(r.getMaxX(), o.getMaxX());
        const float y0 = std::max(r.getMinY(), o.getMinY()), y1 = std::min(r.getMaxY(), o.getMaxY());
        clips_.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
    }
    void popClip() override {
        if (clips_.size() > 1) clips_.pop_back();
    }

private:
    std::vector<Rect> clips_;
};

// Bilinear alpha at texel position (x, y) (texel centres at + 0.5), clamped at the edges.
float alphaAt(const Texture& t, float x, float y) {
    const int w = t.getPixelsWide(), h = t.getPixelsHigh();
    const auto& px = t.pixels();
    // Moves texel centres onto whole numbers: x = 10.5 reads texel 10 alone, x = 11 an even mix of
    // 10 and 11.
    const float fx = x - 0.5f, fy = y - 0.5f;
    // floor, not a plain cast, because fx can be negative at the edge: -0.3 must give texel -1
    // with weight 0.7, which the clamp then turns into texel 0.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - x0, ay = fy - y0;
    const auto a = [&](int xx, int yy) {
        xx = std::clamp(xx, 0, w - 1);
        yy = std::clamp(yy, 0, h - 1);
        return px[(static_cast<size_t>(yy) * w + xx) * 4 + 3] / 255.0f;
    };
    return (a(x0, y0) * (1 - ax) + a(x0 + 1, y0) * ax) * (1 - ay) + (a(x0, y0 + 1) * (1 - ax) + a(x0 + 1, y0 + 1) * ax) * ay;
}

}  // namespace

// pw and ph are the target's size in pixels, world the visible size in scene units. A null scene
// or an empty target gives 0; both sides of world are divisors and must not be 0.
double shownScreens(Node* scene, int pw, int ph, Size world) {
    if (!scene || pw <= 0 || ph <= 0) return 0;
    DrawRecorder recorder;
    recorder.recordTree(scene);
    Collector collector(Rect(0, 0, world.width, world.height));
    recorder.replay(collector);
    const float kx = pw / world.width, ky = ph / world.height;
    std::vector<uint8_t> covered(static_cast<size_t>(pw) * ph, 0);
    double shown = 0;
    // Backwards, so that whatever lies in front has marked the mask before the draws beneath are
    // counted.
    for (auto d = collector.draws.rbegin(); d != collector.draws.rend(); ++d) {
        const QuadCommand& q = d->q;
        const Rect& c = d->clip;
        // Rounded outwards, so a pixel the clip only partly covers is still included: 10.4 to 20.2
        // gives pixels 10 to 20.
        const int cx0 = std::max(0, static_cast<int>(std::floor(c.getMinX() * kx)));
        const int cx1 = std::min(pw, static_cast<int>(std::ceil(c.getMaxX() * kx)));
        const int cy0 = std::max(0, static_cast<int>(std::floor(c.getMinY() * ky)));
        const int cy1 = std::min(ph, static_cast<int>(std::ceil(c.getMaxY() * ky)));
        // Triangles are counted where not hidden but never hide anything, and their texture's
        // alpha is not looked at.
        if (!d->quad) {
            // The i + 2 test drops an incomplete last triangle and copes with an empty list.
            for (size_t i = 0; i + 2 < d->vertices.size(); i += 3) {
                Vec2 p[3];
                for (int k = 0; k < 3; ++k) {
                    const Vec2 w = q.world.apply({d->vertices[i + k].x, d->vertices[i + k].y});
                    p[k] = {w.x * kx, w.y * ky};
                }
                const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
                // With no area every edge test below would be 0 and pass, counting the whole
                // bounding box.
                if (area == 0) continue;
                const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
                const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
                const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
                const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const float sx = x + 0.5f, sy = y + 0.5f;
                        // Multiplying by the area's sign makes inside positive for either winding.
                        const auto edge = [&](Vec2 a, Vec2 b) { return ((b.x - a.x) * (sy - a.y) - (sx - a.x) * (b.y - a.y)) * area; };
                        if (edge(p[0], p[1]) >= 0 && edge(p[1], p[2]) >= 0 && edge(p[2], p[0]) >= 0 &&
                            !covered[static_cast<size_t>(y) * pw + x])
                            shown += 1;
                    }
            }
            continue;
        }
        const Texture* tex = q.texture;
        // Without a full copy of the pixels the alpha is unknown: the quad then counts as drawn
        // everywhere but hides nothing, so the count errs upwards.
        const bool cpuPixels = tex && tex->getPixelsWide() > 0 &&
                               tex->pixels().size() >= static_cast<size_t>(tex->getPixelsWide()) * tex->getPixelsHigh() * 4;
        const bool alphaMatters = transparentAddsNothing(q.blend);
        if (alphaMatters && q.color.a == 0) continue;
        // Hiding what lies below takes a full tint alpha, a blend that replaces, and texels that
        // can be checked, or no texture at all.
        const bool mayReplace = q.color.a == 255 && replacesBelow(q.blend) && (cpuPixels || !tex);
        const AffineTransform& m = q.world;
        const QuadTexels map(q, Vec2(), kx, ky);
        if (!map.invertible()) continue;
        const Rect& r = q.texRect;
        const Vec2 corners[4] = {m.apply({0, 0}), m.apply({q.size.width, 0}), m.apply({0, q.size.height}),
                                 m.apply({q.size.width, q.size.height})};
        // Rotation or mirroring can make any corner the outermost, so all four go into the
        // bounding box.
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (const Vec2& v : corners) {
            minX = std::min(minX, v.x * kx);
            maxX = std::max(maxX, v.x * kx);
            minY = std::min(minY, v.y * ky);
            maxY = std::max(maxY, v.y * ky);
        }
        const int x0 = std::max(cx0, static_cast<int>(std::floor(minX))), x1 = std::min(cx1, static_cast<int>(std::ceil(maxX)));
        const int y0 = std::max(cy0, static_cast<int>(std::floor(minY))), y1 = std::min(cy1, static_cast<int>(std::ceil(maxY)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Where the pixel centre lands in the texture rectangle, if inside the quad.
                const Vec2 t = map.toTexel(x + 0.5f, y + 0.5f);
                if (t.x < r.getMinX() || t.y < r.getMinY() || t.x >= r.getMaxX() || t.y >= r.getMaxY()) continue;
                const float alpha = cpuPixels ? alphaAt(*tex, t.x, t.y) : 1;
                uint8_t& cov = covered[static_cast<size_t>(y) * pw + x];
                // Counted before the mask is set, so an opaque pixel counts once itself and then
                // silences those beneath it. A translucent one over an opaque one makes 2.
                if (!cov && (!alphaMatters || alpha > 0)) shown += 1;
                // Filtered alpha must reach 1, so a soft edge next to opaque texels does not hide
                // the background.
                if (mayReplace && alpha >= 1) cov = 1;
            }
    }
    // At 768 x 1024, 1,179,648 counted pixels give 1.5 screens.
    return shown / (static_cast<double>(pw) * ph);
}

}  // namespace eng
