// Quads drawn over only the part of their texture that can show: every frame is compared byte
// for byte with the same frame drawn whole, and the pixel count says whether a quad was trimmed.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/progress/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/texture/OpaqueBounds.h"
#include "tests/engine/render/FrameCompare.h"
#include "tests/engine/render/GLFixture.h"
#include "tests/engine/render/Ripple.h"

namespace eng::test {
namespace {

Drawn drawn(bool trim) { return drawnWith(&GLRenderer::setTrimTransparent, trim); }

constexpr int kTex = 32;

// A 32 x 32 image that is transparent but for a shaded blob with soft (part-alpha) edges around
// texel (15, 12); `edge` also fills the image's first column (clamping repeats it outwards).
RefPtr<Texture> blobTexture(bool edge = false) {
    std::vector<uint8_t> px(kTex * kTex * 4, 0);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            const float d = std::hypot(x - 15.0f, (y - 12.0f) * 1.3f);
            uint8_t* p = &px[(y * kTex + x) * 4];
            if (d < 7 || (edge && x == 0)) {
                p[0] = static_cast<uint8_t>(40 + x * 6);
                p[1] = static_cast<uint8_t>(250 - y * 7);
                p[2] = static_cast<uint8_t>(x * y % 256);
                p[3] = d < 5 || edge ? 255 : static_cast<uint8_t>(255 * (7 - d) / 2);
            }
        }
    return Texture::createFromRgba(kTex, kTex, px.data());
}

// 128 x 128, a soft-edged ring 12 texels wide around a clear middle (a picture frame).
RefPtr<Texture> frameTexture() {
    constexpr int n = 128;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int edge = std::min(std::min(x, n - 1 - x), std::min(y, n - 1 - y));
            if (edge >= 12) continue;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = static_cast<uint8_t>(x * 2);
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = 200;
            p[3] = edge == 11 ? 90 : 255;
        }
    return Texture::createFromRgba(n, n, px.data());
}

RefPtr<Sprite> blob(Vec2 at) {
    auto s = Sprite::createWithTexture(blobTexture());
    s->setPosition(at);
    return s;
}

struct TrimCase {
    const char* name;
    std::function<RefPtr<Node>()> make;
    bool trimmed;
};

class TrimmedDrawTest : public GLFixture {
protected:
    // `node` over an opaque back on a fresh size x size screen, drawn whole with every saving
    // counted, and trimmed with a draw call weighing `trimmedWeight` pixels (0: every saving
    // counted); false where no GL context can be had.
    bool drawnOverBack(int size, RefPtr<Node> node, Drawn& whole, Drawn& trimmed, double trimmedWeight = 0) {
        start({static_cast<float>(size), static_cast<float>(size)});
        if (IsSkipped()) return false;
        renderer().setDrawCallPixels(0);
        Scene* scene = runScene();
        auto back = solidSprite(size, size, {90, 140, 200, 255});
        back->setAnchorPoint({0, 0});
        scene->addChild(back);
        scene->addChild(node);
        whole = drawn(false);
        renderer().setDrawCallPixels(trimmedWeight);
        trimmed = drawn(true);
        return true;
    }
};

