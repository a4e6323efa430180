/*
 * Maps points between a quad's texture and its target in three chained steps: scaling with a row
 * flip, the quad's world transform, then the target's origin and scale. The determinant kept by
 * the constructor decides whether toTexel() can run the chain backwards.
 */
#include "engine/render/QuadTexels.h"

#include <cmath>

namespace eng {

QuadTexels::QuadTexels(const QuadCommand& quad, Vec2 origin, float kx, float ky)
    : q_(quad), origin_(origin), kx_(kx), ky_(ky), det_(quad.world.a * quad.world.d - quad.world.b * quad.world.c) {
    const Rect& r = q_.texRect;
    // Empty sizes and a non-finite determinant are folded into 0, so invertible() answers for
    // every case.
    if (r.size.width <= 0 || r.size.height <= 0 || q_.size.width <= 0 || q_.size.height <= 0 || !std::isfinite(det_))
        det_ = 0;
}

Vec2 QuadTexels::toPixel(float tx, float ty) const {
    const Rect& r = q_.texRect;
    const float nx = (tx - r.getMinX()) / r.size.width * q_.size.width;
    // With 10 texel rows on a quad 20 high, ty = 0 gives ny = 20, the top edge.
    const float ny = (r.getMaxY() - ty) / r.size.height * q_.size.height;  // texel rows run down
    const Vec2 w = q_.world.apply({nx, ny});
    return {(w.x - origin_.x) * kx_, (w.y - origin_.y) * ky_};
}

Vec2 QuadTexels::toTexel(float px, float py) const {
    const AffineTransform& m = q_.world;
    const Rect& r = q_.texRect;
    const float wx = px / kx_ + origin_.x - m.tx, wy = py / ky_ + origin_.y - m.ty;
    // Inverse of the 2x2 part by its determinant; callers check invertible() first, since 0 would
    // divide here.
    const float nx = (m.d * wx - m.c * wy) / det_, ny = (-m.b * wx + m.a * wy) / det_;
    return {r.getMinX() + nx / q_.size.width * r.size.width, r.getMaxY() - ny / q_.size.height * r.size.height};
}

}  // namespace eng
