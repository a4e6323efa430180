#include "engine/render/BoxErosion.h"

#include <algorithm>

namespace eng {

void erodedBoxes(const std::vector<PixelBox>& in, std::vector<PixelBox>& out) {
    const auto add = [&out](const PixelBox& b) {
        if (!b.empty()) out.push_back(b);
    };
    for (const PixelBox& a : in) {
        add({a.x0 + 1, a.y0 + 1, a.x1 - 1, a.y1 - 1});
        // The edge rows and columns a box shares with one beside it: each box's own line along
        // the edge, where both reach on either side (a box one texel thin has no line of its own
        // with neighbours on both sides).
        for (const PixelBox& b : in) {
            if (a.y1 == b.y0) {
                const int x0 = std::max(a.x0, b.x0) + 1, x1 = std::min(a.x1, b.x1) - 1;
                if (a.y1 - a.y0 >= 2) add({x0, a.y1 - 1, x1, a.y1});
                if (b.y1 - b.y0 >= 2) add({x0, b.y0, x1, b.y0 + 1});
            }
            if (a.x1 == b.x0) {
                const int y0 = std::max(a.y0, b.y0) + 1, y1 = std::min(a.y1, b.y1) - 1;
                if (a.x1 - a.x0 >= 2) add({a.x1 - 1, y0, a.x1, y1});
                if (b.x1 - b.x0 >= 2) add({b.x0, y0, b.x0 + 1, y1});
            }
        }
    }
}

}  // namespace eng
