// GL renderer: the part of a textured quad that can show. Texels outside what can show of a
// texture (OpaqueBounds: alpha above 0, grown by a texel) are transparent and so are the filtered
// samples between them, and a transparent source leaves the target as it was under the blends
// checked here; so pixels whose centres map there may go undrawn. The quad keeps its triangles
// (interpolation, and so every pixel drawn, stays exactly the same) and is drawn under scissor
// boxes around the rest: one around the bounds, or, for an unrotated quad, disjoint boxes over
// the texture's cells that can show, coarse or fine, whichever costs less (each pixel in the
// box of the cell holding its centre); for a turned one, bands over where its small cells that
// can show land, or where that is too fine to follow, for a slightly turned one the unrotated
// boxes grown by how far the turn moves the quad, for one turned further the screen tiles where
// a cell that can show lands.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/BlendRules.h"
#include "engine/render/BoxUnion.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PixelCentres.h"
#include "engine/render/QuadTexels.h"
#include "engine/render/RunBoxes.h"
#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// The part of one side of a quad that can show, in node coordinates. The side runs over node
// coordinates 0..length showing texels from..from+count; texels lo..hi can show, and a bound at
// the texture's edge stands for everything beyond it, which clamping repeats. `reversed`: node 0
// shows the last texel (y: texture rows run downwards). False when nothing shows.
bool visibleSpan(float length, float from, float count, int lo, int hi, int side, bool reversed, float& n0, float& n1) {
    const float to = from + count;
    const float t0 = lo > 0 ? std::max(from, static_cast<float>(lo)) : from;
    const float t1 = hi < side ? std::min(to, static_cast<float>(hi)) : to;
    if (t1 <= t0) return false;
    const float a = (t0 - from) / count * length, b = (t1 - from) / count * length;
    n0 = reversed ? length - b : a;
    n1 = reversed ? length - a : b;
    return true;
}

// Target pixels (x0, y0, x1, y1, GL rows from the bottom) of the world-space bounds of a node
// rectangle, rounded outwards.
void pixelBounds(const AffineTransform& world, float x0, float y0, float x1, float y1, Vec2 origin, float kx,
                 float ky, int out[4]) {
    const Vec2 p[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x0, y1}), world.apply({x1, y1})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    out[0] = static_cast<int>(std::floor((minX - origin.x) * kx));
    out[1] = static_cast<int>(std::floor((minY - origin.y) * ky));
    out[2] = static_cast<int>(std::ceil((maxX - origin.x) * kx));
    out[3] = static_cast<int>(std::ceil((maxY - origin.y) * ky));
}

}  // namespace

