/*
 * Cuts a polygon against the four sides of the rectangle in turn and measures what is left. Each
 * clipEdge() pass reads one corner buffer and writes the other, so the result of the fourth pass
 * is back in the first buffer, where the area is summed.
 */
#include "engine/render/CoveredArea.h"

#include <cmath>

namespace eng {
namespace {

constexpr int kMaxPoints = 4 + 4;  // a convex polygon gains at most one corner per clip edge

// Keeps the part of the polygon on the inside of one edge (Sutherland-Hodgman).
template <class Inside, class Cross>
int clipEdge(const Vec2* in, int n, Vec2* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia && m < kMaxPoints) out[m++] = a;
        // An edge that changes sides adds its crossing point, whether it leaves or enters.
        if (ia != ib && m < kMaxPoints) out[m++] = cross(a, b);
    }
    return m;
}

// Called only for ends on opposite sides of the line, so b.x - a.x is not zero; atY() relies on
// the same for y.
Vec2 atX(Vec2 a, Vec2 b, float x) { return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }
Vec2 atY(Vec2 a, Vec2 b, float y) { return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }

}  // namespace

float coveredArea(const Vec2* points, int count, const Rect& clip) {
    if (count < 3 || count > 4 || clip.size.width <= 0 || clip.size.height <= 0) return 0;
    const float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    Vec2 a[kMaxPoints], b[kMaxPoints];
    for (int i = 0; i < count; ++i) a[i] = points[i];
    int n = count;
    n = clipEdge(a, n, b, [=](Vec2 p) { return p.x >= x0; }, [=](Vec2 p, Vec2 q) { return atX(p, q, x0); });
    n = clipEdge(b, n, a, [=](Vec2 p) { return p.x <= x1; }, [=](Vec2 p, Vec2 q) { return atX(p, q, x1); });
    n = clipEdge(a, n, b, [=](Vec2 p) { return p.y >= y0; }, [=](Vec2 p, Vec2 q) { return atY(p, q, y0); });
    n = clipEdge(b, n, a, [=](Vec2 p) { return p.y <= y1; }, [=](Vec2 p, Vec2 q) { return atY(p, q, y1); });
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = a[i], q = a[(i + 1) % n];
        // Shoelace sum, twice the signed area: the unit square gives 0 + 1 + 1 + 0 = 2, hence area
        // 1. The other winding gives -2, which fabs evens out.
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace eng