TEST_F(TrimmedDrawTest, aTrimmedQuadDrawsTheSamePixelsAsTheWholeOne) {
    const std::vector<TrimCase> cases{
        {"at whole pixels", [] { return RefPtr<Node>(blob({20, 30})); }, true},
        {"between pixels, scaled up",
         [] {
             auto s = blob({31.3f, 29.6f});
             s->setScale(1.7f);
             return RefPtr<Node>(s);
         },
         true},
        {"mirrored in x", [] { auto s = blob({30, 30}); s->setScaleX(-1.3f); return RefPtr<Node>(s); }, true},
        {"mirrored in y", [] { auto s = blob({30, 30}); s->setScaleY(-1); return RefPtr<Node>(s); }, true},
        {"mirrored both ways and rotated",
         [] {
             auto s = blob({32.5f, 31});
             s->setScale(-1.6f, -1.2f);
             s->setRotation(33);
             return RefPtr<Node>(s);
         },
         true},
        {"stretched into another size",
         [] {
             auto s = Sprite::createWithTexture(GLFixture::solidTexture(50, 20, {0, 0, 0, 0}));
             s->setTexture(blobTexture().get());
             s->setPosition(32, 32);
             return RefPtr<Node>(s);
         },
         true},
        {"a texture rectangle cutting the blob",
         [] {
             auto s = blob({28, 28});
             s->setTextureRect(Rect(13, 3, 16, 20));
             s->setScale(2);
             return RefPtr<Node>(s);
         },
         true},
        {"a rectangle reaching past the edge clamping repeats",
         [] {
             auto s = Sprite::createWithTexture(blobTexture(true));
             s->setTextureRect(Rect(-12, 0, 40, 32));
             s->setPosition(30, 30);
             return RefPtr<Node>(s);
         },
         true},
        {"a bar showing its left 60 %",
         [] {
             auto bar = ProgressTimer::create(blob({0, 0}));
             bar->setMidpoint({0, 0});
             bar->setBarChangeRate({1, 0});
             bar->setPercentage(60);
             bar->setPosition(30.5f, 33);
             bar->setScale(1.5f);
             return RefPtr<Node>(bar);
         },
         true},
        {"a bar growing from the middle, mirrored",
         [] {
             auto bar = ProgressTimer::create(blob({0, 0}));
             bar->setMidpoint({0.5f, 0.5f});
             bar->setBarChangeRate({0, 1});
             bar->setPercentage(45);
             bar->setPosition(30, 30);
             bar->setScale(-1.8f, 1.4f);
             return RefPtr<Node>(bar);
         },
         true},
        {"a frame with a clear middle, scaled down",
         [] {
             auto s = Sprite::createWithTexture(frameTexture());
             s->setPosition(32, 32);
             s->setScale(0.5f);
             return RefPtr<Node>(s);
         },
         true},
        {"a frame mirrored and scaled between pixels",
         [] {
             auto s = Sprite::createWithTexture(frameTexture());
             s->setPosition(31.7f, 32.4f);
             s->setScale(-0.43f, -0.47f);
             return RefPtr<Node>(s);
         },
         true},
        {"a frame rotated",
         [] {
             auto s = Sprite::createWithTexture(frameTexture());
             s->setPosition(32, 32);
             s->setScale(0.4f);
             s->setRotation(20);
             return RefPtr<Node>(s);
         },
         true},
        {"additive", [] { auto s = blob({30, 30}); s->setBlendFunc(BlendFunc::kAdditive); return RefPtr<Node>(s); },
         true},
        {"multiplying, where transparent texels darken",
         [] {
             auto s = blob({30, 30});
             s->setBlendFunc({GL_DST_COLOR, GL_ZERO});
             return RefPtr<Node>(s);
         },
         false},
        {"copying, where transparent texels erase",
         [] {
             auto s = blob({30, 30});
             s->setBlendFunc({GL_ONE, GL_ZERO});
             return RefPtr<Node>(s);
         },
         false},
    };
    for (const TrimCase& c : cases) {
        Drawn whole, trimmed;
        if (!drawnOverBack(kSize, c.make(), whole, trimmed)) return;
        EXPECT_EQ(trimmed.frame, whole.frame) << c.name;
        if (c.trimmed)
            EXPECT_LT(trimmed.screens, whole.screens - 0.01) << c.name;
        else
            EXPECT_DOUBLE_EQ(trimmed.screens, whole.screens) << c.name;
    }
}

// 128 x 128, clear but for an L of lines one texel wide two texels short of the first 2 x 2
// cells' far edges: tiles reaching just past those edges still read them.
RefPtr<Texture> linesNearCellEdges() {
    constexpr int n = 128, edge = 2 * VisibleTexels::kCell - 2;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((x == edge && y <= edge) || (y == edge && x <= edge)) {
                uint8_t* p = &px[(y * n + x) * 4];
                p[0] = 250; p[1] = static_cast<uint8_t>(x * 2); p[2] = static_cast<uint8_t>(y * 2); p[3] = 255;
            }
    return Texture::createFromRgba(n, n, px.data());
}

// 128 x 128, two bars (texels 0 .. 30 and 97 .. 127 across) that reach a texel short of the
// clear cells between them.
RefPtr<Texture> barsBesideClearCells() {
    constexpr int n = 128;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x < VisibleTexels::kCell - 1 || x > n - VisibleTexels::kCell) {
                uint8_t* p = &px[(y * n + x) * 4];
                p[0] = static_cast<uint8_t>(x * 2); p[1] = static_cast<uint8_t>(y * 2); p[2] = 120; p[3] = 255;
            }
    return Texture::createFromRgba(n, n, px.data());
}

