// Plain value types of 2D geometry: points, sizes, rectangles, colours and affine transforms.
// Rectangles test containment and overlap with their edges included.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be 0 if the result is to be finite.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison without a tolerance, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// origin is the corner with the smallest x and y, provided the size is not negative. With a
// negative width getMaxX() lies below getMinX(), and containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // A rectangle at (0, 0) of size 10 x 5 contains both (0, 0) and (10, 5), so a point on an edge
    // shared by two neighbours is in both.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles are apart only if one lies wholly to one side of the other. The strict <
    // makes touching count: x ranges 0..10 and 10..20 intersect.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Channels run from 0 to 255 here, while Color4F uses 1 for full; both default to opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is why identity() can return {}.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first`, then this one.
    constexpr AffineTransform after(const AffineTransform& first) const {
        // Order matters. If this one scales by 2 and `first` moves by (3, 0), tx is 2 * 3 = 6 and
        // (1, 0) goes to (8, 0); the other way round it would go to (5, 0).
        return {a * first.a + c * first.b,   b * first.a + d * first.b,
                a * first.c + c * first.d,   b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    // An inverse exists only when a*d - b*c is not 0; a scale of 0 on either axis has none.
    AffineTransform inverse() const;
    // Axis-aligned bounds of a rectangle under this transform.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace eng
