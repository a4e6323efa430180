/*
 * Keeps one bit for each pixel of the target, 16 to a tile, and tells which parts of a box still
 * need drawing. After reset(), cover() adds pixels, and open() weighs drawing the box whole
 * against several ways of splitting it around fully covered tiles. A partly covered tile counts as
 * open, so the parts may include covered pixels but never miss an open one. The candidate list,
 * the band grid and the group maps are scratch state shared by successive open() calls.
 */
#include "engine/render/CoverageGrid.h"

#include <algorithm>

#include "engine/render/RunBoxes.h"

namespace eng {

namespace {

// The bits of a tile's pixels in columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (tile coordinates):
// bit 4 * row + column.
uint16_t tileBits(int x0, int y0, int x1, int y1) {
    // Columns 1 .. 2 give 0111 without 0001, which is 0110; in tile row 1 alone that becomes 0x60.
    // The bounds must lie in 0 .. kTile.
    const unsigned row = ((1u << x1) - 1) & ~((1u << x0) - 1);
    unsigned bits = 0;
    for (int y = y0; y < y1; ++y) bits |= row << (CoverageGrid::kTile * y);
    return static_cast<uint16_t>(bits);
}

constexpr uint16_t kWholeTile = 0xFFFF;
static_assert(CoverageGrid::kTile * CoverageGrid::kTile == 16, "a tile's pixels are the bits of a uint16_t");

}  // namespace

void CoverageGrid::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
    anyCovered_ = false;
    // Pixels of the edge tiles beyond the target are never drawn: covered from the start.
    const int restX = width_ % kTile, restY = height_ % kTile;
    // A width of 10 makes three tile columns, and the last gets its columns 2 and 3 set, 0xCCCC.
    // As cover() clips to the target, such a tile could otherwise never become whole.
    if (restX)
        for (int r = 0; r < rows_; ++r) tiles_[static_cast<size_t>(r) * columns_ + columns_ - 1] |= tileBits(restX, 0, kTile, kTile);
    if (restY)
        for (int c = 0; c < columns_; ++c) tiles_[static_cast<size_t>(rows_ - 1) * columns_ + c] |= tileBits(0, restY, kTile, kTile);
}

void CoverageGrid::cover(const PixelBox& in) {
    const PixelBox box = in.within({0, 0, width_, height_});
    if (box.empty()) return;
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile + 1;
    const int r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile + 1;
    for (int r = r0; r < r1; ++r) {
        const int ya = std::max(box.y0 - r * kTile, 0), yb = std::min(box.y1 - r * kTile, kTile);
        uint16_t* row = &tiles_[static_cast<size_t>(r) * columns_];
        for (int c = c0; c < c1; ++c) {
            const int xa = std::max(box.x0 - c * kTile, 0), xb = std::min(box.x1 - c * kTile, kTile);
            // Bits add up over calls, so several boxes that each cover part of a tile can complete
            // it together.
            row[c] |= xa == 0 && xb == kTile && ya == 0 && yb == kTile ? kWholeTile : tileBits(xa, ya, xb, yb);
            // Only a whole tile lets open() leave something out, so partial cover does not set the
            // flag.
            anyCovered_ = anyCovered_ || row[c] == kWholeTile;
        }
    }
}

namespace {

// The first factor is widened before multiplying, so a large box cannot overflow int.
double area(const PixelBox& b) { return static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0); }

}  // namespace

CoverageGrid::Open CoverageGrid::open(const PixelBox& in, std::vector<PixelBox>& parts, size_t maxBoxes) {
    parts.clear();
    const PixelBox box = in.within({0, 0, width_, height_});
    if (box.empty()) return Open::Nothing;
    // Without a whole tile there is nothing to cut away, so the search is skipped.
    if (!anyCovered_) return Open::Whole;
    // Drawing the box whole is the cost to beat. For 64 pixels at a drawCallPixels_ of 20 that is
    // 84; one part of 32 pixels costs 52 and wins. A tie keeps the earlier choice.
    double best = area(box) + drawCallPixels_;
    bool part = false;
    // Group 0: the band candidate.
    for (int group = 0; group <= 16; group = group ? group * 2 : 1) {
        if (!(group ? openBoxes(box, group, maxBoxes, candidate_) : bandBoxes(box, maxBoxes, candidate_))) continue;
        // A candidate contains every open tile of the box, so an empty one proves that all its
        // tiles are covered.
        if (candidate_.empty()) return Open::Nothing;
        double cost = drawCallPixels_ * static_cast<double>(candidate_.size());
        for (const PixelBox& b : candidate_) cost += area(b);
        if (cost < best) {
            best = cost;
            parts.swap(candidate_);
            part = true;
        }
    }
    if (!part) parts.clear();
    return part ? Open::Part : Open::Whole;
}

