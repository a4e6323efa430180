// What opaque pixels drawn later hide is left out: every frame is compared byte for byte with
// the same frame drawn without leaving anything out, and the pixel count says whether the draws
// under the cover were cut.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/texture/OpaqueBounds.h"
#include "tests/engine/render/FrameCompare.h"
#include "tests/engine/render/GLFixture.h"
#include "tests/engine/render/Ripple.h"

namespace eng::test {
namespace {

constexpr int kScreen = 128;

Drawn drawn(bool occlude) { return drawnWith(&GLRenderer::setOccludeCovered, occlude); }

// Colours that change every texel, so that a pixel drawn from the wrong draw shows.
RefPtr<Texture> patterned(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const uint8_t a = alpha(x, y);
            p[0] = static_cast<uint8_t>((x * 7 + y * 3) % 256 * a / 255);
            p[1] = static_cast<uint8_t>((x * 2 + y * 11) % 256 * a / 255);
            p[2] = static_cast<uint8_t>((x * y) % 256 * a / 255);
            p[3] = a;
        }
    return Texture::createFromRgba(w, h, px.data());
}

RefPtr<Texture> opaqueTexture(int w, int h) {
    return patterned(w, h, [](int, int) { return uint8_t{255}; });
}

// 96 x 96: a disc of radius 40 at `alpha` with a soft rim 4 texels wide, clear beyond.
RefPtr<Texture> discTexture(uint8_t alpha = 255) {
    return patterned(96, 96, [alpha](int x, int y) {
        const float d = std::hypot(x - 47.5f, y - 47.5f);
        return static_cast<uint8_t>(d <= 40 ? alpha : d >= 44 ? 0 : alpha * (44 - d) / 4);
    });
}

RefPtr<Sprite> sprite(RefPtr<Texture> t, Vec2 at, float scale = 1) {
    auto s = Sprite::createWithTexture(t);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// A quad drawn under a clip of the screen's left half.
class ClippedQuad : public Node {
public:
    RefPtr<Texture> texture;
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.pushClip(Rect(0, 0, kScreen / 2.0f, kScreen));
        QuadCommand q;
        q.texture = texture.get();
        q.texRect = Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
        q.size = Size(q.texRect.size.width, q.texRect.size.height);
        q.world = world;
        renderer.drawQuad(q);
        renderer.popClip();
    }
};

// How much of what is under the cover is left out: a tenth of the screen or more, perhaps a
// little (a rotated cover leaves out the boxes that fit inside its solid parts), or nothing.
enum class Hides { Much, Some, Nothing };

struct CoverCase {
    const char* name;
    std::function<RefPtr<Node>()> cover;
    Hides hides;
};

using OccludedDrawTest = GLFixture;

TEST_F(OccludedDrawTest, whatACoverHidesIsLeftOutAndTheFrameStaysTheSame) {
    const Vec2 middle{kScreen / 2.0f, kScreen / 2.0f};
    const std::vector<CoverCase> cases{
        {"opaque at whole pixels", [&] { return RefPtr<Node>(sprite(opaqueTexture(64, 64), middle)); }, Hides::Much},
        {"scaled between pixels", [&] { return RefPtr<Node>(sprite(opaqueTexture(64, 64), {61.3f, 66.7f}, 1.37f)); },
         Hides::Much},
        {"mirrored",
         [&] {
             auto s = sprite(opaqueTexture(64, 64), {60.5f, 63});
             s->setScale(-1.2f, -0.9f);
             return RefPtr<Node>(s);
         },
         Hides::Much},
        {"rotated",
         [&] {
             auto s = sprite(opaqueTexture(96, 96), {63.4f, 64.2f});
             s->setRotation(17);
             return RefPtr<Node>(s);
         },
         Hides::Much},
        {"turned, far larger than the screen",
         [&] {
             auto s = sprite(opaqueTexture(64, 64), {70.2f, 52.7f}, 40);
             s->setRotation(11);
             return RefPtr<Node>(s);
         },
         Hides::Much},
        {"turned all the way round", [&] {
             auto s = sprite(opaqueTexture(64, 64), middle);
             s->setRotation(360);
             return RefPtr<Node>(s);
         },
         Hides::Much},
        {"a disc with a soft rim, scaled", [&] { return RefPtr<Node>(sprite(discTexture(), {62.6f, 65.1f}, 1.21f)); },
         Hides::Much},
        {"a disc rotated", [&] {
             auto s = sprite(discTexture(), middle, 1.1f);
             s->setRotation(-33);
             return RefPtr<Node>(s);
         },
         Hides::Some},
        {"part of an atlas whose neighbours are clear",
         [&] {
             auto s = sprite(patterned(128, 96, [](int x, int) { return static_cast<uint8_t>(x < 64 ? 255 : 0); }), middle, 1.3f);
             s->setTextureRect(Rect(0, 0, 70, 96));  // reaches 6 texels into the clear half
             return RefPtr<Node>(s);
         },
         Hides::Much},
        {"under a clip",
         [&] {
             auto n = make<ClippedQuad>();
             n->texture = opaqueTexture(kScreen, kScreen);
             return RefPtr<Node>(n);
         },
         Hides::Much},
        // The rounding at a cover's edges: each edge here lies just short of where one more
        // pixel would make a whole tile, and the atlas's last opaque texel column is sampled
        // half from the clear one beyond it.
        {"edges between pixels near the tiles' edges",
         [&] {
             auto s = sprite(opaqueTexture(64, 64), {8.7f, 8.7f});
             s->setAnchorPoint({0, 0});
             s->setScale(38.6f / 64, 46.6f / 64);
             return RefPtr<Node>(s);
         },
         Hides::Some},
        {"an opaque half ending between texels",
         [&] {
             auto s = sprite(patterned(128, 96, [](int x, int) { return static_cast<uint8_t>(x < 64 ? 255 : 0); }), {20.56f, 1.6f}, 1.3f);
             s->setAnchorPoint({0, 0});
             s->setTextureRect(Rect(0, 0, 70, 96));
             return RefPtr<Node>(s);
         },
         Hides::Some},
        {"a cover in more pieces than are taken",
         [&] {
             // A clear texel in the middle of every other solid cell: a chequer of runs.
             constexpr int k = VisibleTexels::kSolidCell;
             auto s = sprite(patterned(512, 256, [](int x, int y) {
                                 const bool holed = (x / k + y / k) % 2 == 0 && x % k == k / 2 && y % k == k / 2;
                                 return static_cast<uint8_t>(holed ? 0 : 255);
                             }),
                             middle, 0.25f);
             return RefPtr<Node>(s);
         },
         Hides::Some},
        {"nearly opaque", [&] {
             auto s = sprite(opaqueTexture(64, 64), middle);
             s->setOpacity(254);
             return RefPtr<Node>(s);
         },
         Hides::Nothing},
        {"additive", [&] {
             auto s = sprite(opaqueTexture(64, 64), middle);
             s->setBlendFunc(BlendFunc::kAdditive);
             return RefPtr<Node>(s);
         },
         Hides::Nothing},
        {"a texture with no opaque texel",
         [&] { return RefPtr<Node>(sprite(patterned(64, 64, [](int, int) { return uint8_t{250}; }), middle)); }, Hides::Nothing},
    };
    for (const CoverCase& c : cases) {
        start({kScreen, kScreen});
        if (IsSkipped()) return;
        renderer().setDrawCallPixels(0);
        Scene* scene = runScene();
        auto back = sprite(opaqueTexture(kScreen, kScreen), middle);
        scene->addChild(back);
        // Part alpha under and over the cover, so that they hide nothing themselves.
        scene->addChild(sprite(discTexture(200), {58.5f, 70.2f}, 0.9f));
        scene->addChild(c.cover());
        scene->addChild(sprite(discTexture(200), {40, 40}, 0.5f));
        const Drawn all = drawn(false);
        const Drawn left = drawn(true);
        EXPECT_EQ(left.frame, all.frame) << c.name;
        if (c.hides == Hides::Much) {
            EXPECT_LT(left.screens, all.screens - 0.1) << c.name;
        } else if (c.hides == Hides::Some) {
            EXPECT_LE(left.screens, all.screens) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(left.screens, all.screens) << c.name;
        }
    }
}

TEST_F(OccludedDrawTest, aCoverHidesOnlyWhatWasDrawnBeforeIt) {
    // A clear middle in the frame-shaped cover: what is under the middle is drawn.
    start({kScreen, kScreen});
    if (IsSkipped()) return;
    renderer().setDrawCallPixels(0);
    Scene* scene = runScene();
    scene->addChild(sprite(opaqueTexture(kScreen, kScreen), {kScreen / 2.0f, kScreen / 2.0f}));
    auto ring = patterned(kScreen, kScreen, [](int x, int y) {
        const int edge = std::min(std::min(x, kScreen - 1 - x), std::min(y, kScreen - 1 - y));
        return uint8_t{edge < 40 ? uint8_t{255} : uint8_t{0}};
    });
    scene->addChild(sprite(ring, {kScreen / 2.0f, kScreen / 2.0f}));
    const Drawn all = drawn(false);
    const Drawn left = drawn(true);
    EXPECT_EQ(left.frame, all.frame);
    // The back shows only through the 48 x 48 middle (give or take the tiles at its edge); the
    // ring draws its own cells.
    EXPECT_LT(left.screens, all.screens - 0.5);
    EXPECT_GT(left.screens, all.screens - 1);
}

TEST_F(OccludedDrawTest, aTurnedCoverOfPartsOfTwoWidthsHidesWhatIsUnderItWhereThePartsMeet) {
    // A cover in two tiers, a narrow one on a wide one (each a texel wider than its solid
    // cells), scaled and turned 4 degrees; under it, astride where the tiers meet on the slant
    // and well inside the cover, a long opaque quad: hidden whole, with no seam left open.
    constexpr int kSize = 400;
    start({kSize, kSize});
    if (IsSkipped()) return;
    renderer().setDrawCallPixels(0);
    Scene* scene = runScene();
    scene->addChild(sprite(opaqueTexture(120, 8), {195.9f, 217.9f}));
    const auto tiers = [](int x, int y) {
        const bool top = y >= 4 && y < 106 && x >= 63 && x <= 224;
        const bool bottom = y >= 104 && y < 256 && x >= 7 && x <= 288;
        return static_cast<uint8_t>(top || bottom ? 255 : 0);
    };
    auto cover = sprite(patterned(300, 260, tiers), {200.3f, 200.6f}, 0.94f);
    cover->setRotation(4);
    scene->addChild(cover);
    const Drawn all = drawn(false);
    const Drawn left = drawn(true);
    EXPECT_EQ(left.frame, all.frame);
    EXPECT_NEAR((all.screens - left.screens) * kSize * kSize, 120 * 8, 0.5);
}

TEST_F(OccludedDrawTest, aLongCoverTurnedALittleHidesWhatIsUnderItAllAlongItsLength) {
    // A bar 112 x 40 turned 5 degrees over an opaque back: what the back leaves undrawn is all of
    // the bar but a band of about two pixels along its edges, not squares of it with strips
    // between them.
    start({kScreen, kScreen});
    if (IsSkipped()) return;
    renderer().setDrawCallPixels(0);
    Scene* scene = runScene();
    scene->addChild(sprite(opaqueTexture(kScreen, kScreen), {kScreen / 2.0f, kScreen / 2.0f}));
    auto bar = sprite(opaqueTexture(112, 40), {64.3f, 63.6f});
    bar->setRotation(5);
    scene->addChild(bar);
    const Drawn all = drawn(false);
    const Drawn left = drawn(true);
    EXPECT_EQ(left.frame, all.frame);
    const double saved = (all.screens - left.screens) * kScreen * kScreen;
    EXPECT_GT(saved, 112 * 40 - 2 * (112 + 40) * 2) << saved;  // squares of it left out 3008
    EXPECT_LT(saved, 112 * 40);
}

TEST_F(OccludedDrawTest, aCoverInsideAGridsTargetHidesWhatIsUnderItThere) {
    start({kScreen, kScreen});
    if (IsSkipped()) return;
    renderer().setDrawCallPixels(0);
    Scene* scene = runScene();
    scene->addChild(sprite(opaqueTexture(kScreen, kScreen), {kScreen / 2.0f, kScreen / 2.0f}));
    addRipple(scene, {sprite(discTexture(), {60, 66}, 0.8f), sprite(opaqueTexture(48, 40), {57.3f, 64.6f})}, Size(20, 10),
              10, 6);
    driver().step(10);
    const Drawn all = drawn(false);
    const Drawn left = drawn(true);
    EXPECT_EQ(left.frame, all.frame);
    EXPECT_LT(left.screens, all.screens - 0.05);
}

TEST_F(OccludedDrawTest, aRippledOpaqueShapeHidesWhatIsUnderItOnTheScreen) {
    // A picture under a rippling opaque disc (a grid's picture drawn as a mesh): left out
    // whole at the draw call weight real scenes use, which a cover with seams along the mesh's
    // edges would not pay for.
    constexpr int side = 256;
    start({side, side});
    if (IsSkipped()) return;
    Scene* scene = runScene();
    scene->addChild(sprite(opaqueTexture(side, side), {side / 2.0f, side / 2.0f}));
    scene->addChild(sprite(opaqueTexture(80, 60), {128.4f, 121.7f}));
    GridNode* grid = addRipple(scene, {sprite(discTexture(), {128, 124}, 2)}, Size(20, 10), 10, 6);
    driver().step(10);
    ASSERT_TRUE(grid->isGridActive());
    const Drawn all = drawn(false);
    const Drawn left = drawn(true);
    EXPECT_EQ(left.frame, all.frame);
    const double saved = (all.screens - left.screens) * side * side;
    EXPECT_GT(saved, 80 * 60 + 5000) << saved;  // the picture, and much of the back
}

}  // namespace
}  // namespace eng::test