TEST_F(TrimmedDrawTest, aTurnedQuadIsDrawnOnlyWhereItsTextureShows) {
    // A large frame turned on a larger screen: its clear middle holds whole tiles. Turned by a
    // few pixels over the quad, it is drawn over its cells' boxes grown by that much.
    const std::vector<TrimCase> cases{
        {"slightly turned", [] { auto s = Sprite::createWithTexture(frameTexture()); s->setPosition(128.4f, 127.3f); s->setScale(1.7f); s->setRotation(0.4f); return RefPtr<Node>(s); }, true},
        {"turned as far as its boxes grow", [] { auto s = Sprite::createWithTexture(frameTexture()); s->setPosition(127.5f, 128.5f); s->setScale(1.7f, 1.5f); s->setRotation(-2.1f); return RefPtr<Node>(s); }, true},
        {"bars beside clear cells, slightly turned", [] { auto s = Sprite::createWithTexture(barsBesideClearCells()); s->setPosition(127.6f, 129.2f); s->setScale(1.9f); s->setRotation(1.6f); return RefPtr<Node>(s); }, true},
        {"bars beside clear cells, slightly turned the other way", [] { auto s = Sprite::createWithTexture(barsBesideClearCells()); s->setPosition(127.6f, 129.2f); s->setScale(1.9f); s->setRotation(-1.6f); return RefPtr<Node>(s); }, true},
        {"lines near the cells' edges, slightly turned and mirrored", [] { auto s = Sprite::createWithTexture(linesNearCellEdges()); s->setPosition(127.6f, 129.2f); s->setScale(-1.9f, 1.7f); s->setRotation(1.3f); return RefPtr<Node>(s); }, true},
        {"turned", [] { auto s = Sprite::createWithTexture(frameTexture()); s->setPosition(128.4f, 127.3f); s->setScale(1.7f); s->setRotation(25); return RefPtr<Node>(s); }, true},
        {"turned and mirrored", [] { auto s = Sprite::createWithTexture(frameTexture()); s->setPosition(120, 131); s->setScale(-1.5f, 1.9f); s->setRotation(-61); return RefPtr<Node>(s); }, true},
        {"lines near the cells' edges, turned", [] { auto s = Sprite::createWithTexture(linesNearCellEdges()); s->setPosition(127.6f, 129.2f); s->setScale(1.9f); s->setRotation(33); return RefPtr<Node>(s); }, true},
        {"turned, reaching past the screen", [] { auto s = Sprite::createWithTexture(frameTexture()); s->setPosition(60, 200); s->setScale(2.4f); s->setRotation(140); return RefPtr<Node>(s); }, true},
    };
    for (const TrimCase& c : cases) {
        Drawn whole, trimmed;
        if (!drawnOverBack(256, c.make(), whole, trimmed)) return;
        EXPECT_EQ(trimmed.frame, whole.frame) << c.name;
        EXPECT_LT(trimmed.screens, whole.screens - 0.05) << c.name;
    }
}

TEST_F(TrimmedDrawTest, theDrawnPartIsTheBlobGrownByOneTexel) {
    // The blob's texels with alpha span x 9..21 and y 7..17 (13 x 11); one more on each side.
    Scene* scene = runScene();
    auto s = Sprite::createWithTexture(blobTexture());
    s->setAnchorPoint({0, 0});
    scene->addChild(s);
    EXPECT_NEAR(drawn(true).screens, 15.0 * 13 / (kSize * kSize), 1e-6);
    EXPECT_NEAR(drawn(false).screens, 1.0 * kTex * kTex / (kSize * kSize), 1e-6);
}

TEST_F(TrimmedDrawTest, aFullyTransparentTextureDrawsNothing) {
    Scene* scene = runScene();
    auto empty = solidSprite(kSize, kSize, {255, 255, 255, 0});
    empty->setAnchorPoint({0, 0});
    scene->addChild(empty);
    const Drawn whole = drawn(false);
    const Drawn trimmed = drawn(true);
    EXPECT_EQ(trimmed.frame, whole.frame);
    EXPECT_DOUBLE_EQ(whole.screens, 1);
    EXPECT_DOUBLE_EQ(trimmed.screens, 0);
}

TEST_F(TrimmedDrawTest, pixelsThatChangeAfterADrawAreTrimmedAfresh) {
    Scene* scene = runScene();
    auto s = blob({kSize / 2.0f, kSize / 2.0f});
    scene->addChild(s);
    drawn(true);
    // A red texel in what was margin: texel (2, 28), drawn at screen pixel (18, 19) from the
    // bottom left.
    uint8_t* p = &s->getTexture()->mutablePixels()[(28 * kTex + 2) * 4];
    p[0] = 255; p[1] = 0; p[2] = 0; p[3] = 255;
    const Drawn trimmed = drawn(true);
    EXPECT_TRUE(near(at(trimmed.frame, kSize, 18, kSize - 1 - 19), {255, 0, 0, 255}));
    EXPECT_EQ(trimmed.frame, drawn(false).frame);
}

