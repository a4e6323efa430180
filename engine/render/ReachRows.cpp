#include "engine/render/ReachRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// The band that holds pixel row y (rows below 0 too).
int bandOf(int y, int height) { return y >= 0 ? y / height : -((-y + height - 1) / height); }

}  // namespace

void ReachRows::reset(const PixelBox& clip, float reach, int height, size_t maxSpans) {
    clip_ = clip;
    reach_ = reach;
    height_ = std::max(1, height);
    maxSpans_ = maxSpans;
    spans_.clear();
}

bool ReachRows::add(const Vec2* p, int n) {
    if (n < 1 || clip_.empty()) return true;
    float minY = p[0].y, maxY = p[0].y;
    for (int k = 1; k < n; ++k) {
        minY = std::min(minY, p[k].y);
        maxY = std::max(maxY, p[k].y);
    }
    // Rows whose centre line lies within reach of the polygon's height, within the clip.
    const int first = std::max(clip_.y0, static_cast<int>(std::ceil(minY - reach_ - 0.5f)));
    const int last = std::min(clip_.y1 - 1, static_cast<int>(std::floor(maxY + reach_ - 0.5f)));
    for (int band = bandOf(first, height_); band <= bandOf(last, height_) && first <= last; ++band) {
        const int y0 = std::max(first, band * height_), y1 = std::min(last, band * height_ + height_ - 1);
        // Where the polygon lies between reach below the band's lowest centres and reach above
        // its highest: its edges clipped to that.
        const float lo = static_cast<float>(y0) + 0.5f - reach_, hi = static_cast<float>(y1) + 0.5f + reach_;
        float xa = std::numeric_limits<float>::max(), xb = std::numeric_limits<float>::lowest();
        for (int k = 0; k < n; ++k) {
            const Vec2 a = p[k], b = p[(k + 1) % n];
            float ta = 0, tb = 1;  // the part of the edge a + (b - a) t within lo .. hi
            const float dy = b.y - a.y;
            if (dy == 0) {
                if (a.y < lo || a.y > hi) continue;
            } else {
                ta = (lo - a.y) / dy;
                tb = (hi - a.y) / dy;
                if (ta > tb) std::swap(ta, tb);
                ta = std::max(ta, 0.0f);
                tb = std::min(tb, 1.0f);
                if (ta > tb) continue;
            }
            const float x0 = a.x + (b.x - a.x) * ta, x1 = a.x + (b.x - a.x) * tb;
            xa = std::min({xa, x0, x1});
            xb = std::max({xb, x0, x1});
        }
        if (xa > xb) continue;
        PixelBox box{static_cast<int>(std::ceil(xa - reach_ - 0.5f)), y0,
                     static_cast<int>(std::floor(xb + reach_ - 0.5f)) + 1, y1 + 1};
        box = box.within(clip_);
        if (box.empty()) continue;
        if (spans_.size() >= maxSpans_) return false;
        spans_.push_back(box);
    }
    return true;
}

void ReachRows::boxes(std::vector<PixelBox>& out) {
    if (spans_.empty()) return;
    // Counted into bands, then each band's sorted and joined.
    const int firstBand = bandOf(clip_.y0, height_);
    const size_t bands = static_cast<size_t>(bandOf(clip_.y1 - 1, height_) - firstBand + 1);
    const auto index = [&](const PixelBox& s) { return static_cast<size_t>(bandOf(s.y0, height_) - firstBand); };
    starts_.assign(bands + 1, 0);
    for (const PixelBox& s : spans_) ++starts_[index(s) + 1];
    for (size_t b = 0; b < bands; ++b) starts_[b + 1] += starts_[b];
    sorted_.resize(spans_.size());
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (const PixelBox& s : spans_) sorted_[fill_[index(s)]++] = s;
    for (size_t b = 0; b < bands; ++b) {
        const auto from = sorted_.begin() + static_cast<std::ptrdiff_t>(starts_[b]);
        const auto to = sorted_.begin() + static_cast<std::ptrdiff_t>(starts_[b + 1]);
        if (from == to) continue;
        std::sort(from, to, [](const PixelBox& a, const PixelBox& c) { return a.x0 < c.x0; });
        // The band's rows: all the clip holds of it (a polygon may reach only some of them).
        const int band = firstBand + static_cast<int>(b);
        PixelBox run = *from;
        run.y0 = std::max(clip_.y0, band * height_);
        run.y1 = std::min(clip_.y1, band * height_ + height_);
        for (auto s = from + 1; s != to; ++s) {
            if (s->x0 <= run.x1) {
                run.x1 = std::max(run.x1, s->x1);
                continue;
            }
            out.push_back(run);
            run.x0 = s->x0;
            run.x1 = s->x1;
        }
        out.push_back(run);
    }
}

}  // namespace eng
