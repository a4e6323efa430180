// Runs given a row at a time become boxes; a run like one in the row before lengthens its box.
#include "engine/render/RunBoxes.h"

#include <gtest/gtest.h>

#include <utility>

namespace eng {
namespace {

using Row = std::pair<PixelBox, std::vector<std::pair<int, int>>>;  // the row's y0, y1 in the box

std::vector<PixelBox> built(const std::vector<Row>& rows) {
    std::vector<PixelBox> boxes;
    RunBoxes runs(boxes);
    for (const auto& [rowBox, spans] : rows) {
        runs.row(rowBox.y0, rowBox.y1);
        for (const auto& [x0, x1] : spans) runs.run(x0, x1);
    }
    return boxes;
}

TEST(RunBoxesTest, aRunLikeOneInTheRowBeforeLengthensItsBox) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<PixelBox> want;
    };
    const std::vector<Case> cases{
        {"rows going up", {{{0, 0, 0, 4}, {{0, 10}}}, {{0, 4, 0, 9}, {{0, 10}}}}, {{0, 0, 10, 9}}},
        {"rows going down", {{{0, 9, 0, 12}, {{2, 6}}}, {{0, 4, 0, 9}, {{2, 6}}}}, {{2, 4, 6, 12}}},
        {"one run changes, the other goes on",
         {{{0, 0, 0, 4}, {{0, 3}, {8, 12}}}, {{0, 4, 0, 8}, {{0, 5}, {8, 12}}}},
         {{0, 0, 3, 4}, {8, 0, 12, 8}, {0, 4, 5, 8}}},
        {"rows that do not touch", {{{0, 0, 0, 4}, {{0, 10}}}, {{0, 6, 0, 9}, {{0, 10}}}}, {{0, 0, 10, 4}, {0, 6, 10, 9}}},
        {"a row without runs ends the boxes", {{{0, 0, 0, 4}, {{0, 10}}}, {{0, 4, 0, 6}, {}}, {{0, 6, 0, 9}, {{0, 10}}}},
         {{0, 0, 10, 4}, {0, 6, 10, 9}}},
    };
    for (const Case& c : cases) EXPECT_EQ(built(c.rows), c.want) << c.name;
}

}  // namespace
}  // namespace eng
