// The pixels inside a union of convex pieces, row by row: pieces that meet along an edge leave
// no gap there, and a real gap stays one.
#include "engine/render/PolygonRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using Polygon = std::vector<Vec2>;

// The pixels marked, as a grid of w x h (row 0 first).
std::vector<std::vector<bool>> marked(const std::vector<Polygon>& pieces, int w, int h, int flipRows = 0) {
    PolygonRows rows;
    rows.reset({0, 0, w, h}, 0.125f);
    for (const Polygon& p : pieces) rows.add(p.data(), static_cast<int>(p.size()));
    std::vector<PixelBox> boxes;
    rows.boxes(flipRows, boxes);
    std::vector<std::vector<bool>> grid(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w), false));
    for (const PixelBox& b : boxes) {
        EXPECT_EQ(b.y1 - b.y0, 1);
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                EXPECT_FALSE(grid[static_cast<size_t>(y)][static_cast<size_t>(x)]) << "marked twice " << x << "," << y;
                grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
            }
    }
    return grid;
}

// Whether exactly the pixels x0 .. x1 - 1 by y0 .. y1 - 1 are marked.
bool exactly(const std::vector<std::vector<bool>>& grid, int x0, int y0, int x1, int y1) {
    for (size_t y = 0; y < grid.size(); ++y)
        for (size_t x = 0; x < grid[y].size(); ++x) {
            const bool inside = static_cast<int>(x) >= x0 && static_cast<int>(x) < x1 && static_cast<int>(y) >= y0 &&
                                static_cast<int>(y) < y1;
            if (grid[y][x] != inside) return false;
        }
    return true;
}

// A mesh of n x n squares over (x0, y0) .. (x0 + n * side, y0 + n * side), two triangles each,
// their corners nudged as a ripple would (shared corners nudged alike).
std::vector<Polygon> mesh(float x0, float y0, int n, float side) {
    const auto at = [&](int i, int j) {
        const bool inner = i > 0 && j > 0 && i < n && j < n;
        return Vec2{x0 + i * side + (inner ? 0.37f * ((i * 7 + j * 3) % 5 - 2) : 0),
                    y0 + j * side + (inner ? 0.29f * ((i * 5 + j * 11) % 7 - 3) : 0)};
    };
    std::vector<Polygon> out;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            out.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
            out.push_back({at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    return out;
}

TEST(PolygonRowsTest, piecesThatMeetAlongEdgesAreTakenWhole) {
    // A square cut along its diagonal: every pixel of it, none along the cut left out.
    EXPECT_TRUE(exactly(marked({{{2, 2}, {12, 2}, {2, 12}}, {{2, 12}, {12, 2}, {12, 12}}}, 16, 16), 2, 2, 12, 12));
    // A rippled mesh of 25 squares: the whole area but for the pixels the outer edge cuts.
    const auto grid = marked(mesh(4, 4, 5, 8), 48, 48);
    EXPECT_TRUE(exactly(grid, 4, 4, 44, 44));
    // Upside down within 48 rows.
    EXPECT_TRUE(exactly(marked({{{2, 2}, {12, 2}, {2, 12}}, {{2, 12}, {12, 2}, {12, 12}}}, 16, 48, 48), 2, 36, 12, 46));
}

TEST(PolygonRowsTest, aPixelIsMarkedOnlyWhenItsCentreLiesWellInside) {
    struct Case {
        const char* name;
        std::vector<Polygon> pieces;
        int x0, y0, x1, y1;  // what is marked
    };
    const std::vector<Case> cases{
        {"edges on pixel centres leave those pixels out", {{{2.5f, 2.5f}, {8.5f, 2.5f}, {8.5f, 6.5f}, {2.5f, 6.5f}}}, 3, 3, 8, 6},
        {"edges just past the centres take them", {{{2.3f, 2.3f}, {8.7f, 2.3f}, {8.7f, 6.7f}, {2.3f, 6.7f}}}, 2, 2, 9, 7},
        {"two squares a pixel apart stay apart",
         {{{2, 2}, {6, 2}, {6, 6}, {2, 6}}, {{7, 2}, {11, 2}, {11, 6}, {7, 6}}},
         -1, 0, 0, 0},
        {"outside the clip is left out", {{{-5, -5}, {30, -5}, {30, 3}, {-5, 3}}}, 0, 0, 16, 3},
        {"a sliver thinner than the margin marks nothing", {{{2, 2}, {12, 2}, {12, 2.2f}, {2, 2.2f}}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto grid = marked(c.pieces, 16, 16);
        if (c.x0 < 0) {
            // Both squares whole, the column between them not.
            EXPECT_TRUE(grid[3][2] && grid[3][5] && !grid[3][6] && grid[3][7] && grid[3][10]) << c.name;
            continue;
        }
        EXPECT_TRUE(exactly(grid, c.x0, c.y0, c.x1, c.y1)) << c.name;
    }
}

}  // namespace
}  // namespace eng
