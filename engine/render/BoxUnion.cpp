/*
 * Cuts the rows at every top and bottom edge of the input boxes, so inside one band a box either
 * spans the full height or is absent. The column spans of each band are sorted and merged, and
 * RunBoxes gathers the resulting runs in a separate vector that replaces the input at the end.
 */
#include "engine/render/BoxUnion.h"

#include <algorithm>
#include <utility>

#include "engine/render/RunBoxes.h"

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
    RunBoxes runs(out);
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int ya = edges[e], yb = edges[e + 1];
        spans.clear();
        for (const PixelBox& b : boxes)
            if (b.y0 <= ya && b.y1 >= yb) spans.emplace_back(b.x0, b.x1);
        std::sort(spans.begin(), spans.end());
        runs.row(ya, yb);
        for (size_t i = 0; i < spans.size();) {
            int x0 = spans[i].first, x1 = spans[i].second;
            // Spans that only touch are merged too: 0..4 and 4..9 give 0..9, while 5..9 after 0..4
            // starts a new run.
            for (++i; i < spans.size() && spans[i].first <= x1; ++i) x1 = std::max(x1, spans[i].second);
            runs.run(x0, x1);
        }
    }
    boxes.swap(out);
}

}  // namespace eng
