/*
 * Turns a bitmap of open cells into few rectangles, choosing the cuts between bands by dynamic
 * programming over runs of equal rows. The grid is sized by reset() and marked by open() or
 * openRun(); boxes() then compresses the rows into segments, finds the cheapest cuts and emits
 * each band's runs of open columns. A box may take in closed cells, but no open cell is left out
 * of a successful result. The working vectors are members reused between calls, so calls on one
 * object must not overlap.
 */
#include "engine/render/BandBoxes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/render/RunBoxes.h"

namespace eng {

namespace {

// Calls f(c0, c1) for each run of set bits c0 .. c1 - 1 of the first `columns` bits, left to right.
template <typename F>
void forRuns(const uint64_t* bits, int columns, F f) {
    const int words = (columns + 63) / 64;
    int c = 0;
    while (c < columns) {
        // The next set bit from c.
        int w = c / 64;
        // The mask drops bits below c, so a run already reported is not found again. With bits 60
        // .. 65 set, the start is found in word 0, the search for a clear bit moves on to word 1,
        // and the run is 60 .. 66.
        uint64_t rest = bits[w] & (~uint64_t{0} << (c % 64));
        while (!rest && ++w < words) rest = bits[w];
        if (!rest) return;
        const int start = w * 64 + __builtin_ctzll(rest);
        // The next clear bit from start.
        rest = ~bits[w] & (~uint64_t{0} << (start % 64));
        while (!rest && ++w < words) rest = ~bits[w];
        // A run that fills the last word has no clear bit after it, so it ends at `columns`.
        const int end = std::min(columns, rest ? w * 64 + __builtin_ctzll(rest) : columns);
        f(start, end);
        c = end;
    }
}

}  // namespace

void BandBoxes::reset(int columns, int rows) {
    columns_ = std::max(0, columns);
    rows_ = std::max(0, rows);
    // Each row starts on a word of its own, so that rows can be compared and joined word by word.
    words_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<size_t>(words_) * rows_, 0);
}

void BandBoxes::open(int column, int row) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    bits_[static_cast<size_t>(row) * words_ + column / 64] |= uint64_t{1} << (column % 64);
}

void BandBoxes::openRun(int c0, int c1, int row) {
    c0 = std::max(c0, 0);
    c1 = std::min(c1, columns_);
    if (row < 0 || row >= rows_ || c0 >= c1) return;
    uint64_t* bits = &bits_[static_cast<size_t>(row) * words_];
    for (int w = c0 / 64; w <= (c1 - 1) / 64; ++w) {
        const int from = std::max(c0, w * 64) - w * 64, to = std::min(c1, w * 64 + 64) - w * 64;  // bits from .. to - 1
        // Shifting a 64-bit value by 64 is undefined, so a full upper end gets its own case.
        // Columns 60 .. 69 set bits 60 .. 63 of word 0 and bits 0 .. 5 of word 1.
        const uint64_t upTo = to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
        bits[w] |= upTo & (~uint64_t{0} << from);
    }
}

void BandBoxes::gridEdges(int from, int to, int cell, std::vector<int>& out) {
    out.clear();
    // For from 5, to 14 and cell 4 the edges are 5, 8, 12, 14: three cells, the outer two cut
    // short.
    for (int c = from / cell; c <= (to - 1) / cell + 1; ++c) out.push_back(std::clamp(c * cell, from, to));
}

void BandBoxes::takeSegments() {
    segmentRows_.clear();
    segmentBits_.clear();
    const size_t w = static_cast<size_t>(words_);
    for (int r = 0; r < rows_; ++r) {
        const uint64_t* row = &bits_[r * w];
        if (!segmentRows_.empty() && std::equal(row, row + w, segmentBits_.end() - static_cast<std::ptrdiff_t>(w)))
            continue;
        segmentRows_.push_back(r);
        segmentBits_.insert(segmentBits_.end(), row, row + w);
    }
    // Too many: join neighbours in pairs until few enough (a joined run is open where either was).
    while (segmentRows_.size() > kMaxSegments) {
        // Joining in place is safe because `kept` never passes s. An odd last segment is carried
        // over alone, so 97 segments become 49.
        size_t kept = 0;
        for (size_t s = 0; s < segmentRows_.size(); s += 2, ++kept) {
            segmentRows_[kept] = segmentRows_[s];
            for (size_t k = 0; k < w; ++k) {
                uint64_t bits = segmentBits_[s * w + k];
                if (s + 1 < segmentRows_.size()) bits |= segmentBits_[(s + 1) * w + k];
                segmentBits_[kept * w + k] = bits;
            }
        }
        segmentRows_.resize(kept);
        segmentBits_.resize(kept * w);
    }
    // The closing entry lets segment s span the rows from segmentRows_[s] to segmentRows_[s + 1],
    // the last one included.
    segmentRows_.push_back(rows_);
}

