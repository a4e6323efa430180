// Overlapping boxes become disjoint boxes over exactly the same pixels.
#include "engine/render/BoxUnion.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace eng {
namespace {

// Lists the pixels of the boxes, with x1 and y1 exclusive. A pixel that is already in the set
// makes insert fail, which marks an overlap. The insert stands first in the condition so that it
// still runs once an overlap is known.
std::set<std::pair<int, int>> pixels(const std::vector<PixelBox>& boxes, bool& overlap) {
    std::set<std::pair<int, int>> out;
    overlap = false;
    for (const PixelBox& b : boxes)
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) overlap = !out.insert({x, y}).second || overlap;
    return out;
}

TEST(BoxUnionTest, holdsTheSamePixelsInBoxesThatDoNotOverlap) {
    const std::vector<std::pair<const char*, std::vector<PixelBox>>> cases{
        {"none", {}},
        {"one", {{2, 3, 9, 7}}},
        {"one inside another", {{0, 0, 10, 10}, {2, 2, 5, 5}}},
        {"crossing", {{0, 4, 20, 8}, {8, 0, 12, 20}}},
        {"a row of overlapping runs", {{0, 0, 5, 4}, {4, 0, 9, 4}, {12, 0, 15, 4}}},
        {"stacked bands grown into each other", {{0, 0, 10, 6}, {-2, 4, 8, 12}, {1, 10, 11, 16}}},
        {"touching without overlap", {{0, 0, 4, 4}, {4, 0, 8, 4}, {0, 4, 8, 6}}},
        {"an empty box among them", {{3, 3, 3, 9}, {0, 0, 2, 2}}},
    };
    for (const auto& [name, boxes] : cases) {
        bool overlapBefore = false, overlapAfter = false;
        const auto before = pixels(boxes, overlapBefore);
        // disjointUnion rewrites its argument, so it works on a copy and the case stays as it was.
        std::vector<PixelBox> joined = boxes;
        disjointUnion(joined);
        EXPECT_EQ(pixels(joined, overlapAfter), before) << name;
        EXPECT_FALSE(overlapAfter) << name;
        // Empty boxes have to be dropped, not passed through.
        for (const PixelBox& b : joined) EXPECT_FALSE(b.empty()) << name;
    }
}

// The first two boxes span the same columns and meet at y = 5, and the third lies within them, so
// a single box from 0 to 9 remains.
TEST(BoxUnionTest, bandsWithTheSameRunsMakeOneBox) {
    std::vector<PixelBox> boxes{{0, 0, 10, 5}, {0, 5, 10, 9}, {2, 1, 6, 7}};
    disjointUnion(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (PixelBox{0, 0, 10, 9}));
}

}  // namespace
}  // namespace eng