GLRenderer::Shows GLRenderer::visiblePart(const QuadCommand& q, std::vector<Box>& boxes) const {
    boxes.clear();
    const Texture* tex = q.texture;
    const Rect& r = q.texRect;
    if (!tex || r.size.width <= 0 || r.size.height <= 0 || !transparentAddsNothing(q.blend)) return Shows::Whole;
    const std::shared_ptr<const VisibleTexels> visible = OpaqueBounds::lookup(*tex);
    if (!visible) return Shows::Whole;
    const TexelBounds& b = visible->bounds;
    if (b.empty()) return Shows::Nothing;
    float x0, x1, y0, y1;
    if (!visibleSpan(q.size.width, r.getMinX(), r.size.width, b.x0, b.x1, tex->getPixelsWide(), false, x0, x1) ||
        !visibleSpan(q.size.height, r.getMinY(), r.size.height, b.y0, b.y1, tex->getPixelsHigh(), true, y0, y1))
        return Shows::Nothing;

    const Target& t = targets_.back();
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    int part[4], whole[4];
    pixelBounds(q.world, x0, y0, x1, y1, t.origin, kx, ky, part);
    pixelBounds(q.world, 0, 0, q.size.width, q.size.height, t.origin, kx, ky, whole);
    // Within the target; a part as large as the whole quad gains nothing.
    for (int* p : {part, whole}) {
        p[0] = std::clamp(p[0], 0, t.pixelsWide);
        p[2] = std::clamp(p[2], 0, t.pixelsWide);
        p[1] = std::clamp(p[1], 0, t.pixelsHigh);
        p[3] = std::clamp(p[3], 0, t.pixelsHigh);
    }
    if (part[2] <= part[0] || part[3] <= part[1]) return Shows::Nothing;
    const bool wholeBox = part[0] <= whole[0] && part[1] <= whole[1] && part[2] >= whole[2] && part[3] >= whole[3];
    const bool unrotated = axisAligned(q);
    const bool inside = r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= tex->getPixelsWide() &&
                        r.getMaxY() <= tex->getPixelsHigh();  // no clamped texels drawn
    // A turned quad too fine to follow in bands falls back to coarser boxes.
    bool trimmed = inside && (unrotated ? cellBoxes(q, *visible, part, boxes)
                                        : turnedShowBoxes(q, *visible, part, boxes) ||
                                              (slightlyTurned(q) ? turnedCellBoxes(q, *visible, part, boxes)
                                                                 : tileBoxes(q, *visible, part, boxes)));
    if (trimmed && boxes.size() > 1) {
        // Worth its extra draw calls only where it saves more pixels than they cost.
        double kept = 0;
        for (const Box& box : boxes) kept += static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0);
        const double bounds = static_cast<double>(part[2] - part[0]) * (part[3] - part[1]);
        if (bounds - kept < drawCallPixels_ * static_cast<double>(boxes.size() - 1)) {
            boxes.clear();
            trimmed = false;
        }
    }
    if (!trimmed) {
        if (wholeBox) return Shows::Whole;
        boxes.push_back({part[0], part[1], part[2], part[3]});
    } else if (wholeBox && boxes.size() == 1 && boxes[0].x0 <= whole[0] && boxes[0].y0 <= whole[1] &&
               boxes[0].x1 >= whole[2] && boxes[0].y1 >= whole[3]) {
        return Shows::Whole;
    }
    if (boxes.empty()) return Shows::Nothing;
    if (t.flipped)
        for (Box& box : boxes) box = box.rowsFlipped(t.pixelsHigh);
    return Shows::Part;
}

bool GLRenderer::cellBoxes(const QuadCommand& q, const VisibleTexels& v, const int part[4],
                           std::vector<Box>& boxes) const {
    // Fine cells fit closer, coarse ones need fewer boxes, bands over the fine cells follow a
    // slanted or hollow shape in few: whichever costs least in pixels and draw calls.
    const auto cost = [this](const Box* b, size_t n) {
        double pixels = drawCallPixels_ * static_cast<double>(n);
        for (size_t i = 0; i < n; ++i) pixels += static_cast<double>(b[i].x1 - b[i].x0) * (b[i].y1 - b[i].y0);
        return pixels;
    };
    const size_t first = boxes.size();
    bool found = cellBoxesOf(q, v, CellBoxes::Coarse, part, boxes);
    for (const CellBoxes way : {CellBoxes::Fine, CellBoxes::FineBands}) {
        fineBoxes_.clear();
        if (!cellBoxesOf(q, v, way, part, fineBoxes_)) continue;
        if (found && cost(boxes.data() + first, boxes.size() - first) <= cost(fineBoxes_.data(), fineBoxes_.size()))
            continue;
        boxes.resize(first);
        boxes.insert(boxes.end(), fineBoxes_.begin(), fineBoxes_.end());
        found = true;
    }
    return found;
}

