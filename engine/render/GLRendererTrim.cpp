// GL renderer: the part of a textured quad that can show. Texels outside a texture's bounds
// (OpaqueBounds: alpha above 0, grown by a texel) are transparent and so are the filtered
// samples between them, and a transparent source leaves the target as it was under the blends
// checked here; so pixels whose centres map outside the bounds may go undrawn. The quad keeps
// its triangles (interpolation, and so every pixel drawn, stays exactly the same) and is drawn
// under a scissor box around the rest.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/GLRenderer.h"
#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// A source of all zeros (a transparent texel whatever the vertex colour) adds nothing.
bool transparentAddsNothing(BlendFactors b) {
    return b.dst == GL_ONE || b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ONE_MINUS_SRC_COLOR;
}

// The part of one side of a quad that can show, in node coordinates. The side runs over node
// coordinates 0..length showing texels from..from+count; texels lo..hi can show, and a bound at
// the texture's edge stands for everything beyond it, which clamping repeats. `reversed`: node 0
// shows the last texel (y: texture rows run downwards). False when nothing shows.
bool visibleSpan(float length, float from, float count, int lo, int hi, int side, bool reversed, float& n0, float& n1) {
    const float to = from + count;
    const float t0 = lo > 0 ? std::max(from, static_cast<float>(lo)) : from;
    const float t1 = hi < side ? std::min(to, static_cast<float>(hi)) : to;
    if (t1 <= t0) return false;
    const float a = (t0 - from) / count * length, b = (t1 - from) / count * length;
    n0 = reversed ? length - b : a;
    n1 = reversed ? length - a : b;
    return true;
}

// Target pixels (x0, y0, x1, y1, GL rows from the bottom) of the world-space bounds of a node
// rectangle, rounded outwards.
void pixelBounds(const AffineTransform& world, float x0, float y0, float x1, float y1, Vec2 origin, float kx,
                 float ky, int out[4]) {
    const Vec2 p[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x0, y1}), world.apply({x1, y1})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    out[0] = static_cast<int>(std::floor((minX - origin.x) * kx));
    out[1] = static_cast<int>(std::floor((minY - origin.y) * ky));
    out[2] = static_cast<int>(std::ceil((maxX - origin.x) * kx));
    out[3] = static_cast<int>(std::ceil((maxY - origin.y) * ky));
}

}  // namespace

GLRenderer::Shows GLRenderer::visiblePart(const QuadCommand& q, int box[4]) const {
    const Texture* tex = q.texture;
    const Rect& r = q.texRect;
    if (!tex || r.size.width <= 0 || r.size.height <= 0 || !transparentAddsNothing(q.blend)) return Shows::Whole;
    const std::optional<TexelBounds> b = OpaqueBounds::lookup(*tex);
    if (!b) return Shows::Whole;
    if (b->empty()) return Shows::Nothing;
    float x0, x1, y0, y1;
    if (!visibleSpan(q.size.width, r.getMinX(), r.size.width, b->x0, b->x1, tex->getPixelsWide(), false, x0, x1) ||
        !visibleSpan(q.size.height, r.getMinY(), r.size.height, b->y0, b->y1, tex->getPixelsHigh(), true, y0, y1))
        return Shows::Nothing;

    const Target& t = targets_.back();
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    int part[4], whole[4];
    pixelBounds(q.world, x0, y0, x1, y1, t.origin, kx, ky, part);
    pixelBounds(q.world, 0, 0, q.size.width, q.size.height, t.origin, kx, ky, whole);
    // Within the target; a part as large as the whole quad gains nothing.
    for (int* p : {part, whole}) {
        p[0] = std::clamp(p[0], 0, t.pixelsWide);
        p[2] = std::clamp(p[2], 0, t.pixelsWide);
        p[1] = std::clamp(p[1], 0, t.pixelsHigh);
        p[3] = std::clamp(p[3], 0, t.pixelsHigh);
    }
    if (part[2] <= part[0] || part[3] <= part[1]) return Shows::Nothing;
    if (part[0] <= whole[0] && part[1] <= whole[1] && part[2] >= whole[2] && part[3] >= whole[3]) return Shows::Whole;
    int y = part[1], y1p = part[3];
    if (t.flipped) {
        y = t.pixelsHigh - part[3];
        y1p = t.pixelsHigh - part[1];
    }
    box[0] = part[0];
    box[1] = y;
    box[2] = part[2] - part[0];
    box[3] = y1p - y;
    return Shows::Part;
}

Rect GLRenderer::boxInWorld(const Target& t, const int box[4]) const {
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    int y0 = box[1], y1 = box[1] + box[3];
    if (t.flipped) {
        y0 = t.pixelsHigh - (box[1] + box[3]);
        y1 = t.pixelsHigh - box[1];
    }
    return Rect(t.origin.x + box[0] / kx, t.origin.y + y0 / ky, box[2] / kx, (y1 - y0) / ky);
}

}  // namespace eng
