// GL renderer: leaving out what opaque pixels drawn later hide. A pixel that a quad replaces
// whatever it held (an opaque texel at full opacity, under a blend that ignores what is below)
// ends the same whatever was drawn there before it, so the batches waiting before that quad need
// not draw it. Such pixels are taken from the texture's solid cells (OpaqueBounds: every texel
// of the cell and one around it opaque, so that filtered samples inside are opaque too) and only
// where a pixel's centre lies clearly inside the cell's image, away from where rounding could
// move the quad's edge or its samples.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/render/BlendRules.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QuadTexels.h"
#include "engine/render/RunBoxes.h"
#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// How far inside a pixel's centre must lie: far more than the rasteriser's snapping of vertices.
constexpr float kInside = 0.125f;

// Pixels whose centres lie inside a .. b (either order): first, one past the last.
void centresInside(float a, float b, int& first, int& end) {
    if (a > b) std::swap(a, b);
    first = static_cast<int>(std::ceil(a + kInside - 0.5f));
    end = static_cast<int>(std::floor(b - kInside - 0.5f)) + 1;
}

}  // namespace

void GLRenderer::opaqueBoxes(const QuadCommand& q, std::vector<Box>& boxes) const {
    boxes.clear();
    const Texture* tex = q.texture;
    const Rect& r = q.texRect;
    if (!tex || q.color.a != 255 || !replacesBelow(q.blend)) return;
    if (r.getMinX() < 0 || r.getMinY() < 0 || r.getMaxX() > tex->getPixelsWide() || r.getMaxY() > tex->getPixelsHigh())
        return;
    const std::shared_ptr<const VisibleTexels> visible = OpaqueBounds::lookup(*tex);
    if (!visible || visible->solid.size() != static_cast<size_t>(visible->solidColumns) * visible->solidRows) return;
    const VisibleTexels& v = *visible;
    const Target& t = targets_.back();
    const QuadTexels map(q, t.origin, t.pixelsWide / t.world.width, t.pixelsHigh / t.world.height);
    const bool rotated = !axisAligned(q);
    if (!map.invertible()) return;
    PixelBox clip{0, 0, t.pixelsWide, t.pixelsHigh};
    if (int box[4]; scissorBox(t, box)) clip = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
    if (rotated && turnedSolidRows(map, r, v, t.flipped ? t.pixelsHigh : 0, clip, boxes)) return;
    constexpr int k = VisibleTexels::kSolidCell;
    const int c0 = static_cast<int>(r.getMinX()) / k, c1 = std::min(v.solidColumns, static_cast<int>(std::ceil(r.getMaxX() / k)));
    const int r0 = static_cast<int>(r.getMinY()) / k, r1 = std::min(v.solidRows, static_cast<int>(std::ceil(r.getMaxY() / k)));
    // Runs of solid cells (boxes in cell units), a row at a time; a run like one in the row
    // above lengthens it. A texture cut into very many runs (an image with a fine pattern of
    // holes, say) gives up the rest.
    constexpr size_t kMaxRuns = 512;
    std::vector<PixelBox> runs;
    RunBoxes cells(runs);
    for (int row = r0; row < r1 && runs.size() < kMaxRuns; ++row) {
        cells.row(row, row + 1);
        for (int c = c0; c < c1; ++c) {
            if (!v.cellSolid(c, row)) continue;
            int end = c + 1;
            while (end < c1 && v.cellSolid(end, row)) ++end;
            cells.run(c, end);
            c = end;
        }
    }
    for (const PixelBox& run : runs) {
        const float tx0 = std::max(r.getMinX(), static_cast<float>(run.x0 * k));
        const float tx1 = std::min(r.getMaxX(), static_cast<float>(run.x1 * k));
        const float ty0 = std::max(r.getMinY(), static_cast<float>(run.y0 * k));
        const float ty1 = std::min(r.getMaxY(), static_cast<float>(run.y1 * k));
        if (rotated) {
            turnedRunRows(map, tx0, ty0, tx1, ty1, t.flipped ? t.pixelsHigh : 0, clip, boxes);
            continue;
        }
        // The box between the middle corners of the run's image: the image itself when
        // unrotated (what is left of a turn back to none is within kInside).
        const Vec2 p[4] = {map.toPixel(tx0, ty0), map.toPixel(tx1, ty0), map.toPixel(tx0, ty1), map.toPixel(tx1, ty1)};
        float xs[4] = {p[0].x, p[1].x, p[2].x, p[3].x}, ys[4] = {p[0].y, p[1].y, p[2].y, p[3].y};
        std::sort(xs, xs + 4);
        std::sort(ys, ys + 4);
        Box b;
        centresInside(xs[1], xs[2], b.x0, b.x1);
        centresInside(ys[1], ys[2], b.y0, b.y1);
        if (b.empty()) continue;
        if (t.flipped) b = b.rowsFlipped(t.pixelsHigh);
        b = b.within(clip);
        if (!b.empty()) boxes.push_back(b);
    }
}