bool GLRenderer::cellBoxesOf(const QuadCommand& q, const VisibleTexels& v, CellBoxes way, const int part[4],
                             std::vector<Box>& boxes) const {
    const bool fine = way != CellBoxes::Coarse, bands = way == CellBoxes::FineBands;
    const int k = fine ? VisibleTexels::kFineCell : VisibleTexels::kCell;
    const int columns = fine ? v.fineColumns : v.columns, rows = fine ? v.fineRows : v.rows;
    const auto cellShows = [&](int column, int row) {
        return fine ? v.fineCellShows(column, row) : v.cellShows(column, row);
    };
    constexpr size_t kMaxBoxes = 32;  // more draw calls cost more than the pixels they save
    const Target& t = targets_.back();
    const Rect& r = q.texRect;
    const TexelBounds& b = v.bounds;
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    // Pixel edges (rounded to the nearest) of texel columns and rows.
    const auto pixelX = [&](float texel) {
        const float node = (texel - r.getMinX()) / r.size.width * q.size.width;
        return static_cast<int>(std::lround((q.world.a * node + q.world.tx - t.origin.x) * kx));
    };
    const auto pixelY = [&](float texel) {
        const float node = (r.getMaxY() - texel) / r.size.height * q.size.height;
        return static_cast<int>(std::lround((q.world.d * node + q.world.ty - t.origin.y) * ky));
    };
    const float tx0 = std::max(r.getMinX(), static_cast<float>(b.x0)), tx1 = std::min(r.getMaxX(), static_cast<float>(b.x1));
    const float ty0 = std::max(r.getMinY(), static_cast<float>(b.y0)), ty1 = std::min(r.getMaxY(), static_cast<float>(b.y1));
    // Cells c0 .. c1 - 1 across and r0 .. r1 - 1 down hold texels tx0 .. tx1, ty0 .. ty1.
    const int c0 = static_cast<int>(tx0) / k, c1 = std::min(columns, static_cast<int>(std::ceil(tx1 / k)));
    const int r0 = static_cast<int>(ty0) / k, r1 = std::min(rows, static_cast<int>(std::ceil(ty1 / k)));
    if (c1 <= c0 || r1 <= r0) return true;
    std::vector<int> xs;  // pixel edges of the cell columns c0 .. c1
    for (int c = c0; c <= c1; ++c) xs.push_back(pixelX(std::clamp(static_cast<float>(c * k), tx0, tx1)));
    // The outer edges are the part's, rounded outwards: a pixel centred on the quad's own edge
    // may be drawn, from the texels there.
    const bool mirroredX = q.world.a < 0, topFirst = q.world.d > 0;  // texel rows run down, pixel rows up
    xs.front() = mirroredX ? part[2] : part[0];
    xs.back() = mirroredX ? part[0] : part[2];
    // The pixel edge above cell row `row` (r0 .. r1), the outer ones the part's.
    const auto rowEdge = [&](int row) {
        return row == r0 ? (topFirst ? part[3] : part[1]) : row == r1 ? (topFirst ? part[1] : part[3])
                                                                       : pixelY(static_cast<float>(row * k));
    };
    if (bands) {
        // The cells as a grid for BandBoxes: columns left to right on the target.
        const int n = c1 - c0, m = r1 - r0;
        std::vector<int>& bandXs = bandXs_;
        std::vector<int>& bandYs = bandYs_;
        bandXs.resize(static_cast<size_t>(n) + 1);
        bandYs.resize(static_cast<size_t>(m) + 1);
        for (int i = 0; i <= n; ++i)
            bandXs[static_cast<size_t>(i)] = std::clamp(xs[static_cast<size_t>(mirroredX ? n - i : i)], part[0], part[2]);
        for (int i = 0; i <= m; ++i) bandYs[static_cast<size_t>(i)] = std::clamp(rowEdge(r0 + i), part[1], part[3]);
        bands_.reset(n, m);
        for (int row = r0; row < r1; ++row)
            for (int i = 0; i < n; ++i)
                if (cellShows(mirroredX ? c1 - 1 - i : c0 + i, row)) bands_.open(i, row - r0);
        return bands_.boxes(bandXs, bandYs, drawCallPixels_, kMaxBoxes, boxes);
    }
    const size_t first = boxes.size();
    RunBoxes runs(boxes);
    for (int row = r0; row < r1; ++row) {
        int ya = rowEdge(row), yb = rowEdge(row + 1);
        if (ya > yb) std::swap(ya, yb);
        ya = std::max(ya, part[1]);
        yb = std::min(yb, part[3]);
        if (ya >= yb) continue;
        runs.row(ya, yb);
        // Mirrored, the cells run right to left: their runs are taken from the right.
        for (int i = 0; i < c1 - c0; ++i) {
            const int c = mirroredX ? c1 - 1 - i : c0 + i;
            if (!cellShows(c, row)) continue;
            int n = 1;  // cells in the run
            while (i + n < c1 - c0 && cellShows(mirroredX ? c - n : c + n, row)) ++n;
            int xa = xs[static_cast<size_t>((mirroredX ? c - n + 1 : c) - c0)], xb = xs[static_cast<size_t>((mirroredX ? c + 1 : c + n) - c0)];
            if (xa > xb) std::swap(xa, xb);
            xa = std::max(xa, part[0]);
            xb = std::min(xb, part[2]);
            if (xa < xb) runs.run(xa, xb);
            i += n;
        }
        if (boxes.size() - first > kMaxBoxes) {
            boxes.resize(first);
            return false;
        }
    }
    return true;
}

