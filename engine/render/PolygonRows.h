// The pixels inside a union of convex polygons, a row at a time: polygons (the pieces of a mesh
// side by side, say) are added one by one, and out come boxes one row high over the pixels
// whose centres, with a square of `inside` around each, lie inside the union. Pieces that meet
// along an edge leave no gap there, which shrinking each piece on its own would. Coordinates are
// pixels, rows counted from the bottom. Pure bookkeeping, any thread.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/PixelBox.h"

namespace eng {

class PolygonRows {
public:
    // Where the line at height y crosses the convex polygon p (n corners in order around it),
    // from xa to xb; false when it misses.
    static bool crossing(const Vec2* p, int n, float y, float& xa, float& xb);

    // Nothing added; only pixels within `clip` count.
    void reset(const PixelBox& clip, float inside);
    void add(const Vec2* p, int n);
    // Appends the boxes to `out`, rows counted from the top of flipRows rows when that is not 0.
    void boxes(int flipRows, std::vector<PixelBox>& out);

private:
    // Where a polygon crosses one of three lines of a row: `inside` below its centre, the
    // centre and `inside` above (key: 3 * row + line).
    struct Span {
        int key;
        float a, b;
    };
    void merged(size_t first, size_t end, std::vector<Span>& out);

    PixelBox clip_;
    float inside_ = 0;
    int firstRow_ = 0, endRow_ = 0;  // the rows spans were added for
    std::vector<Span> spans_, sorted_, lines_[3], both_, all_;
    std::vector<size_t> starts_, fill_;
};

}  // namespace eng
