// The pixels a union of convex polygons may reach, in bands of rows: polygons are added one by
// one, and out come boxes one band high over every pixel whose centre, with a square of `reach`
// around it, meets any of them. The counterpart of PolygonRows, which keeps only the pixels
// surely inside: this keeps all that could be, for drawing no less than a shape covers. Bands
// are `height` rows, from row 0 on (the first and last clipped). Coordinates are pixels, rows
// counted from the bottom. Pure bookkeeping, any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/PixelBox.h"

namespace eng {

class ReachRows {
public:
    // Nothing added; only pixels within `clip` count. Adding gives up (add returns false) past
    // maxSpans spans in all.
    void reset(const PixelBox& clip, float reach, int height, size_t maxSpans);
    bool add(const Vec2* p, int n);
    // Appends the boxes to `out`, bands rising, each band's left to right, apart (spans that
    // overlap or touch are one).
    void boxes(std::vector<PixelBox>& out);

private:
    PixelBox clip_;
    float reach_ = 0;
    int height_ = 1;
    size_t maxSpans_ = 0;
    std::vector<PixelBox> spans_, sorted_;
    std::vector<size_t> starts_, fill_;
};

}  // namespace eng