double BandBoxes::bandCost(const uint64_t* band, const std::vector<int>& xs, int height, double boxPixels) const {
    double cost = 0;
    forRuns(band, columns_, [&](int c0, int c1) {
        cost += boxPixels + static_cast<double>(xs[static_cast<size_t>(c1)] - xs[static_cast<size_t>(c0)]) * height;
    });
    return cost;
}

bool BandBoxes::boxes(const std::vector<int>& xs, const std::vector<int>& ys, double boxPixels, size_t maxBoxes,
                      std::vector<PixelBox>& out) {
    // An empty grid, or edge lists that do not fit it, count as success with nothing appended.
    if (columns_ == 0 || rows_ == 0 || xs.size() != static_cast<size_t>(columns_) + 1 ||
        ys.size() != static_cast<size_t>(rows_) + 1)
        return true;
    takeSegments();
    const size_t segments = segmentRows_.size() - 1, w = static_cast<size_t>(words_);
    const auto rowsHeight = [&](size_t from, size_t to) {
        return std::abs(ys[static_cast<size_t>(segmentRows_[to])] - ys[static_cast<size_t>(segmentRows_[from])]);
    };
    // best_[j]: the least cost of segments 0 .. j - 1, their last band starting at cut_[j].
    best_.assign(segments + 1, std::numeric_limits<double>::infinity());
    cut_.assign(segments + 1, 0);
    best_[0] = 0;
    band_.resize(w);
    // Two segments 4 pixels high, open over 4 pixels each side by side, cost 2 * (10 + 16) = 52
    // apart and 10 + 64 = 74 joined at a boxPixels of 10. At 40 it is 112 against 104, and joining
    // wins.
    for (size_t j = 1; j <= segments; ++j) {
        std::fill(band_.begin(), band_.end(), 0);
        // The last band grows upwards from segment j - 1 to segment 0, so each step only has to
        // add one segment's bits to band_.
        for (size_t i = j; i-- > 0;) {
            const uint64_t* s = segment(i);
            for (size_t k = 0; k < w; ++k) band_[k] |= s[k];
            const double cost = best_[i] + bandCost(band_.data(), xs, rowsHeight(i, j), boxPixels);
            if (cost < best_[j]) {
                best_[j] = cost;
                cut_[j] = i;
            }
        }
    }
    // The bands from the first row on.
    std::vector<size_t>& starts = starts_;
    starts.clear();
    // Each cut lies before its j, so the walk back ends at 0. It yields the starts last band
    // first, hence the reversal.
    for (size_t j = segments; j > 0; j = cut_[j]) starts.push_back(cut_[j]);
    std::reverse(starts.begin(), starts.end());
    starts.push_back(segments);
    const size_t first = out.size();
    RunBoxes runs(out);
    for (size_t b = 0; b + 1 < starts.size(); ++b) {
        std::fill(band_.begin(), band_.end(), 0);
        for (size_t s = starts[b]; s < starts[b + 1]; ++s)
            for (size_t k = 0; k < w; ++k) band_[k] |= segment(s)[k];
        const int ya = ys[static_cast<size_t>(segmentRows_[starts[b]])];
        const int yb = ys[static_cast<size_t>(segmentRows_[starts[b + 1]])];
        runs.row(std::min(ya, yb), std::max(ya, yb));
        forRuns(band_.data(), columns_, [&](int c0, int c1) {
            const int xa = xs[static_cast<size_t>(c0)], xb = xs[static_cast<size_t>(c1)];
            if (xa < xb && ya != yb) runs.run(xa, xb);
        });
        // `out` may hold boxes from before this call; only those added here are counted and
        // dropped.
        if (out.size() - first > maxBoxes) {
            out.resize(first);
            return false;
        }
    }
    return true;
}

}  // namespace eng