bool GLRenderer::slightlyTurned(const QuadCommand& q) const {
    constexpr float kSlightTurn = 8;  // pixels; beyond it tiles lose less than grown boxes
    const Vec2 reach = turnReach(q);
    return std::max(reach.x, reach.y) <= kSlightTurn;
}

bool GLRenderer::turnedCellBoxes(const QuadCommand& q, const VisibleTexels& v, const int part[4],
                                 std::vector<Box>& boxes) const {
    // The cells' boxes as if unturned (they read only the unturned part of the transform), then
    // grown by how far the turn moves any point of the quad, and a pixel more for the rounding
    // of their edges.
    if (!cellBoxes(q, v, part, boxes)) return false;
    const Vec2 reach = turnReach(q);
    const int gx = static_cast<int>(std::ceil(reach.x)) + 1, gy = static_cast<int>(std::ceil(reach.y)) + 1;
    const Box within{part[0], part[1], part[2], part[3]};
    for (Box& b : boxes) b = Box{b.x0 - gx, b.y0 - gy, b.x1 + gx, b.y1 + gy}.within(within);
    disjointUnion(boxes);
    return true;
}

bool GLRenderer::tileBoxes(const QuadCommand& q, const VisibleTexels& v, const int part[4],
                           std::vector<Box>& boxes) const {
    constexpr int kTile = 32;  // pixels, a whole number of coverage tiles
    constexpr int k = VisibleTexels::kCell;
    constexpr size_t kMaxBoxes = 48;
    const Target& t = targets_.back();
    const QuadTexels map(q, t.origin, t.pixelsWide / t.world.width, t.pixelsHigh / t.world.height);
    if (!map.invertible()) return false;
    const int lastX = q.texture->getPixelsWide() - 1, lastY = q.texture->getPixelsHigh() - 1;
    trimTiles_.reset(t.pixelsWide, t.pixelsHigh);
    for (int y = part[1] / kTile * kTile; y < part[3]; y += kTile)
        for (int x = part[0] / kTile * kTile; x < part[2]; x += kTile) {
            // Texels that samples at pixel centres in the tile can read: around where its corners
            // land (a sample reads the texels on either side of it), clamped as the texture is.
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            for (const Vec2 corner : {Vec2(x, y), Vec2(x + kTile, y), Vec2(x, y + kTile), Vec2(x + kTile, y + kTile)}) {
                const Vec2 texel = map.toTexel(corner.x, corner.y);
                minX = std::min(minX, texel.x);
                maxX = std::max(maxX, texel.x);
                minY = std::min(minY, texel.y);
                maxY = std::max(maxY, texel.y);
            }
            const int tx0 = std::clamp(static_cast<int>(std::floor(minX)) - 1, 0, lastX);
            const int tx1 = std::clamp(static_cast<int>(std::floor(maxX)) + 1, 0, lastX);
            const int ty0 = std::clamp(static_cast<int>(std::floor(minY)) - 1, 0, lastY);
            const int ty1 = std::clamp(static_cast<int>(std::floor(maxY)) + 1, 0, lastY);
            bool shows = false;
            for (int row = ty0 / k; row <= ty1 / k && !shows; ++row)
                for (int column = tx0 / k; column <= tx1 / k && !shows; ++column) shows = v.cellShows(column, row);
            if (!shows) trimTiles_.cover({x, y, x + kTile, y + kTile});
        }
    std::vector<Box> open;
    const CoverageGrid::Open result = trimTiles_.open({part[0], part[1], part[2], part[3]}, open, kMaxBoxes);
    if (result == CoverageGrid::Open::Whole) return false;
    boxes.insert(boxes.end(), open.begin(), open.end());
    return true;
}

