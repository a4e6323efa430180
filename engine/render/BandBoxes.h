// Boxes over the open cells of a grid, taken in bands across it: the rows are cut into bands and
// each band is drawn as boxes over the columns open in any of its rows, the cuts chosen to cost
// least in pixels plus a weight for each box. Where shapes edge across the grid on a slant, boxes
// of single cells are far too many and square groups of cells too coarse; bands follow the slant
// in the steps that pay. Pure bookkeeping, any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PixelBox.h"

namespace eng {

class BandBoxes {
public:
    // Rows of equal cells are taken together; beyond this many such runs of rows, neighbouring
    // runs are joined, so that choosing the cuts stays cheap.
    static constexpr size_t kMaxSegments = 96;

    // A grid of columns x rows cells, none open.
    void reset(int columns, int rows);
    void open(int column, int row);
    // Opens columns c0 .. c1 - 1 of the row at once.
    void openRun(int c0, int c1, int row);

    // The pixel edges (into `out`) of the cells of `cell` pixels, on the target's own grid of
    // them, that hold pixels from .. to - 1 (from < to): the outer edges are from and to.
    static void gridEdges(int from, int to, int cell, std::vector<int>& out);

    // Appends boxes over the open cells to `out`, cell column c spanning pixels xs[c] .. xs[c + 1]
    // (rising) and row r pixels ys[r] .. ys[r + 1] (rising or falling), each box costing
    // `boxPixels` on top of its area. False, with nothing appended, when they would be more than
    // maxBoxes.
    bool boxes(const std::vector<int>& xs, const std::vector<int>& ys, double boxPixels, size_t maxBoxes,
               std::vector<PixelBox>& out);

private:
    const uint64_t* segment(size_t s) const { return &segmentBits_[s * static_cast<size_t>(words_)]; }
    void takeSegments();
    double bandCost(const uint64_t* band, const std::vector<int>& xs, int height, double boxPixels) const;

    int columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<uint64_t> bits_;  // words_ a row, bit c % 64 of word c / 64: column c open
    std::vector<int> segmentRows_;  // the first row of each run of equal rows, then rows_
    std::vector<uint64_t> segmentBits_;
    std::vector<uint64_t> band_;
    std::vector<double> best_;
    std::vector<size_t> cut_;
    std::vector<size_t> starts_;  // the bands' first segments
};

}  // namespace eng
