// The part of an image that can show: texels with alpha above 0, grown by one texel and kept
// inside the image; and bounds known only for the pixels they were taken from.
#include <gtest/gtest.h>

#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// Builds small RGBA images in memory, runs OpaqueBounds::of over them and compares the result with
// hand-worked values. One scan yields four things checked here: the bounding box, the coarse cells
// that show, the small cells with their run counts, and the solid cells. Images start either fully
// clear or fully opaque and differ only at listed texels, so each expected value follows from
// those coordinates. The last test moves to a Texture, whose recorded bounds stop being found once
// its pixels are opened for writing, until they are recorded again.
struct Texel {
    int x, y;
    uint8_t alpha;
};

std::vector<uint8_t> image(int w, int h, const std::vector<Texel>& set) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (const Texel& t : set) {
        // Rows are packed without padding, so texel (3, 2) of an 8-wide image starts at byte (2 *
        // 8 + 3) * 4 = 76. Coordinates are not checked and must lie inside the image.
        uint8_t* p = &px[(static_cast<size_t>(t.y) * w + t.x) * 4];
        p[0] = p[1] = p[2] = t.alpha;
        p[3] = t.alpha;
    }
    return px;
}

struct BoundsCase {
    const char* name;
    std::vector<uint8_t> pixels;
    TexelBounds want;
};

TEST(OpaqueBoundsTest, boundsOfTheTexelsWithAlphaGrownByOneWithinTheImage) {
    // Bounds read left, top, right, bottom, with right and bottom exclusive. Texels (2, 4) and (5,
    // 1) span 2..5 by 1..4; growing by one and adding the exclusive end gives {1, 0, 7, 6}.
    const std::vector<BoundsCase> cases{
        {"nothing shows", image(8, 6, {}), {}},
        {"one texel inside", image(8, 6, {{3, 2, 1}}), {2, 1, 5, 4}},
        {"texels far apart", image(8, 6, {{2, 4, 255}, {5, 1, 9}}), {1, 0, 7, 6}},
        {"touching the corners", image(8, 6, {{0, 0, 40}, {7, 5, 40}}), {0, 0, 8, 6}},
        {"a row's last texel only", image(8, 6, {{7, 3, 255}}), {6, 2, 8, 5}},
        {"colour without alpha does not show",
         [] {
             auto px = image(8, 6, {{4, 4, 255}});
             px[0] = px[1] = 200;  // texel (0, 0), alpha still 0
             return px;
         }(),
         {3, 3, 6, 6}},
        {"fewer pixels than the size: all of it", std::vector<uint8_t>(10, 0), {0, 0, 8, 6}},
    };
    for (const BoundsCase& c : cases) EXPECT_EQ(OpaqueBounds::of(8, 6, c.pixels).bounds, c.want) << c.name;
    EXPECT_TRUE(OpaqueBounds::of(0, 6, {}).bounds.empty());
}

struct CellsCase {
    const char* name;
    std::vector<Texel> set;
    std::vector<uint8_t> want;  // 3 x 2 cells, row-major
};

TEST(OpaqueBoundsTest, aCellShowsWhenATexelWithinOneOfItShows) {
    // Coordinates are written in terms of the cell size, so the expected cells hold if the
    // constant changes moderately. Texel (2k - 1, k - 1) touches columns 1 and 2 and rows 0 and 1,
    // hence four cells.
    constexpr int k = VisibleTexels::kCell;
    const std::vector<CellsCase> cases{
        {"nothing", {}, {0, 0, 0, 0, 0, 0}},
        {"inside the middle cell", {{k + 5, 5, 255}}, {0, 1, 0, 0, 0, 0}},
        {"first texel of a cell reaches the one before", {{k, 3, 9}}, {1, 1, 0, 0, 0, 0}},
        {"last texel of a cell reaches the one after", {{2 * k - 1, k - 1, 9}}, {0, 1, 1, 0, 1, 1}},
        {"far corners leave the rest empty", {{0, 0, 255}, {3 * k - 8, 2 * k - 9, 255}}, {1, 0, 0, 0, 0, 1}},
    };
    for (const CellsCase& c : cases) {
        // Four texels short of 3 x 2 whole cells, so the last column and row are partial and must
        // still be counted.
        const VisibleTexels v = OpaqueBounds::of(3 * k - 4, 2 * k - 4, image(3 * k - 4, 2 * k - 4, c.set));
        ASSERT_EQ(v.columns, 3) << c.name;
        ASSERT_EQ(v.rows, 2) << c.name;
        EXPECT_EQ(v.cells, c.want) << c.name;
    }
}

