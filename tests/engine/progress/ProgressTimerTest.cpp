/*
 * Checks which part of its sprite's image a progress bar submits at a given percentage. Each case
 * sets the change rate, midpoint and percentage, then draws straight into a RecordingRenderer with
 * an identity transform, so the recorded quad stays in node space. Texture rectangles count from
 * the top-left and drawn ones from the bottom-left, so a bar growing upward has a different
 * vertical origin in each. Separate tests cover zero, a replaced sprite and a sprite showing only
 * part of its texture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/progress/ProgressTimer.h"
#include "tests/engine/progress/RecordingRenderer.h"

namespace eng {
namespace {

// A 40 x 20 image, so the two axes cannot be mixed up.
RefPtr<Sprite> barSprite() {
    std::vector<uint8_t> rgba(40 * 20 * 4, 255);
    return Sprite::createWithTexture(Texture::createFromRgba(40, 20, rgba.data()));
}

// A rate of 1 lets an axis shrink with the percentage and 0 keeps it full. The midpoint places the
// shown part along a shrinking axis and has no effect on a full one.
struct BarCase {
    const char* name;
    Vec2 rate, midpoint;
    float percentage;
    Rect texRect;   // texture pixels, origin top-left
    Rect drawn;     // node space: origin = quad offset, size = quad size
};

// Lets a failure show the case's name; without it GoogleTest would print the bytes of the struct.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class ProgressTimerBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressTimerBar, SubmitsTheShownPartOfItsImage) {
    const BarCase& c = GetParam();
    auto timer = ProgressTimer::create(barSprite());
    ASSERT_TRUE(timer);
    timer->setBarChangeRate(c.rate);
    timer->setMidpoint(c.midpoint);
    timer->setPercentage(c.percentage);

    testing::RecordingRenderer r;
    timer->draw(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    const QuadCommand& q = r.quads[0];
    EXPECT_EQ(q.texRect, c.texRect);
    EXPECT_EQ(q.size, c.drawn.size);
    EXPECT_EQ(q.world.apply({0, 0}), c.drawn.origin);
}

// Worked cases on the 40 x 20 image: BottomQuarter is 25% of 20 = 5 high, so its texture rows
// start at 20 - 5 = 15. RightQuarter is 10 wide and starts at 40 - 10 = 30. CentreHalfBothAxes is
// 20 x 10, with half of the remaining 20 x 10 before it: 10 and 5.
INSTANTIATE_TEST_SUITE_P(
    Directions, ProgressTimerBar,
    ::testing::Values(
        // Vertical bar growing upward (cake layers, frosting, bake bar).
        BarCase{"BottomQuarter", {0, 1}, {1, 0}, 25, {0, 15, 40, 5}, {0, 0, 40, 5}},
        BarCase{"BottomHalf", {0, 1}, {1, 0}, 50, {0, 10, 40, 10}, {0, 0, 40, 10}},
        BarCase{"BottomFull", {0, 1}, {1, 0}, 100, {0, 0, 40, 20}, {0, 0, 40, 20}},
        // Horizontal bar growing rightward (loading bar).
        BarCase{"LeftQuarter", {1, 0}, {0, 1}, 25, {0, 0, 10, 20}, {0, 0, 10, 20}},
        BarCase{"LeftHalf", {1, 0}, {0, 1}, 50, {0, 0, 20, 20}, {0, 0, 20, 20}},
        // Other midpoints: from the right edge, from the top, from the centre.
        BarCase{"RightQuarter", {1, 0}, {1, 0.5f}, 25, {30, 0, 10, 20}, {30, 0, 10, 20}},
        BarCase{"TopQuarter", {0, 1}, {0.5f, 1}, 25, {0, 0, 40, 5}, {0, 15, 40, 5}},
        BarCase{"CentreHalfBothAxes", {1, 1}, {0.5f, 0.5f}, 50, {10, 5, 20, 10}, {10, 5, 20, 10}},
        // Out-of-range percentages are clamped.
        BarCase{"AboveHundred", {0, 1}, {1, 0}, 250, {0, 0, 40, 20}, {0, 0, 40, 20}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ProgressTimer, DrawsNothingAtZeroAndTakesItsSpritesSize) {
    auto timer = ProgressTimer::create(barSprite());
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->getContentSize(), Size(40, 20));
    timer->setBarChangeRate({0, 1});
    timer->setMidpoint({1, 0});
    // A negative percentage is stored as 0, and an empty bar submits no quad at all, not one of
    // zero size.
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    testing::RecordingRenderer r;
    timer->draw(r, AffineTransform::identity());
    EXPECT_TRUE(r.quads.empty());

    // A new sprite replaces the image and the size.
    std::vector<uint8_t> rgba(16 * 64 * 4, 255);
    timer->setSprite(Sprite::createWithTexture(Texture::createFromRgba(16, 64, rgba.data())));
    EXPECT_EQ(timer->getContentSize(), Size(16, 64));
    EXPECT_FALSE(ProgressTimer::create(nullptr));
}

TEST(ProgressTimer, CropsWithinASpriteTextureRectangle) {
    auto sprite = barSprite();
    // The crop is taken inside this rectangle, not the whole texture: 30% of its height of 10 is
    // 3, and the bottom rows start at 4 + 10 - 3 = 11.
    sprite->setTextureRect(Rect(8, 4, 20, 10));
    auto timer = ProgressTimer::create(sprite);
    timer->setBarChangeRate({0, 1});
    timer->setMidpoint({1, 0});
    timer->setPercentage(30);
    testing::RecordingRenderer r;
    timer->draw(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].texRect, Rect(8, 11, 20, 3));
    EXPECT_EQ(r.quads[0].size, Size(20, 3));
}

}  // namespace
}  // namespace eng