bool GLRenderer::turnedShowBoxes(const QuadCommand& q, const VisibleTexels& v, const int part[4],
                                 std::vector<Box>& boxes) const {
    constexpr int k = VisibleTexels::kSmallCell, kTile = CoverageGrid::kTile;
    // Beyond these the shape is too fine to follow for what it saves (rays, a fine pattern).
    constexpr int kMaxPieces = 512;
    constexpr size_t kMaxSpans = 8192, kMaxBoxes = 48;
    const Target& t = targets_.back();
    const QuadTexels map(q, t.origin, t.pixelsWide / t.world.width, t.pixelsHigh / t.world.height);
    if (!map.invertible()) return false;
    const Rect& r = q.texRect;
    const TexelBounds& b = v.bounds;
    const float tx0 = std::max(r.getMinX(), static_cast<float>(b.x0)), tx1 = std::min(r.getMaxX(), static_cast<float>(b.x1));
    const float ty0 = std::max(r.getMinY(), static_cast<float>(b.y0)), ty1 = std::min(r.getMaxY(), static_cast<float>(b.y1));
    const int c0 = static_cast<int>(tx0) / k, c1 = std::min(v.smallColumns, static_cast<int>(std::ceil(tx1 / k)));
    const int r0 = static_cast<int>(ty0) / k, r1 = std::min(v.smallRows, static_cast<int>(std::ceil(ty1 / k)));
    int pieces = 0;
    for (int row = r0; row < r1; ++row) pieces += v.smallRuns[static_cast<size_t>(row)];
    if (pieces > kMaxPieces) return false;
    // Each run of cells that can show, a row of cells at a time, lands as a parallelogram; a
    // pixel whose centre maps outside them all reads only transparent texels. Taken in bands of
    // kTile rows on the target's grid of kTile x kTile pixels: the rasteriser shades pixels in
    // such blocks, so a box edge between them costs the whole block.
    const PixelBox within{part[0], part[1], part[2], part[3]};
    reachRows_.reset(within, kInside, kTile, kMaxSpans);
    for (int row = r0; row < r1; ++row)
        for (int c = c0; c < c1; ++c) {
            if (!v.smallCellShows(c, row)) continue;
            int end = c + 1;
            while (end < c1 && v.smallCellShows(end, row)) ++end;
            const float x0 = std::max(tx0, static_cast<float>(c * k)), x1 = std::min(tx1, static_cast<float>(end * k));
            const float y0 = std::max(ty0, static_cast<float>(row * k)), y1 = std::min(ty1, static_cast<float>((row + 1) * k));
            const Vec2 p[4] = {map.toPixel(x0, y0), map.toPixel(x1, y0), map.toPixel(x1, y1), map.toPixel(x0, y1)};
            if (!reachRows_.add(p, 4)) return false;
            c = end;
        }
    reachSpans_.clear();
    reachRows_.boxes(reachSpans_);
    if (reachSpans_.empty()) return true;  // nothing shows
    // The bands over a grid of those blocks, taken together where that costs less.
    BandBoxes::gridEdges(part[0], part[2], kTile, bandXs_);
    BandBoxes::gridEdges(part[1], part[3], kTile, bandYs_);
    const int tileX = part[0] / kTile, tileY = part[1] / kTile;
    bands_.reset(static_cast<int>(bandXs_.size()) - 1, static_cast<int>(bandYs_.size()) - 1);
    for (const PixelBox& s : reachSpans_) bands_.openRun(s.x0 / kTile - tileX, (s.x1 - 1) / kTile + 1 - tileX, s.y0 / kTile - tileY);
    return bands_.boxes(bandXs_, bandYs_, drawCallPixels_, kMaxBoxes, boxes);
}

Rect GLRenderer::boxInWorld(const Target& t, const int box[4]) const {
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    int y0 = box[1], y1 = box[1] + box[3];
    if (t.flipped) {
        y0 = t.pixelsHigh - (box[1] + box[3]);
        y1 = t.pixelsHigh - box[1];
    }
    return Rect(t.origin.x + box[0] / kx, t.origin.y + y0 / ky, box[2] / kx, (y1 - y0) / ky);
}

}  // namespace eng