TEST(OpaqueBoundsTest, smallCellsShowTheSameWayAndEachRowCountsItsRuns) {
    static_assert(VisibleTexels::kSmallCell == 4, "the cases below are in texels");
    struct SmallCase {
        const char* name;
        std::vector<Texel> set;
        std::vector<uint8_t> want;  // 3 x 2 small cells, row-major
        // Stretches of adjacent showing cells, one count per row: cells 1, 0, 1 make two runs,
        // while 1, 1, 0 make one.
        std::vector<int> runs;
    };
    const std::vector<SmallCase> cases{
        {"nothing", {}, {0, 0, 0, 0, 0, 0}, {0, 0}},
        {"inside the middle cell", {{5, 1, 255}}, {0, 1, 0, 0, 0, 0}, {1, 0}},
        {"at a corner of four cells", {{3, 3, 9}}, {1, 1, 0, 1, 1, 0}, {1, 1}},
        {"far corners", {{0, 0, 255}, {11, 7, 255}}, {1, 0, 0, 0, 0, 1}, {1, 1}},
        {"two apart in one row", {{0, 5, 255}, {10, 5, 255}}, {0, 0, 0, 1, 0, 1}, {0, 2}},
    };
    for (const SmallCase& c : cases) {
        const VisibleTexels v = OpaqueBounds::of(12, 8, image(12, 8, c.set));
        ASSERT_EQ(v.smallColumns, 3) << c.name;
        ASSERT_EQ(v.smallRows, 2) << c.name;
        EXPECT_EQ(v.smallCells, c.want) << c.name;
        EXPECT_EQ(v.smallRuns, c.runs) << c.name;
    }
}

// Fully opaque but for the listed texels.
std::vector<uint8_t> opaqueImage(int w, int h, const std::vector<Texel>& holes) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    // Only alpha changes; colour stays 255, so a cell can lose its solidity through alpha alone.
    for (const Texel& t : holes) px[(static_cast<size_t>(t.y) * w + t.x) * 4 + 3] = t.alpha;
    return px;
}

TEST(OpaqueBoundsTest, aCellIsSolidWhenItAndATexelAroundItAreOpaque) {
    constexpr int k = VisibleTexels::kSolidCell;
    // Solid needs alpha 255 throughout, so 254 already fails. The clear texel (2k, k + 3) opens
    // column 2 and also borders column 1, so both lower cells fail.
    const std::vector<CellsCase> cases{
        {"all opaque", {}, {1, 1, 1, 1, 1, 1}},
        {"a part-alpha texel inside the middle cell", {{k + 5, 5, 254}}, {1, 0, 1, 1, 1, 1}},
        {"a clear texel just past a cell's edge", {{2 * k, k + 3, 0}}, {1, 1, 1, 1, 0, 0}},
        {"a clear texel just below a cell row", {{3, k, 0}}, {0, 1, 1, 0, 1, 1}},
        {"the image's last texel", {{3 * k - 5, 2 * k - 5, 128}}, {1, 1, 1, 1, 1, 0}},
    };
    for (const CellsCase& c : cases) {
        const VisibleTexels v = OpaqueBounds::of(3 * k - 4, 2 * k - 4, opaqueImage(3 * k - 4, 2 * k - 4, c.set));
        EXPECT_EQ(v.solid, c.want) << c.name;
    }
    // Short data falls the other way from the bounds test: there the whole image counts as
    // showing, here nothing counts as solid.
    EXPECT_EQ(OpaqueBounds::of(8, 6, std::vector<uint8_t>(10, 255)).solid, std::vector<uint8_t>{0})
        << "pixels too few for the size are never solid";
}

TEST(OpaqueBoundsTest, aNewTexturesBoundsHoldUntilItsPixelsChange) {
    const std::vector<uint8_t> px = image(4, 4, {{1, 1, 255}});
    RefPtr<Texture> t = Texture::createFromRgba(4, 4, px.data());
    ASSERT_TRUE(t);
    // Found without a call to record, so creating the texture has already stored its bounds.
    ASSERT_TRUE(OpaqueBounds::lookup(*t));
    EXPECT_EQ(OpaqueBounds::lookup(*t)->bounds, (TexelBounds{0, 0, 3, 3}));

    t->mutablePixels()[(3 * 4 + 3) * 4 + 3] = 255;  // texel (3, 3)
    EXPECT_FALSE(OpaqueBounds::lookup(*t));
    OpaqueBounds::record(*t);
    ASSERT_TRUE(OpaqueBounds::lookup(*t));
    // Texel (3, 3) would push the exclusive edge to 5, which is cut to the image's 4.
    EXPECT_EQ(OpaqueBounds::lookup(*t)->bounds, (TexelBounds{0, 0, 4, 4}));
}

}  // namespace
}  // namespace eng
