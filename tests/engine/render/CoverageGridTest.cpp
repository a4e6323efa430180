// What a draw still has to draw once later opaque boxes are marked: never less than the pixels
// they leave open, kept inside the draw's box, in few disjoint boxes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/CoverageGrid.h"

namespace eng {
namespace {

// In the 8-pixel tiles of the chequer test below, the target is 25 tiles wide and 15 high, with
// none cut off at an edge.
constexpr int kW = 200, kH = 120;

// Every pixel of `box` not inside a covering box lies in exactly one part, and every part lies
// in `box`.
::testing::AssertionResult partsHoldTheOpenPixels(const PixelBox& box, const std::vector<PixelBox>& covers,
                                                 const std::vector<PixelBox>& parts) {
    for (const PixelBox& p : parts)
        if (p.x0 < box.x0 || p.y0 < box.y0 || p.x1 > box.x1 || p.y1 > box.y1 || p.empty())
            return ::testing::AssertionFailure() << "a part outside the box";
    // Counts the parts holding each pixel. Two or more is an overlap, and none is an error only
    // for an open pixel: a part may include covered pixels, since drawing too much is allowed and
    // leaving out an open pixel is not.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            int in = 0;
            for (const PixelBox& p : parts) in += x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
            if (in > 1) return ::testing::AssertionFailure() << "parts overlap at " << x << "," << y;
            bool covered = false;
            for (const PixelBox& c : covers) covered = covered || (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1);
            if (!covered && in == 0) return ::testing::AssertionFailure() << "open pixel " << x << "," << y << " left out";
        }
    return ::testing::AssertionSuccess();
}

// The covers are marked in the order given, then the box is asked about. Parts are examined only
// where the expected answer is Part.
struct OpenCase {
    const char* name;
    std::vector<PixelBox> covers;
    PixelBox box;
    CoverageGrid::Open want;
};

TEST(CoverageGridTest, whatIsLeftOpenOfABox) {
    // Several cases turn on tiles. The cover from 9 to 15 lies inside the tile from 8 to 16 and
    // fills none, so the box stays whole. Covers meeting at x = 10 fill that tile only together,
    // so the grid has to join partial covers; when the second starts at 11 instead, the column at
    // x = 10 stays open and the answer is Part.
    const std::vector<OpenCase> cases{
        {"nothing covered", {}, {10, 10, 50, 50}, CoverageGrid::Open::Whole},
        {"covered whole", {{0, 0, kW, kH}}, {10, 10, 50, 50}, CoverageGrid::Open::Nothing},
        {"covered by the target's edge tiles", {{3, 5, kW, kH}}, {150, 100, kW, kH}, CoverageGrid::Open::Nothing},
        {"a cover holding no whole tile leaves the box whole", {{9, 9, 15, 15}}, {8, 8, 24, 24}, CoverageGrid::Open::Whole},
        {"covers side by side, meeting inside tiles", {{0, 0, 10, 40}, {10, 0, 23, 40}, {23, 0, 40, 40}}, {0, 0, 40, 40},
         CoverageGrid::Open::Nothing},
        {"covers stacked, meeting inside tiles", {{0, 0, 40, 7}, {0, 7, 40, 13}, {0, 13, 40, 41}}, {0, 0, 40, 40},
         CoverageGrid::Open::Nothing},
        {"covers meeting inside tiles around a hole", {{0, 0, 41, 9}, {0, 9, 9, 41}, {31, 9, 41, 41}, {9, 31, 31, 41}},
         {0, 0, 40, 40}, CoverageGrid::Open::Part},
        {"covers that leave one pixel between them", {{0, 0, 10, 40}, {11, 0, 40, 40}}, {0, 0, 40, 40},
         CoverageGrid::Open::Part},
        {"a hole in the middle", {{20, 20, 60, 60}}, {0, 0, 80, 80}, CoverageGrid::Open::Part},
        {"the lower half covered", {{0, 0, kW, 60}}, {10, 20, 90, 100}, CoverageGrid::Open::Part},
        {"a box outside the target", {{0, 0, 8, 8}}, {kW, 0, kW + 20, 20}, CoverageGrid::Open::Nothing},
        {"a box reaching past the target", {{0, 0, 100, kH}}, {-20, -20, kW + 20, 40}, CoverageGrid::Open::Part},
    };
    for (const OpenCase& c : cases) {
        CoverageGrid grid;
        grid.setDrawCallPixels(0);  // every saving counts here
        // The reset gives the grid its size and has to come before the covers, as it also clears
        // what was marked.
        grid.reset(kW, kH);
        for (const PixelBox& b : c.covers) grid.cover(b);
        std::vector<PixelBox> parts;
        EXPECT_EQ(grid.open(c.box, parts), c.want) << c.name;
        // Parts are expected within the target, so the box is clipped first: the one from -20 to
        // 220 across is checked from 0 to 200.
        const PixelBox inTarget{std::max(0, c.box.x0), std::max(0, c.box.y0), std::min(kW, c.box.x1), std::min(kH, c.box.y1)};
        if (c.want == CoverageGrid::Open::Part) {
            EXPECT_TRUE(partsHoldTheOpenPixels(inTarget, c.covers, parts)) << c.name;
            EXPECT_LE(parts.size(), CoverageGrid::kMaxBoxes) << c.name;
        }
    }
}

TEST(CoverageGridTest, manyScatteredCoversAreTakenInLargerGroupsNotDropped) {
    // A chequer of covered tiles: one box per open tile would be far too many.
    CoverageGrid grid;
    grid.setDrawCallPixels(0);
    grid.reset(kW, kH);
    std::vector<PixelBox> covers;
    // Every second row of covers starts 8 pixels further right. That makes 13 or 12 covers in each
    // of 8 rows, 100 in all.
    for (int y = 0; y < kH; y += 16)
        for (int x = (y / 16 % 2) * 8; x < kW; x += 16) covers.push_back({x, y, x + 8, y + 8});
    covers.push_back({0, 0, kW, 32});  // and the bottom rows covered whole
    for (const PixelBox& b : covers) grid.cover(b);
    std::vector<PixelBox> parts;
    const PixelBox box{0, 0, kW, kH};
    ASSERT_EQ(grid.open(box, parts), CoverageGrid::Open::Part);
    EXPECT_LE(parts.size(), CoverageGrid::kMaxBoxes);
    EXPECT_TRUE(partsHoldTheOpenPixels(box, covers, parts));
    // The parts were just shown to be disjoint, so their areas can simply be added. The limit is
    // 200 x (120 - 32) = 17,600 pixels: the chequer may be drawn over, but the 32 covered rows may
    // not.
    int area = 0;
    for (const PixelBox& p : parts) area += (p.x1 - p.x0) * (p.y1 - p.y0);
    EXPECT_LE(area, kW * (kH - 32)) << "the covered rows are still left out";
}

TEST(CoverageGridTest, randomCoversAndBoxesAtEveryWeightLeaveNoOpenPixelOut) {
    // Boxes at any offset within the grid of tiles and its groups, one grid asked in turn.
    uint32_t seed = 5;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo));
    };
    CoverageGrid grid;
    for (int round = 0; round < 60; ++round) {
        grid.setDrawCallPixels(round % 3 == 0 ? 0 : round % 3 == 1 ? 50 : 700);
        grid.reset(kW, kH);
        std::vector<PixelBox> covers;
        for (int i = next(1, 30); i > 0; --i) {
            const int x = next(0, kW), y = next(0, kH);
            covers.push_back({x, y, x + next(1, 60), y + next(1, 40)});
        }
        for (const PixelBox& b : covers) grid.cover(b);
        for (int k = 0; k < 3; ++k) {
            const int x = next(0, kW - 10), y = next(0, kH - 10);
            const PixelBox box{x, y, std::min(kW, x + next(5, 150)), std::min(kH, y + next(5, 100))};
            std::vector<PixelBox> parts;
            const CoverageGrid::Open open = grid.open(box, parts);
            if (open == CoverageGrid::Open::Whole) continue;
            EXPECT_TRUE(partsHoldTheOpenPixels(box, covers, parts)) << "round " << round << " box " << k;
            EXPECT_LE(parts.size(), CoverageGrid::kMaxBoxes);
        }
    }
}