TEST_F(TrimmedDrawTest, aRenderTexturesPictureIsDrawnWhole) {
    // Drawn into after it was made transparent: what it holds is only on the GPU.
    Scene* scene = runScene();
    auto rt = RenderTexture::create(32, 32);
    rt->setPosition(kSize / 2.0f, kSize / 2.0f);
    scene->addChild(rt);
    auto corner = solidSprite(6, 6, {250, 200, 0, 255});
    corner->setPosition(28, 28);
    rt->clear(0, 0, 0, 0);
    rt->begin();
    rt->visit(corner);
    rt->end();
    driver().step();  // the drawing into it is done
    const Drawn trimmed = drawn(true);
    EXPECT_TRUE(near(at(trimmed.frame, kSize, 44, kSize - 1 - 44), {250, 200, 0, 255}));
    const Drawn whole = drawn(false);
    EXPECT_EQ(trimmed.frame, whole.frame);
    EXPECT_DOUBLE_EQ(trimmed.screens, whole.screens);
}

TEST_F(TrimmedDrawTest, manyFramesAtOddScalesAndPlacesDrawTheSamePixelsTrimmed) {
    // Picture frames cut into many boxes each, at scales and places between pixels, some
    // mirrored, over one another: every pixel the same as drawn whole.
    auto group = Node::create();
    uint32_t seed = 7;
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const RefPtr<Texture> texture = frameTexture();
    for (int i = 0; i < 40; ++i) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(next(0, 256), next(0, 256));
        s->setScale(next(0.3f, 3.1f) * (i % 5 == 1 ? -1.0f : 1.0f), next(0.3f, 3.1f) * (i % 7 == 3 ? -1.0f : 1.0f));
        group->addChild(s);
    }
    Drawn whole, trimmed;
    if (!drawnOverBack(256, group, whole, trimmed)) return;
    EXPECT_EQ(trimmed.frame, whole.frame);
    EXPECT_LT(trimmed.screens, whole.screens);
}

TEST_F(TrimmedDrawTest, aRippledPictureIsDrawnOnlyWhereSomethingWasDrawnIntoIt) {
    // Two blobs in far corners: the grid's picture spans the screen between them, clear but for
    // them, and its mesh is drawn only over the tiles that read them (and the same pixels).
    start({256, 256});
    if (IsSkipped()) return;
    renderer().setDrawCallPixels(0);
    Scene* scene = runScene();
    auto far = blob({230, 233.4f});
    far->setScale(1.3f);
    GridNode* grid = addRipple(scene, {blob({22.5f, 20}), far}, Size(16, 16), 4, 5);
    driver().step(7);  // mid-ripple
    ASSERT_TRUE(grid->isGridActive());
    const Drawn whole = drawn(false);
    const Drawn trimmed = drawn(true);
    EXPECT_EQ(trimmed.frame, whole.frame);
    EXPECT_LT(trimmed.screens, whole.screens - 0.5) << whole.screens;
}

TEST_F(TrimmedDrawTest, aRippledPictureIsDrawnOnlyAroundWhatItsTilesRead) {
    // One blob under a grid of four by four tiles, each 64 pixels across: the mesh is drawn
    // within the box around where its tiles read the blob, not over the tiles whole.
    start({256, 256});
    if (IsSkipped()) return;
    Scene* scene = runScene();
    GridNode* grid = addRipple(scene, {blob({100.5f, 90})}, Size(4, 4), 4, 5);
    driver().step(7);
    ASSERT_TRUE(grid->isGridActive());
    const Drawn whole = drawn(false);
    const Drawn trimmed = drawn(true);
    EXPECT_EQ(trimmed.frame, whole.frame);
    EXPECT_LT(trimmed.screens * 256 * 256, 2500);  // a tile alone is 4096
}

TEST_F(TrimmedDrawTest, aRippledPictureAtTheEdgeOfItsTargetIsDrawnThereAsWhole) {
    // A picture hanging off the screen's left edge fills its grid's target up to that edge,
    // where the mesh reads the target's edge texels: drawn there as without trimming, frame
    // after frame of the ripple.
    start({128, 128});
    if (IsSkipped()) return;
    Scene* scene = runScene();
    auto picture = Sprite::createWithTexture(blobTexture(true));
    picture->setScale(3);
    picture->setPosition(30, 64);
    addRipple(scene, {picture}, Size(8, 8), 4, 12);
    for (int frame = 0; frame < 6; ++frame) {
        driver().step(3);
        const Drawn whole = drawn(false);
        const Drawn trimmed = drawn(true);
        EXPECT_EQ(trimmed.frame, whole.frame) << frame;
    }
}

