// A box of a drawing target's pixels; x1 and y1 one past the last pixel.
#pragma once

#include <algorithm>

namespace eng {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
    // The part inside `o` (empty when none).
    PixelBox within(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The same pixels counted from the other end of `height` rows.
    PixelBox rowsFlipped(int height) const { return {x0, height - y1, x1, height - y0}; }
};

}  // namespace eng