TEST(CoverageGridTest, aBoxIsCutOnlyWhereThePixelsSavedOutweighTheDrawCalls) {
    // The middle 100 x 40 of a 200 x 120 box covered: cutting around it takes four boxes for
    // 4,000 pixels saved.
    struct CostCase {
        double drawCallPixels;
        CoverageGrid::Open want;
    };
    // Four boxes in place of one are three more draw calls. At 1,000 pixels each they cost 3,000,
    // less than the 4,000 saved; at 1,500 they cost 4,500, and the box is better left whole.
    for (const CostCase c : {CostCase{0, CoverageGrid::Open::Part}, CostCase{1000, CoverageGrid::Open::Part},
                             CostCase{1500, CoverageGrid::Open::Whole}}) {
        CoverageGrid grid;
        grid.setDrawCallPixels(c.drawCallPixels);
        grid.reset(kW, kH);
        grid.cover({52, 40, 152, 80});
        std::vector<PixelBox> parts;
        EXPECT_EQ(grid.open({0, 0, kW, kH}, parts), c.want) << c.drawCallPixels;
        // With Whole, the list stays empty, so a caller has to draw its own box and not the parts.
        EXPECT_EQ(parts.empty(), c.want == CoverageGrid::Open::Whole) << c.drawCallPixels;
    }
}

TEST(CoverageGridTest, slantedCoversSideBySideLeaveTheRowsABandCoversOut) {
    // Six cones narrowing down a 768 x 512 box, and a strip across them all: too many boxes to
    // follow the slants tile by tile, yet the rows the strip covers are left out.
    CoverageGrid grid;
    grid.reset(768, 512);
    std::vector<PixelBox> covers{{0, 120, 768, 200}};
    for (int k = 0; k < 6; ++k)
        for (int y = 0; y < 280; ++y) covers.push_back({k * 128, y, k * 128 + 124 - y * 100 / 280, y + 1});
    for (const PixelBox& b : covers) grid.cover(b);
    std::vector<PixelBox> parts;
    const PixelBox box{0, 0, 768, 512};
    ASSERT_EQ(grid.open(box, parts), CoverageGrid::Open::Part);
    EXPECT_TRUE(partsHoldTheOpenPixels(box, covers, parts));
    for (const PixelBox& p : parts) EXPECT_TRUE(p.y1 <= 120 || p.y0 >= 200) << p.y0 << ".." << p.y1;
}

// The second reset has the same size as the first, so clearing must not depend on a change of
// size.
TEST(CoverageGridTest, aResetUncoversEverything) {
    CoverageGrid grid;
    grid.reset(kW, kH);
    grid.cover({0, 0, kW, kH});
    grid.reset(kW, kH);
    std::vector<PixelBox> parts;
    EXPECT_FALSE(grid.anyCovered());
    EXPECT_EQ(grid.open({0, 0, 10, 10}, parts), CoverageGrid::Open::Whole);
}

}  // namespace
}  // namespace eng
