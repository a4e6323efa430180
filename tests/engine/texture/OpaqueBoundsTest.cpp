// The part of an image that can show: texels with alpha above 0, grown by one texel and kept
// inside the image; and bounds known only for the pixels they were taken from.
#include <gtest/gtest.h>

#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

struct Texel {
    int x, y;
    uint8_t alpha;
};

std::vector<uint8_t> image(int w, int h, std::initializer_list<Texel> set) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (const Texel& t : set) {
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
    for (const BoundsCase& c : cases) EXPECT_EQ(OpaqueBounds::of(8, 6, c.pixels), c.want) << c.name;
    EXPECT_TRUE(OpaqueBounds::of(0, 6, {}).empty());
}

TEST(OpaqueBoundsTest, aNewTexturesBoundsHoldUntilItsPixelsChange) {
    const std::vector<uint8_t> px = image(4, 4, {{1, 1, 255}});
    RefPtr<Texture> t = Texture::createFromRgba(4, 4, px.data());
    ASSERT_TRUE(t);
    ASSERT_TRUE(OpaqueBounds::lookup(*t));
    EXPECT_EQ(*OpaqueBounds::lookup(*t), (TexelBounds{0, 0, 3, 3}));

    t->mutablePixels()[(3 * 4 + 3) * 4 + 3] = 255;  // texel (3, 3)
    EXPECT_FALSE(OpaqueBounds::lookup(*t));
    OpaqueBounds::record(*t);
    EXPECT_EQ(*OpaqueBounds::lookup(*t), (TexelBounds{0, 0, 4, 4}));
}

}  // namespace
}  // namespace eng