TEST_F(TrimmedDrawTest, smallSpotsAreDrawnOverTheFineCellsThatHoldThem) {
    // Four spots of 3 x 3 texels far apart, each (grown by a texel) within one fine cell: drawn
    // over those four fine cells at most, not over the cells around them.
    constexpr int n = 128;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (const auto& [cx, cy] : {std::pair{7, 7}, {40, 72}, {100, 24}, {72, 110}})
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = static_cast<uint8_t>(x * 2); p[1] = static_cast<uint8_t>(y * 2); p[2] = 90; p[3] = 255;
            }
    auto spots = Sprite::createWithTexture(Texture::createFromRgba(n, n, px.data()));
    spots->setPosition(100, 90);
    Drawn whole, trimmed;
    if (!drawnOverBack(256, spots, whole, trimmed)) return;
    EXPECT_EQ(trimmed.frame, whole.frame);
    const double spotPixels = (trimmed.screens - 1) * 256 * 256;  // the back is one screen
    constexpr int fine = VisibleTexels::kFineCell;
    EXPECT_LE(spotPixels, 4.0 * fine * fine);
    EXPECT_GE(spotPixels, 4.0 * 5 * 5);
}

TEST_F(TrimmedDrawTest, turnedSmallSpotsAreDrawnOverLittleMoreThanTheSpots) {
    // Five spots of 3 x 3 texels on a diagonal of a clear picture, turned, at the draw call
    // weight real scenes use: drawn over a box of 16 x 16 pixels around each at most (screen
    // tiles of 32 pixels, or the fine cells grown by the turn, would take several times that).
    constexpr int n = 256;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (const int c : {20, 70, 120, 170, 220})
        for (int y = c - 1; y <= c + 1; ++y)
            for (int x = c - 1; x <= c + 1; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = static_cast<uint8_t>(x); p[1] = static_cast<uint8_t>(y); p[2] = 90; p[3] = 255;
            }
    const RefPtr<Texture> texture = Texture::createFromRgba(n, n, px.data());
    struct Case {
        const char* name;
        float rotation, scale;
    };
    for (const Case c : {Case{"slightly turned", 1.2f, 1}, Case{"turned", 20, 1}, Case{"turned and mirrored", -35, -0.9f}}) {
        auto spots = Sprite::createWithTexture(texture);
        spots->setPosition(160.3f, 159.6f);
        spots->setRotation(c.rotation);
        spots->setScale(c.scale, std::abs(c.scale));
        Drawn whole, trimmed;
        if (!drawnOverBack(320, spots, whole, trimmed, CoverageGrid::kDrawCallPixels)) return;
        EXPECT_EQ(trimmed.frame, whole.frame) << c.name;
        const double spotPixels = (trimmed.screens - 1) * 320 * 320;  // the back is one screen
        EXPECT_LE(spotPixels, 5.0 * 16 * 16) << c.name;
        EXPECT_GE(spotPixels, 5.0 * 3 * 3) << c.name;
    }
}

TEST_F(TrimmedDrawTest, aHollowRoundShapeIsDrawnInBandsThatLeaveOutMostOfItsMiddle) {
    // A ring 12 texels wide around a clear disc, at the draw call weight real scenes use: its
    // rows all differ, too many boxes row by row, so it is drawn in bands.
    constexpr int n = 256;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - 127.5f, y - 127.5f);
            if (d > 120 || d < 108) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(x); p[1] = static_cast<uint8_t>(y); p[2] = 90; p[3] = 255;
        }
    auto ring = Sprite::createWithTexture(Texture::createFromRgba(n, n, px.data()));
    ring->setPosition(160, 150);
    Drawn whole, trimmed;
    if (!drawnOverBack(320, ring, whole, trimmed, CoverageGrid::kDrawCallPixels)) return;
    EXPECT_EQ(trimmed.frame, whole.frame);
    // The pixels left out, less what the extra draw calls cost: row by row keeps about 17,500
    // of the clear disc's 31,000 (more pixels, in 12 boxes), bands about 27,000 (in 4).
    const double saved = (whole.screens - trimmed.screens) * 320 * 320;
    const double extraCalls = static_cast<double>(trimmed.drawCalls) - whole.drawCalls;
    EXPECT_GT(saved - CoverageGrid::kDrawCallPixels * extraCalls, 22000) << saved << " in " << extraCalls;
}

}  // namespace
}  // namespace eng::test
