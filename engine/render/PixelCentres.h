// Which pixels a shape surely draws: those whose centres lie inside it by a margin.
#pragma once

#include <cmath>
#include <utility>

namespace eng {

// How far inside a pixel's centre must lie: far more than the rasteriser's snapping of vertices.
constexpr float kInside = 0.125f;

// Pixels whose centres lie inside a .. b (either order) by `inside`: first, one past the last.
inline void centresInside(float a, float b, int& first, int& end, float inside = kInside) {
    if (a > b) std::swap(a, b);
    first = static_cast<int>(std::ceil(a + inside - 0.5f));
    end = static_cast<int>(std::floor(b - inside - 0.5f)) + 1;
}

}  // namespace eng
