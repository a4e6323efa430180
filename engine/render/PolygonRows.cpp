/*
 * Turns convex polygons into one-row pixel boxes by sampling each row along three horizontal
 * lines. reset() sets the clip and empties the span list, add() stores a span for each sampled
 * line a polygon crosses, and boxes() groups the spans by line, joins those that meet and keeps
 * the x ranges found on all three lines. Shrinking sideways comes last, after joining, so it acts
 * on the outline of the union.
 */
#include "engine/render/PolygonRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/PixelCentres.h"

namespace eng {

namespace {

// Spans closer than this are taken to meet: pieces cut along one edge land a rounding apart.
constexpr float kJoin = 1e-2f;

// The parts of two lists of disjoint rising spans that lie in both.
template <typename S>
void intersect(const std::vector<S>& x, const std::vector<S>& y, std::vector<S>& out) {
    out.clear();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const float a = std::max(x[i].a, y[j].a), b = std::min(x[i].b, y[j].b);
        if (a < b) out.push_back({x[i].key, a, b});
        // The span that ends first can meet nothing further in the other list. So 0..4, 6..9
        // against 2..7 gives 2..4 and 6..7.
        if (x[i].b < y[j].b) ++i;
        else ++j;
    }
}

}  // namespace

bool PolygonRows::crossing(const Vec2* p, int n, float y, float& xa, float& xb) {
    // Starts inverted, so the final test fails when no edge is hit.
    xa = std::numeric_limits<float>::max();
    xb = std::numeric_limits<float>::lowest();
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        // A level edge would divide by zero; its ends are covered by the neighbouring edges.
        if ((y < a.y && y < b.y) || (y > a.y && y > b.y) || a.y == b.y) continue;
        const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        xa = std::min(xa, x);
        xb = std::max(xb, x);
    }
    return xa <= xb;
}

void PolygonRows::reset(const PixelBox& clip, float inside) {
    clip_ = clip;
    inside_ = inside;
    spans_.clear();
    // An inverted range, which add() widens to the rows it visits.
    firstRow_ = clip.y1;
    endRow_ = clip.y0;
}

void PolygonRows::add(const Vec2* p, int n) {
    if (n < 3 || clip_.empty()) return;
    float minY = p[0].y, maxY = p[0].y;
    for (int k = 1; k < n; ++k) {
        minY = std::min(minY, p[k].y);
        maxY = std::max(maxY, p[k].y);
    }
    const int first = std::max(clip_.y0, static_cast<int>(std::floor(minY - 0.5f - inside_)));
    const int end = std::min(clip_.y1, static_cast<int>(std::ceil(maxY - 0.5f + inside_)) + 1);
    firstRow_ = std::min(firstRow_, first);
    endRow_ = std::max(endRow_, end);
    for (int row = first; row < end; ++row)
        for (int line = 0; line < 3; ++line) {
            // Row 4 with inside_ 0.125 samples y = 4.375, 4.5 and 4.625, under keys 12, 13 and 14.
            const float y = static_cast<float>(row) + 0.5f + static_cast<float>(line - 1) * inside_;
            float a, b;
            if (y >= minY && y <= maxY && crossing(p, n, y, a, b)) spans_.push_back({3 * row + line, a, b});
        }
}

void PolygonRows::merged(size_t first, size_t end, std::vector<Span>& out) {
    out.clear();
    std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(first), sorted_.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Span& x, const Span& y) { return x.a < y.a; });
    for (size_t i = first; i < end; ++i) {
        const Span& s = sorted_[i];
        // Sorting by a means only the last span can be met; the max keeps its end when the new one
        // lies within it.
        if (!out.empty() && s.a <= out.back().b + kJoin) out.back().b = std::max(out.back().b, s.b);
        else out.push_back(s);
    }
}

void PolygonRows::boxes(int flipRows, std::vector<PixelBox>& out) {
    if (spans_.empty()) return;
    // The spans sorted by row and line (counting), then each line's merged and the three lines'
    // common parts taken.
    const int base = 3 * firstRow_;
    const size_t keys = 3 * static_cast<size_t>(endRow_ - firstRow_);
    // Counts sit one slot up, so the running sum gives each key's start: counts 2, 0, 1 become 0,
    // 2, 2, 3.
    starts_.assign(keys + 1, 0);
    for (const Span& s : spans_) ++starts_[static_cast<size_t>(s.key - base) + 1];
    for (size_t k = 0; k < keys; ++k) starts_[k + 1] += starts_[k];
    sorted_.resize(spans_.size());
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (const Span& s : spans_) sorted_[fill_[static_cast<size_t>(s.key - base)]++] = s;
    for (size_t row = 0; 3 * row < keys; ++row) {
        bool all = true;
        for (size_t line = 0; line < 3 && all; ++line) {
            merged(starts_[3 * row + line], starts_[3 * row + line + 1], lines_[line]);
            all = !lines_[line].empty();
        }
        // The line loop stopped early, so later lines_ may still hold another row's spans.
        if (!all) continue;
        intersect(lines_[0], lines_[1], both_);
        intersect(both_, lines_[2], all_);
        const int y = firstRow_ + static_cast<int>(row);
        for (const Span& s : all_) {
            PixelBox b{0, y, 0, y + 1};
            // With inside_ 0.125, a span 2.5..6 yields pixels 3 to 5.
            centresInside(s.a, s.b, b.x0, b.x1, inside_);
            b = b.within(clip_);
            if (b.empty()) continue;
            out.push_back(flipRows ? b.rowsFlipped(flipRows) : b);
        }
    }
}

}  // namespace eng