bool CoverageGrid::bandBoxes(const PixelBox& box, size_t maxBoxes, std::vector<PixelBox>& parts) {
    parts.clear();
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile + 1;
    const int r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile + 1;
    bands_.reset(c1 - c0, r1 - r0);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            if (covered(c, r)) continue;
            int end = c + 1;
            while (end < c1 && !covered(end, r)) ++end;
            bands_.openRun(c - c0, end - c0, r - r0);
            // `end` is a covered tile or c1, so the loop's own step may pass over it.
            c = end;
        }
    // The edges are clipped to the box and number one more than its tile columns and rows, as
    // BandBoxes::boxes() requires. With any other count it would return no boxes, which open()
    // would take as fully covered.
    BandBoxes::gridEdges(box.x0, box.x1, kTile, xs_);
    BandBoxes::gridEdges(box.y0, box.y1, kTile, ys_);
    return bands_.boxes(xs_, ys_, drawCallPixels_, maxBoxes, parts);
}

bool CoverageGrid::openBoxes(const PixelBox& box, int group, size_t maxBoxes, std::vector<PixelBox>& parts) {
    parts.clear();
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile + 1;
    const int r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile + 1;
    const int span = kTile * group;
    // Groups are aligned to the target's origin, not the box's, so each group is made of exactly
    // four groups of half the size.
    const int gc0 = c0 / group, gc1 = (c1 - 1) / group + 1, gr0 = r0 / group, gr1 = (r1 - 1) / group + 1;
    const int width = gc1 - gc0;
    // A group of tiles is open when any of its tiles within the box is: taken from the tiles
    // for single ones, else from the groups of half the size, asked for just before (the two
    // sizes' maps take turns in groupOpen_).
    const size_t index = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(group)) & 1);
    std::vector<uint8_t>& level = groupOpen_[index];
    const std::vector<uint8_t>& below = groupOpen_[index ^ 1];
    level.assign(static_cast<size_t>(width) * (gr1 - gr0), 0);
    if (group == 1) {
        for (int r = r0; r < r1; ++r) {
            const uint16_t* tiles = &tiles_[static_cast<size_t>(r) * columns_];
            uint8_t* out = level.data() + static_cast<size_t>(r - r0) * width;
            for (int c = c0; c < c1; ++c) out[c - c0] = tiles[c] != kWholeTile;
        }
    } else {
        // These bounds repeat those of the call for half the size, and index its map correctly
        // only if that call had the same box.
        const int h = group / 2, bc0 = c0 / h, bc1 = (c1 - 1) / h + 1, br0 = r0 / h, br1 = (r1 - 1) / h + 1;
        for (int r = br0; r < br1; ++r)
            for (int c = bc0; c < bc1; ++c)
                if (below[static_cast<size_t>(r - br0) * (bc1 - bc0) + (c - bc0)])
                    level[static_cast<size_t>(r / 2 - gr0) * width + (c / 2 - gc0)] = 1;
    }
    const auto groupOpen = [&](int gc, int gr) { return level[static_cast<size_t>(gr - gr0) * width + (gc - gc0)] != 0; };
    RunBoxes runs(parts);
    for (int gr = gr0; gr < gr1; ++gr) {
        runs.row(std::max(box.y0, gr * span), std::min(box.y1, (gr + 1) * span));
        for (int gc = gc0; gc < gc1; ++gc) {
            if (!groupOpen(gc, gr)) continue;
            int end = gc + 1;
            while (end < gc1 && groupOpen(end, gr)) ++end;
            // Groups at the border reach beyond the box and are clipped. With group 2 a span is 8
            // pixels, so for a box over 5 .. 30 the outer groups 0 .. 8 and 24 .. 32 become 5 .. 8
            // and 24 .. 30.
            runs.run(std::max(box.x0, gc * span), std::min(box.x1, end * span));
            gc = end;
        }
        // Giving up here is harmless to the next size, since this size's map was completed before
        // any box was made.
        if (parts.size() > maxBoxes) return false;
    }
    return true;
}

}  // namespace eng
