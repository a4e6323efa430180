// The area of a triangle or quad inside a clip rectangle: the renderer's pixel count.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/CoveredArea.h"

namespace {

using eng::Rect;
using eng::Vec2;

// The points go around the outline in order, in either direction, and the area is expected to be
// positive both ways.
struct AreaCase {
    const char* name;
    std::vector<Vec2> points;
    Rect clip;
    float area;
};

// The diamond loses only the screen's corners: its edge crosses y = 0 at x = 87.5 and x = 100 at y
// = 8.333, cutting off 12.5 x 8.333 / 2 = 52.08. Four of those from 5,000 leave 4,791.667.
TEST(CoveredArea, countsOnlyWhatLiesInsideTheClipInEitherWinding) {
    const Rect screen(0, 0, 100, 50);
    const std::vector<AreaCase> cases{
        {"triangle inside", {{10, 10}, {30, 10}, {10, 30}}, screen, 200},
        {"same triangle clockwise", {{10, 10}, {10, 30}, {30, 10}}, screen, 200},
        {"quad larger than the clip", {{-10, -10}, {200, -10}, {200, 90}, {-10, 90}}, screen, 5000},
        {"quad half off the left edge", {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, screen, 100},
        {"quad outside", {{200, 0}, {210, 0}, {210, 10}, {200, 10}}, screen, 0},
        {"diamond cut by all four edges", {{50, -25}, {125, 25}, {50, 75}, {-25, 25}}, screen, 4791.667f},
        {"empty clip", {{0, 0}, {10, 0}, {0, 10}}, Rect(5, 5, 0, 10), 0},
    };
    for (const AreaCase& c : cases)
        EXPECT_NEAR(eng::coveredArea(c.points.data(), static_cast<int>(c.points.size()), c.clip), c.area, 1e-2)
            << c.name;
}

}  // namespace
