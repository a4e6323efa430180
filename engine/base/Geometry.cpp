/*
 * Inverts 2D affine maps and finds the upright box that encloses a transformed rectangle.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace eng {

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // Avoids dividing by zero: a map that flattens the plane has no inverse, so all zeros come
    // back.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation can make any corner the outermost, so all four count: a unit square turned 45
    // degrees needs a box about 1.41 wide.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
