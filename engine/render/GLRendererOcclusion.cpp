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
#include "engine/render/PixelCentres.h"
#include "engine/render/PolygonRows.h"
#include "engine/render/QuadTexels.h"
#include "engine/render/RunBoxes.h"
#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {

void GLRenderer::clipTexels(std::vector<TexelCorner>& poly, std::vector<TexelCorner>& scratch, bool onT, float bound,
                            float sign) {
    scratch.clear();
    const auto value = [&](const TexelCorner& c) { return ((onT ? c.t : c.s) - bound) * sign; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const TexelCorner& a = poly[i];
        const TexelCorner& b = poly[(i + 1) % poly.size()];
        const float va = value(a), vb = value(b);
        if (va >= 0) scratch.push_back(a);
        if ((va >= 0) != (vb >= 0)) {
            const float f = va / (va - vb);
            scratch.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.s + (b.s - a.s) * f, a.t + (b.t - a.t) * f});
        }
    }
    poly.swap(scratch);
}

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
    if (rotated && turnedSolidRows(map, r, runs, t.flipped ? t.pixelsHigh : 0, clip, boxes)) return;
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
        if (!PolygonRows::crossing(p, 4, cy - kInside, a0, b0) || !PolygonRows::crossing(p, 4, cy + kInside, a1, b1)) continue;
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

bool GLRenderer::turnedSolidRows(const QuadTexels& map, const Rect& r, const std::vector<PixelBox>& runs, int flipRows,
                                 const Box& clip, std::vector<Box>& boxes) const {
    constexpr int k = VisibleTexels::kSolidCell;
    // A cell under a pixel on screen could hide between the two lines a row is tested along.
    const auto length = [](Vec2 d) { return std::hypot(d.x, d.y); };
    const float cellX = length(map.toPixel(k, 0) - map.toPixel(0, 0)), cellY = length(map.toPixel(0, k) - map.toPixel(0, 0));
    if (cellX < 1 || cellY < 1 || runs.empty()) return false;
    // A bound on the work, rows times runs, taken over the whole rectangle's image.
    const PixelBox rows = flipRows ? clip.rowsFlipped(flipRows) : clip;
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    for (const Vec2 v : {map.toPixel(r.getMinX(), r.getMinY()), map.toPixel(r.getMaxX(), r.getMinY()),
                         map.toPixel(r.getMinX(), r.getMaxY()), map.toPixel(r.getMaxX(), r.getMaxY())}) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    constexpr double kMaxSteps = 400000;
    const double height = std::min<double>(maxY, rows.y1) - std::max<double>(minY, rows.y0);
    if (height > 0 && height * static_cast<double>(runs.size()) > kMaxSteps) return false;
    // Each run's image, a parallelogram, one piece of the union.
    turnedRows_.reset(rows, kInside);
    size_t pieces = 0;
    for (const PixelBox& run : runs) {
        const float tx0 = std::max(r.getMinX(), static_cast<float>(run.x0 * k)), tx1 = std::min(r.getMaxX(), static_cast<float>(run.x1 * k));
        const float ty0 = std::max(r.getMinY(), static_cast<float>(run.y0 * k)), ty1 = std::min(r.getMaxY(), static_cast<float>(run.y1 * k));
        if (tx1 <= tx0 || ty1 <= ty0) continue;
        const Vec2 p[4] = {map.toPixel(tx0, ty0), map.toPixel(tx1, ty0), map.toPixel(tx1, ty1), map.toPixel(tx0, ty1)};
        turnedRows_.add(p, 4);
        ++pieces;
    }
    if (pieces == 0) return false;
    turnedRows_.boxes(flipRows, boxes);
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
