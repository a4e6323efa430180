// The erosion of a union of boxes: what it gives lies within the true erosion (every texel with
// its eight neighbours in the union), and boxes that meet edge to edge are eroded together.
#include "engine/render/BoxErosion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace eng {
namespace {

constexpr int kSide = 24;

using Grid = std::vector<std::vector<int>>;  // [y][x], how many boxes hold the texel

Grid painted(const std::vector<PixelBox>& boxes) {
    Grid g(kSide, std::vector<int>(kSide, 0));
    for (const PixelBox& b : boxes)
        for (int y = std::max(0, b.y0); y < std::min(kSide, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(kSide, b.x1); ++x) ++g[y][x];
    return g;
}

// The texels whose eight neighbours all lie in the union.
Grid trueErosion(const Grid& in) {
    Grid g(kSide, std::vector<int>(kSide, 0));
    for (int y = 1; y + 1 < kSide; ++y)
        for (int x = 1; x + 1 < kSide; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) all = all && in[y + dy][x + dx] > 0;
            g[y][x] = all;
        }
    return g;
}

int count(const Grid& g) {
    int n = 0;
    for (const auto& row : g)
        for (int v : row) n += v > 0;
    return n;
}

TEST(BoxErosionTest, boxesThatMeetAreErodedTogether) {
    struct Case {
        const char* name;
        std::vector<PixelBox> in;
        int texels;  // the result's
    };
    const std::vector<Case> cases{
        {"one box loses its rim", {{2, 2, 10, 8}}, 6 * 4},
        {"stacked boxes of two widths keep the rows where they meet over the narrower width",
         {{2, 2, 14, 8}, {4, 8, 12, 14}},
         10 * 4 + 6 + 6 + 6 * 4},
        {"side by side", {{2, 2, 8, 10}, {8, 2, 14, 10}}, 10 * 6},
        {"a box one texel thin between two others adds no line of its own",
         {{2, 2, 12, 6}, {2, 6, 12, 7}, {2, 7, 12, 11}},
         8 * 2 + 8 + 8 + 8 * 2},
        {"boxes apart stay apart", {{2, 2, 8, 8}, {9, 2, 15, 8}}, 2 * 16},
    };
    for (const Case& c : cases) {
        std::vector<PixelBox> out;
        erodedBoxes(c.in, out);
        const Grid got = painted(out), truth = trueErosion(painted(c.in));
        EXPECT_EQ(count(got), c.texels) << c.name;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                EXPECT_LE(got[y][x], 1) << c.name << " overlaps at " << x << "," << y;
                EXPECT_LE(got[y][x], truth[y][x]) << c.name << " beyond the erosion at " << x << "," << y;
            }
    }
}

TEST(BoxErosionTest, neverReachesBeyondTheErosionOfRandomRowsOfBoxes) {
    // Rows of runs like those the renderer notes (disjoint, stacked), at random.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<PixelBox> in;
        for (int y = 1; y < kSide - 1;) {
            const int h = 1 + static_cast<int>(random() % 4);
            for (int x = 1 + static_cast<int>(random() % 3); x < kSide - 2;) {
                const int w = 1 + static_cast<int>(random() % 8);
                in.push_back({x, y, std::min(kSide - 1, x + w), std::min(kSide - 1, y + h)});
                x += w + static_cast<int>(random() % 3);
            }
            y += h;
        }
        std::vector<PixelBox> out;
        erodedBoxes(in, out);
        const Grid got = painted(out), truth = trueErosion(painted(in));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) ASSERT_LE(got[y][x], truth[y][x]) << "round " << round << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace eng
