// The pixels a union of convex pieces may reach, in bands of rows: never one fewer than the
// pixels whose centres lie inside, and no more than those within the reach of its band.
#include "engine/render/ReachRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

using Polygon = std::vector<Vec2>;

// The pixels marked, as a grid of w x h (row 0 first); false if any is marked twice.
bool marked(const std::vector<Polygon>& pieces, int w, int h, int height, std::vector<std::vector<bool>>& grid,
            size_t maxSpans = 100000) {
    ReachRows rows;
    rows.reset({0, 0, w, h}, 0.125f, height, maxSpans);
    for (const Polygon& p : pieces)
        if (!rows.add(p.data(), static_cast<int>(p.size()))) return false;
    std::vector<PixelBox> boxes;
    rows.boxes(boxes);
    grid.assign(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w), false));
    for (const PixelBox& b : boxes) {
        EXPECT_TRUE(b.y0 / height == (b.y1 - 1) / height) << "a box across bands " << b.y0 << ".." << b.y1;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                if (grid[static_cast<size_t>(y)][static_cast<size_t>(x)]) return false;
                grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
            }
    }
    return true;
}

bool inside(const Polygon& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < p[j].x + (p[i].x - p[j].x) * (y - p[j].y) / (p[i].y - p[j].y)) in = !in;
    return in;
}

TEST(ReachRowsTest, aSquareOnWholePixelsReachesItsOwnPixels) {
    // Its edges on pixel edges, half a pixel from the centres beside them: more than the reach.
    struct Case {
        int height;
    };
    for (const Case c : {Case{1}, Case{4}}) {
        std::vector<std::vector<bool>> grid;
        ASSERT_TRUE(marked({{{4, 8}, {12, 8}, {12, 16}, {4, 16}}}, 20, 24, c.height, grid));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(grid[y][x], x >= 4 && x < 12 && y >= 8 && y < 16) << x << "," << y << " in bands of " << c.height;
    }
}

TEST(ReachRowsTest, turnedPiecesReachEveryPixelCentredInsideThemAndLittleMore) {
    // Random turned rectangles, two to four side by side: every pixel whose centre lies inside
    // one is marked; in bands of one row, none whose centre lies farther than a little more than
    // the reach from them all.
    uint32_t seed = 11;
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    constexpr int w = 64, h = 64;
    for (int round = 0; round < 200; ++round) {
        std::vector<Polygon> pieces;
        const float angle = next(0, 6.283f), cs = std::cos(angle), sn = std::sin(angle);
        const Vec2 origin{next(10, 54), next(10, 54)};
        const float side = next(2, 9);
        const int count = 2 + round % 3;
        for (int i = 0; i < count; ++i) {
            const auto at = [&](float u, float v) { return Vec2{origin.x + u * cs - v * sn, origin.y + u * sn + v * cs}; };
            const float u0 = (i - 1.5f) * side, u1 = u0 + side;
            pieces.push_back({at(u0, 0), at(u1, 0), at(u1, side), at(u0, side)});
        }
        // Whether any point of the square of `r` around (x, y) lies in a piece (sampled finely).
        const auto meets = [&](float x, float y, float r) {
            for (int i = 0; i <= 12; ++i)
                for (int j = 0; j <= 12; ++j)
                    for (const Polygon& p : pieces)
                        if (inside(p, x - r + 2 * r * i / 12, y - r + 2 * r * j / 12)) return true;
            return false;
        };
        for (const int height : {1, 4}) {
            std::vector<std::vector<bool>> grid;
            ASSERT_TRUE(marked(pieces, w, h, height, grid)) << round;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool in = false;
                    for (const Polygon& p : pieces) in = in || inside(p, x + 0.5f, y + 0.5f);
                    if (in) {
                        EXPECT_TRUE(grid[y][x]) << "round " << round << " missed " << x << "," << y;
                    }
                    if (height == 1 && grid[y][x]) {
                        EXPECT_TRUE(meets(x + 0.5f, y + 0.5f, 0.25f)) << "round " << round << " marked " << x << "," << y;
                    }
                }
        }
    }
}

TEST(ReachRowsTest, piecesSideBySideGiveOneSpanABandAndApartTwo) {
    struct Case {
        const char* name;
        float gap;
        int spans;
    };
    for (const Case c : {Case{"touching", 0, 1}, Case{"half a pixel apart", 0.5f, 1}, Case{"a pixel and a half apart", 1.5f, 2}}) {
        ReachRows rows;
        rows.reset({0, 0, 40, 8}, 0.125f, 4, 100);
        const Polygon a{{2, 0}, {10, 0}, {10, 8}, {2, 8}};
        const Polygon b{{10 + c.gap, 0}, {18 + c.gap, 0}, {18 + c.gap, 8}, {10 + c.gap, 8}};
        rows.add(a.data(), 4);
        rows.add(b.data(), 4);
        std::vector<PixelBox> boxes;
        rows.boxes(boxes);
        EXPECT_EQ(boxes.size(), 2u * c.spans) << c.name;  // two bands of four rows
    }
}

TEST(ReachRowsTest, givesUpPastItsSpans) {
    ReachRows rows;
    rows.reset({0, 0, 64, 64}, 0.125f, 1, 10);
    const Polygon tall{{2, 0}, {6, 0}, {6, 40}, {2, 40}};
    EXPECT_FALSE(rows.add(tall.data(), 4));
}

}  // namespace
}  // namespace eng
