#include "engine/render/BoxUnion.h"

#include <algorithm>
#include <utility>

namespace eng {

void disjointUnion(std::vector<PixelBox>& boxes) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    if (boxes.size() < 2) return;
    std::vector<int> edges;
    for (const PixelBox& b : boxes) edges.insert(edges.end(), {b.y0, b.y1});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<PixelBox> out;
    std::vector<std::pair<int, int>> spans;
    size_t previousRow = 0, previousCount = 0;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int ya = edges[e], yb = edges[e + 1];
        spans.clear();
        for (const PixelBox& b : boxes)
            if (b.y0 <= ya && b.y1 >= yb) spans.emplace_back(b.x0, b.x1);
        std::sort(spans.begin(), spans.end());
        const size_t rowStart = out.size();
        for (const auto& [x0, x1] : spans) {
            if (out.size() > rowStart && x0 <= out.back().x1) out.back().x1 = std::max(out.back().x1, x1);
            else out.push_back({x0, ya, x1, yb});
        }
        const size_t count = out.size() - rowStart;
        bool same = count == previousCount && count > 0;
        for (size_t i = 0; same && i < count; ++i) {
            const PixelBox& p = out[previousRow + i];
            const PixelBox& n = out[rowStart + i];
            same = p.x0 == n.x0 && p.x1 == n.x1 && p.y1 == ya;
        }
        if (same) {
            for (size_t i = 0; i < count; ++i) out[previousRow + i].y1 = yb;
            out.resize(rowStart);
        } else {
            previousRow = rowStart;
            previousCount = count;
        }
    }
    boxes.swap(out);
}

}  // namespace eng