void GLRenderer::turnedRunRows(const QuadTexels& map, float tx0, float ty0, float tx1, float ty1, int flipRows,
                               const Box& clip, std::vector<Box>& boxes) const {
    // The run's image: a parallelogram, corners in order around it.
    const Vec2 p[4] = {map.toPixel(tx0, ty0), map.toPixel(tx1, ty0), map.toPixel(tx1, ty1), map.toPixel(tx0, ty1)};
    float minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Where the line at height y crosses the parallelogram, from xa to xb; false when it misses.
    const auto crossing = [&](float y, float& xa, float& xb) {
        xa = std::numeric_limits<float>::max();
        xb = std::numeric_limits<float>::lowest();
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % 4];
            if ((y < a.y && y < b.y) || (y > a.y && y > b.y) || a.y == b.y) continue;
            const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            xa = std::min(xa, x);
            xb = std::max(xb, x);
        }
        return xa <= xb;
    };
    int firstRow, endRow;
    centresInside(minY, maxY, firstRow, endRow);
    // Only the rows within the clip (counted before the flip).
    firstRow = std::max(firstRow, flipRows ? flipRows - clip.y1 : clip.y0);
    endRow = std::min(endRow, flipRows ? flipRows - clip.y0 : clip.y1);
    for (int row = firstRow; row < endRow; ++row) {
        // Pixel centres whose square of kInside around them lies inside: between where the
        // lines kInside above and below the centres cross it, kInside in from either end.
        const float cy = row + 0.5f;
        float a0, b0, a1, b1;
        if (!crossing(cy - kInside, a0, b0) || !crossing(cy + kInside, a1, b1)) continue;
        Box b;
        centresInside(std::max(a0, a1), std::min(b0, b1), b.x0, b.x1);
        b.y0 = row;
        b.y1 = row + 1;
        if (b.empty()) continue;
        // Kept only when its outermost pixel centres, moved kInside outwards, map inside the
        // run (and so, the run being convex, does every pixel centre between them).
        bool inside = true;
        const float x0 = b.x0 + 0.5f - kInside, x1 = b.x1 - 0.5f + kInside;
        for (const Vec2 corner : {Vec2(x0, cy - kInside), Vec2(x1, cy - kInside), Vec2(x0, cy + kInside), Vec2(x1, cy + kInside)}) {
            const Vec2 texel = map.toTexel(corner.x, corner.y);
            inside = inside && texel.x >= tx0 && texel.x <= tx1 && texel.y >= ty0 && texel.y <= ty1;
        }
        if (!inside) continue;
        if (flipRows) b = b.rowsFlipped(flipRows);
        b = b.within(clip);
        if (!b.empty()) boxes.push_back(b);
    }
}

namespace {

// Where the pixel row's line y crosses solid cells: x spans (pixels, rising) along the line from
// x = from on, within the texture rectangle. `map` takes pixels to texels.
void solidSpans(const QuadTexels& map, const Rect& r, const VisibleTexels& v, float from, float to, float y,
                std::vector<std::pair<double, double>>& spans) {
    spans.clear();
    constexpr int k = VisibleTexels::kSolidCell;
    const Vec2 a = map.toTexel(from, y), b = map.toTexel(to, y);
    const double len = static_cast<double>(to) - from;
    const double dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;  // texels per pixel along the line
    // The part of the line inside the rectangle: t in t0 .. t1 (pixels from `from`).
    double t0 = 0, t1 = len;
    const auto within = [&](double p, double d, double lo, double hi) {
        if (d == 0) {
            if (p < lo || p > hi) t1 = -1;
            return;
        }
        double ta = (lo - p) / d, tb = (hi - p) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    };
    within(a.x, dx, r.getMinX(), r.getMaxX());
    within(a.y, dy, r.getMinY(), r.getMaxY());
    if (t1 <= t0) return;
    // Cell by cell from t0: the next crossing of a column or row edge ends the cell.
    // The first cell: the one holding a point just past t0.
    const double start = std::min(t0 + 1e-3, (t0 + t1) / 2);
    int cx = static_cast<int>(std::floor((a.x + dx * start) / k)), cy = static_cast<int>(std::floor((a.y + dy * start) / k));
    const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
    double t = t0;
    const int limit = v.solidColumns + v.solidRows + 4;
    for (int n = 0; n < limit && t < t1; ++n) {
        const double nextX = dx == 0 ? t1 : ((cx + (dx > 0 ? 1 : 0)) * static_cast<double>(k) - a.x) / dx;
        const double nextY = dy == 0 ? t1 : ((cy + (dy > 0 ? 1 : 0)) * static_cast<double>(k) - a.y) / dy;
        const double end = std::min({nextX, nextY, t1});
        const bool solid = cx >= 0 && cy >= 0 && cx < v.solidColumns && cy < v.solidRows && v.cellSolid(cx, cy);
        if (solid && end > t) {
            if (!spans.empty() && spans.back().second >= from + t) spans.back().second = from + end;
            else spans.push_back({from + t, from + end});
        }
        if (nextX <= end) cx += stepX;
        if (nextY <= end) cy += stepY;
        t = end;
    }
}

}  // namespace

