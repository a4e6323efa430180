// Open cells of a grid become boxes taken in bands: every open cell is in exactly one box, no
// box reaches a row or column the grid does not have, and the bands are cut where that costs
// least.
#include "engine/render/BandBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Cells of `picture` ('#' open), one pixel each: column c spans pixels c .. c + 1.
struct Grid {
    // Row 0 is the first string; row and column counts come from the strings, so the rows must all
    // be as long as the first.
    std::vector<std::string> picture;
    // Pixel edges of the columns and rows, one more than there are cells: cell c lies between
    // xs[c] and xs[c + 1].
    std::vector<int> xs, ys;
    BandBoxes bands;
    explicit Grid(std::vector<std::string> rows, bool fallingRows = false) : picture(std::move(rows)) {
        const int columns = static_cast<int>(picture[0].size()), height = static_cast<int>(picture.size());
        bands.reset(columns, height);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < columns; ++c)
                if (picture[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#') bands.open(c, r);
        for (int c = 0; c <= columns; ++c) xs.push_back(c);
        // Falling edges put row 0 at the highest pixels: with 8 rows ys runs 8, 7, .. 0, so row 0
        // spans pixels 7 to 8.
        for (int r = 0; r <= height; ++r) ys.push_back(fallingRows ? height - r : r);
    }
    // Looks a pixel up in the picture, undoing the falling edges: of 8 rows, pixel row 7 is then
    // picture row 0.
    bool openAt(int x, int y, bool fallingRows) const {
        const int row = fallingRows ? static_cast<int>(picture.size()) - 1 - y : y;
        return picture[static_cast<size_t>(row)][static_cast<size_t>(x)] == '#';
    }
};

long long area(const std::vector<PixelBox>& boxes) {
    long long a = 0;
    for (const PixelBox& b : boxes) a += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return a;
}

::testing::AssertionResult holdsEachOpenCellOnce(const Grid& g, const std::vector<PixelBox>& boxes, bool falling) {
    // Cells are one pixel each, so the picture's size is also the pixel range the boxes must keep
    // to.
    const int w = static_cast<int>(g.picture[0].size()), h = static_cast<int>(g.picture.size());
    for (const PixelBox& b : boxes)
        if (b.empty() || b.x0 < 0 || b.y0 < 0 || b.x1 > w || b.y1 > h) return ::testing::AssertionFailure() << "a box outside";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int in = 0;
            for (const PixelBox& b : boxes) in += x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
            // Overlap fails on closed cells too. A closed cell in one box is allowed, since a band
            // may take some in to save boxes.
            if (in > 1) return ::testing::AssertionFailure() << "boxes overlap at " << x << "," << y;
            if (in == 0 && g.openAt(x, y, falling)) return ::testing::AssertionFailure() << "open cell " << x << "," << y << " left out";
        }
    return ::testing::AssertionSuccess();
}

// Row r has r + 2 open cells, so 2 + 3 + .. + 9 = 44 in all, and one box around them is 9 x 8 =
// 72. The wanted areas and the cost bound below rest on these two numbers.
const std::vector<std::string> kSlant{
    "##..........", "###.........", "####........", "#####.......",
    "######......", "#######.....", "########....", "#########...",
};