bool GLRenderer::turnedSolidRows(const QuadTexels& map, const Rect& r, const VisibleTexels& v, int flipRows,
                                 const Box& clip, std::vector<Box>& boxes) const {
    constexpr int k = VisibleTexels::kSolidCell;
    const Vec2 p[4] = {map.toPixel(r.getMinX(), r.getMinY()), map.toPixel(r.getMaxX(), r.getMinY()),
                       map.toPixel(r.getMaxX(), r.getMaxY()), map.toPixel(r.getMinX(), r.getMaxY())};
    // A cell under a pixel on screen could hide between the two lines a row is tested along.
    const auto length = [](Vec2 d) { return std::hypot(d.x, d.y); };
    const float cellX = length(map.toPixel(k, 0) - map.toPixel(0, 0)), cellY = length(map.toPixel(0, k) - map.toPixel(0, 0));
    if (cellX < 1 || cellY < 1) return false;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& c : p) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int firstRow, endRow;
    centresInside(minY, maxY, firstRow, endRow);
    firstRow = std::max(firstRow, flipRows ? flipRows - clip.y1 : clip.y0);
    endRow = std::min(endRow, flipRows ? flipRows - clip.y0 : clip.y1);
    // A bound on the work: rows times the cells a row can cross.
    constexpr double kMaxSteps = 400000;
    if (endRow > firstRow && static_cast<double>(endRow - firstRow) * (v.solidColumns + v.solidRows) > kMaxSteps) return false;
    std::vector<std::pair<double, double>> below, above;
    const float from = minX - 1, to = maxX + 1;
    for (int row = firstRow; row < endRow; ++row) {
        // Pixel centres whose square of kInside around them lies on solid cells: on both the
        // lines kInside below and above the centres, kInside in from the spans' ends.
        const float cy = row + 0.5f;
        solidSpans(map, r, v, from, to, cy - kInside, below);
        solidSpans(map, r, v, from, to, cy + kInside, above);
        size_t i = 0, j = 0;
        while (i < below.size() && j < above.size()) {
            const double a = std::max(below[i].first, above[j].first), b = std::min(below[i].second, above[j].second);
            if (a < b) {
                Box box;
                centresInside(static_cast<float>(a), static_cast<float>(b), box.x0, box.x1);
                box.y0 = row;
                box.y1 = row + 1;
                if (flipRows) box = box.rowsFlipped(flipRows);
                box = box.within(clip);
                if (!box.empty()) boxes.push_back(box);
            }
            if (below[i].second < above[j].second) ++i;
            else ++j;
        }
    }
    return true;
}

GLRenderer::Box GLRenderer::vertexBox(size_t first, size_t end) const {
    const Target& t = targets_.back();
    float minX = vertices_[first].x, maxX = minX, minY = vertices_[first].y, maxY = minY;
    for (size_t i = first + 1; i < end; ++i) {
        minX = std::min(minX, vertices_[i].x);
        maxX = std::max(maxX, vertices_[i].x);
        minY = std::min(minY, vertices_[i].y);
        maxY = std::max(maxY, vertices_[i].y);
    }
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    const Box b{static_cast<int>(std::floor((minX - t.origin.x) * kx)), static_cast<int>(std::floor((minY - t.origin.y) * ky)),
                static_cast<int>(std::ceil((maxX - t.origin.x) * kx)), static_cast<int>(std::ceil((maxY - t.origin.y) * ky))};
    return t.flipped ? b.rowsFlipped(t.pixelsHigh) : b;
}

void GLRenderer::planOpenParts() {
    openParts_.assign(batches_.size(), {CoverageGrid::Open::Whole, 0, 0});
    openBoxes_.clear();
    if (!occludeCovered_ || occluders_.empty()) return;
    const Target& t = targets_.back();
    coverage_.reset(t.pixelsWide, t.pixelsHigh);
    size_t o = occluders_.size();
    for (size_t i = batches_.size(); i-- > 0;) {
        const Batch& b = batches_[i];
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        if (coverage_.anyCovered() && end > b.first) {
            Box box = vertexBox(b.first, end);
            if (b.scissored) box = box.within({b.box[0], b.box[1], b.box[0] + b.box[2], b.box[1] + b.box[3]});
            OpenPart& part = openParts_[i];
            part.open = coverage_.open(box, openScratch_);
            if (part.open == CoverageGrid::Open::Part) {
                part.first = openBoxes_.size();
                part.count = openScratch_.size();
                openBoxes_.insert(openBoxes_.end(), openScratch_.begin(), openScratch_.end());
            }
        }
        // What this batch covers hides only what comes before it.
        for (; o > 0 && occluders_[o - 1].batch == i; --o) coverage_.cover(occluders_[o - 1].box);
    }
}

}  // namespace eng