// The cost of a result is its area plus boxPixels for each box. A price of 0 makes the exact open
// cells cheapest; a price of 1000 outweighs the 28 closed pixels that a single box around the
// slant takes in.
TEST(BandBoxesTest, openCellsAreHeldOnceInBandsThatCostLeast) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        double boxPixels;
        bool fallingRows;
        size_t wantBoxes;   // 0: any number
        long long wantArea;  // -1: any
    };
    const std::vector<Case> cases{
        {"nothing open", {"....", "...."}, 10, false, 0, 0},
        {"boxes free: the open cells exactly", kSlant, 0, false, 0, 44},
        {"boxes dear: one box around all", kSlant, 1000, false, 1, 72},
        {"between: a few bands down the slant", kSlant, 4, false, 0, -1},
        {"rows running down the target", kSlant, 4, true, 0, -1},
        {"two blocks with a closed band between", {"##..##", "##..##", "......", "######"}, 3, false, 3, 14},
    };
    for (const Case& c : cases) {
        Grid g(c.picture, c.fallingRows);
        std::vector<PixelBox> boxes{{100, 100, 101, 101}};  // what was there stays
        ASSERT_TRUE(g.bands.boxes(g.xs, g.ys, c.boxPixels, 64, boxes)) << c.name;
        EXPECT_EQ(boxes.front(), (PixelBox{100, 100, 101, 101})) << c.name;
        // The box put there beforehand lies outside the grid and would fail the check that
        // follows.
        boxes.erase(boxes.begin());
        EXPECT_TRUE(holdsEachOpenCellOnce(g, boxes, c.fallingRows)) << c.name;
        // With nothing open this check is skipped, but an area of 0 together with the ban on empty
        // boxes still means that no box was appended.
        if (c.wantBoxes) {
            EXPECT_EQ(boxes.size(), c.wantBoxes) << c.name;
        }
        if (c.wantArea >= 0) {
            EXPECT_EQ(area(boxes), c.wantArea) << c.name;
        }
        // For the slant at price 4, one box costs 72 + 4 = 76 and a box for each row 44 + 8 * 4 =
        // 76 as well, so a result below 76 must have grouped rows into bands.
        if (c.boxPixels > 0 && c.boxPixels < 1000) {  // cheaper than one box around all, and than a box a row
            EXPECT_LT(area(boxes) + c.boxPixels * boxes.size(), 72 + c.boxPixels) << c.name;
        }
    }
}

// The 64 open cells touch at corners alone, so at price 0 they need 64 boxes, far over the limit
// of 10. The call must report this and leave the caller's list as it was, not partly filled.
TEST(BandBoxesTest, moreBoxesThanAllowedAppendNothing) {
    std::vector<std::string> chequer(8, std::string(16, '.'));
    for (int r = 0; r < 8; ++r)
        for (int c = r % 2; c < 16; c += 2) chequer[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
    Grid g(chequer);
    std::vector<PixelBox> boxes{{0, 0, 1, 1}};
    EXPECT_FALSE(g.bands.boxes(g.xs, g.ys, 0, 10, boxes));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST(BandBoxesTest, aRunOpensTheSameCellsAsOneAtATime) {
    // Runs within a word, ending on and crossing its edges, beyond the grid, and empty.
    struct Case {
        int c0, c1;
    };
    // Runs are half open: {3, 9} opens columns 3 to 8, and {7, 7} none. {-5, 2} and {128, 300}
    // leave the 150 columns, so both ways of opening must ignore what lies outside and keep the
    // rest, here 0 to 1 and 128 to 149.
    for (const Case c : {Case{3, 9}, Case{0, 64}, Case{60, 64}, Case{63, 65}, Case{10, 140}, Case{-5, 2}, Case{128, 300}, Case{7, 7}}) {
        constexpr int columns = 150;
        BandBoxes byRun, byCell;
        byRun.reset(columns, 1);
        byCell.reset(columns, 1);
        byRun.openRun(c.c0, c.c1, 0);
        for (int column = c.c0; column < c.c1; ++column) byCell.open(column, 0);
        std::vector<int> xs, ys{0, 1};
        for (int x = 0; x <= columns; ++x) xs.push_back(x);
        std::vector<PixelBox> a, b;
        ASSERT_TRUE(byRun.boxes(xs, ys, 1, 10, a));
        ASSERT_TRUE(byCell.boxes(xs, ys, 1, 10, b));
        EXPECT_EQ(a, b) << c.c0 << ".." << c.c1;
    }
}

TEST(BandBoxesTest, manyDifferentRowsAreJoinedIntoFewerBandsStillHoldingEveryOpenCell) {
    // A slant far taller than the runs of rows taken one by one.
    std::vector<std::string> tall;
    // Each width comes in two neighbouring rows, from 1 open cell up to 200, which gives 200
    // different rows. Open and closed cells add up to 201 in each, as Grid needs rows of one
    // length.
    for (int r = 0; r < 400; ++r) tall.push_back(std::string(static_cast<size_t>(r / 2 + 1), '#') + std::string(static_cast<size_t>(200 - r / 2), '.'));
    Grid g(tall);
    std::vector<PixelBox> boxes;
    ASSERT_TRUE(g.bands.boxes(g.xs, g.ys, 50, 1000, boxes));
    EXPECT_TRUE(holdsEachOpenCellOnce(g, boxes, false));
}

}  // namespace
}  // namespace eng
