// Pixels of the GL renderer: transforms, texture orientation, opacity, blend factors, draw
// order (local z, arrival, global z), hidden subtrees, clips, re-uploads, any visible size.
#include <GLES2/gl2.h>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/GLFixture.h"

namespace eng::test {
namespace {

// Black is also what the tests expect of the screen where no sprite has drawn.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A 8 x 8 texture in four colours: red top-left, green top-right, blue bottom-left, white
// bottom-right (rows top first, as an image).
RefPtr<Texture> quadrantTexture() {
    std::vector<uint8_t> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // y counts image rows from the top, so y < 4 is the upper half. In the sprite's own
            // space, where y runs up, that half is y 4 to 8.
            const Color4B c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
            uint8_t* p = &px[(y * 8 + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return Texture::createFromRgba(8, 8, px.data());
}

// The context has the engine's visible size, so one world unit is one pixel and both count from
// the bottom left. Pixel n covers n to n + 1, hence the floor. The point must lie on the screen.
Color4B screenAt(Vec2 world) {
    return GLFixture::screenPixel(static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)));
}

using GLRendererTest = GLFixture;

// Rotations are in degrees, clockwise when positive. The parent's transform applies on top of the
// sprite's own.
struct TransformCase {
    const char* name;
    Vec2 parentPos;
    float parentRotation;
    Vec2 pos;
    float rotation;
    float scaleX, scaleY;
    Vec2 anchor;
};

// The expected places come from the sprite's own convertToWorldSpace, so this checks that the
// drawn pixels agree with the node's transform. In the plain case the red sample (2, 6) lies at (2
// - 4) * 2 + 32 = 28 and (6 - 4) * 2 + 32 = 36.
TEST_F(GLRendererTest, aRotatedAndScaledSpriteLandsWhereItsTransformSays) {
    const TransformCase cases[] = {
        {"plain", {0, 0}, 0, {32, 32}, 0, 2, 2, {0.5f, 0.5f}},
        {"quarter turn clockwise", {0, 0}, 0, {32, 32}, 90, 2, 3, {0.5f, 0.5f}},
        {"thirty degrees, uneven scale", {0, 0}, 0, {30, 34}, 30, 3, 2, {0.5f, 0.5f}},
        {"under a rotated parent, corner anchor", {40, 20}, -45, {2, 4}, 20, 2.5f, 2, {0, 0}},
        {"mirrored by a negative scale", {0, 0}, 0, {32, 32}, 0, -3, 3, {0.5f, 0.5f}},
    };
    // Centres of the four quadrants in the sprite's own space, and what each shows.
    const std::pair<Vec2, Color4B> samples[] = {
        {{2, 6}, kRed}, {{6, 6}, kGreen}, {{2, 2}, kBlue}, {{6, 2}, kWhite}};
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so no sprite of the case before is left on the screen.
        start({kSize, kSize});
        Scene* scene = runScene();
        auto parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setRotation(c.parentRotation);
        auto sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.pos);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        parent->addChild(sprite);
        scene->addChild(parent);
        driver().step();
        for (const auto& [local, colour] : samples)
            EXPECT_TRUE(near(screenAt(sprite->convertToWorldSpace(local)), colour)) << local.x << "," << local.y;
        // Just outside each corner (in the sprite's space) the background shows.
        for (Vec2 outside : {Vec2(-1, -1), Vec2(9, -1), Vec2(-1, 9), Vec2(9, 9)}) {
            const Vec2 w = sprite->convertToWorldSpace(outside);
            // glReadPixels gives undefined values outside the window, so a corner that falls off
            // the screen is not sampled.
            if (w.x >= 0 && w.y >= 0 && w.x < kSize && w.y < kSize) {
                EXPECT_TRUE(near(screenAt(w), kBlack)) << outside.x << "," << outside.y;
            }
        }
    }
}

// Width and height differ, so mixing them up in the viewport or projection would move the sprite.
// Anchored at its top right, it covers x 36 to 40 and y 68 to 72; pixel 35 is the first one left
// of it.
TEST_F(GLRendererTest, worksAtAVisibleSizeThatIsNotSquare) {
    start({40, 72});
    // The skip inside start() returns from start() alone. Without this line the test would go on
    // with no renderer.
    if (IsSkipped()) return;
    Scene* scene = runScene();
    auto corner = solidSprite(4, 4, kGreen);
    corner->setAnchorPoint({1, 1});
    corner->setPosition(40, 72);  // top-right corner
    scene->addChild(corner);
    driver().step();
    EXPECT_TRUE(near(screenPixel(38, 70), kGreen));
    EXPECT_TRUE(near(screenPixel(1, 1), kBlack));
    EXPECT_TRUE(near(screenPixel(35, 70), kBlack));
}

// Both ways to half alpha must give 255 * 128 / 255 = 128 over black, with the screen's alpha
// still full: 128 + 127 = 255. Colour left unmultiplied would read 255, and colour multiplied
// twice about 64.
TEST_F(GLRendererTest, opacityAndColourArePremultiplied) {
    Scene* scene = runScene();
    auto half = solidSprite(16, 16, kWhite);
    half->setPosition(16, 32);
    half->setOpacity(128);
    auto seeThrough = solidSprite(16, 16, {255, 0, 0, 128});  // straight colour, half alpha
    seeThrough->setPosition(48, 32);
    scene->addChild(half);
    scene->addChild(seeThrough);
    driver().step();
    EXPECT_TRUE(near(screenPixel(16, 32), {128, 128, 128, 255}));
    EXPECT_TRUE(near(screenPixel(48, 32), {128, 0, 0, 255}));
}

// The erase pair multiplies what is there, colour and alpha alike, by one minus the mask's alpha.
TEST_F(GLRendererTest, theEraseBlendLeavesColourAndAlphaAtOneMinusMaskAlpha) {
    runScene();
    const Color4B before{200, 100, 40, 255};
    for (uint8_t maskAlpha : {0, 64, 128, 191, 255}) {
        SCOPED_TRACE(+maskAlpha);
        auto rt = RenderTexture::create(16, 16);
        rt->clear(before.r / 255.0f, before.g / 255.0f, before.b / 255.0f, 1);
        auto mask = solidSprite(8, 8, {255, 255, 255, maskAlpha});
        // GL_ZERO drops the mask's own colour, so its white never shows. The second factor scales
        // what is there: at mask alpha 64, keep is about 0.749, so red 200 becomes 150 and alpha
        // 255 becomes 191.
        mask->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        mask->setPosition(4, 8);  // covers x 0..8
        rt->begin();
        rt->visit(mask);
        rt->end();
        rt->render();
        int w = 0, h = 0;
        // The helper queues its read and runs the renderer's queue, so the target can be read
        // without stepping a frame.
        const auto px = readTexture(rt->getTexture(), w, h);
        const float keep = 1 - maskAlpha / 255.0f;
        // Rounded to the nearest value; the tolerance of near() takes up what rounding differences
        // remain between this and the GL.
        const auto scaled = [keep](uint8_t v) { return static_cast<uint8_t>(std::lround(v * keep)); };
        EXPECT_TRUE(near(at(px, w, 2, 8), {scaled(before.r), scaled(before.g), scaled(before.b), scaled(255)}));
        EXPECT_TRUE(near(at(px, w, 12, 8), before));  // outside the mask: untouched
    }
}

// Two overlapping squares: `a` under a parent with the higher local z, `b` elsewhere.
struct ZCase {
    const char* name;
    float globalZOfB;
    Color4B onTop;
};

// Both squares cover the same pixels, so the centre shows whichever was drawn last.
TEST_F(GLRendererTest, globalZDrawsAboveLocalZAcrossParents) {
    for (const ZCase& c : {ZCase{"local z decides", 0, kRed}, ZCase{"global z wins", 1, kGreen}}) {
        SCOPED_TRACE(c.name);
        start({kSize, kSize});
        Scene* scene = runScene();
        auto high = Node::create();
        auto low = Node::create();
        scene->addChild(high, 10);
        // Added after `high`, so by arrival alone the green square would come out on top. Red on
        // top in the first case therefore proves that the parents' local z was used.
        scene->addChild(low, 0);
        auto a = solidSprite(16, 16, kRed);
        auto b = solidSprite(16, 16, kGreen);
        a->setPosition(32, 32);
        b->setPosition(32, 32);
        b->setGlobalZOrder(c.globalZOfB);
        high->addChild(a);
        low->addChild(b);
        driver().step();
        EXPECT_TRUE(near(screenPixel(32, 32), c.onTop));
    }
}

TEST_F(GLRendererTest, equalZDrawsInOrderOfArrivalAndReorderingArrivesAgain) {
    Scene* scene = runScene();
    auto first = solidSprite(16, 16, kRed);
    auto second = solidSprite(16, 16, kBlue);
    first->setPosition(32, 32);
    second->setPosition(32, 32);
    scene->addChild(first, 3);
    scene->addChild(second, 3);
    driver().step();
    EXPECT_TRUE(near(screenPixel(32, 32), kBlue));
    // The value is unchanged, yet setting it must count as arriving again and move `first` behind
    // `second` in drawing order. A setter that returned early on an equal value would leave blue
    // on top.
    first->setLocalZOrder(3);
    driver().step();
    EXPECT_TRUE(near(screenPixel(32, 32), kRed));
}

TEST_F(GLRendererTest, aHiddenParentHidesItsSubtree) {
    Scene* scene = runScene();
    auto parent = Node::create();
    auto child = solidSprite(16, 16, kGreen);
    child->setPosition(32, 32);
    parent->addChild(child);
    scene->addChild(parent);
    // The child's own flag stays as it was; it must vanish because of its parent alone.
    parent->setVisible(false);
    driver().step();
    EXPECT_TRUE(near(screenPixel(32, 32), kBlack));
}

// A node that fills a world rectangle inside a clip.
class ClippedFill : public Node {
public:
    Rect clip, fill;
    // Ignores the node's transform: both rectangles are taken as world coordinates.
    void draw(Renderer& r, const AffineTransform&) override {
        r.pushClip(clip);
        QuadCommand q;
        q.size = fill.size;
        // No rotation or scale, just a shift to the rectangle's origin.
        q.world = AffineTransform{1, 0, 0, 1, fill.origin.x, fill.origin.y};
        q.color = kGreen;
        r.drawQuad(q);
        // Each push needs its pop, or the clip would still hold for whatever is drawn next.
        r.popClip();
    }
};

// The fill covers everything, so what shows is decided by the clip alone. Were the band flipped
// top to bottom it would lie at y 16 to 24, and the sample at (10, 20) would turn green. The
// render texture is checked at the same two heights, as it may run the other way up.
TEST_F(GLRendererTest, aClipKeepsDrawingInsideItsRectangleOnScreenAndInARenderTexture) {
    Scene* scene = runScene();
    auto node = make<ClippedFill>();
    node->clip = Rect(8, 40, 16, 8);  // x 8..24, y 40..48: an off-centre band, so a flip shows
    node->fill = Rect(0, 0, kSize, kSize);
    scene->addChild(node);
    driver().step();
    EXPECT_TRUE(near(screenPixel(10, 44), kGreen));
    EXPECT_TRUE(near(screenPixel(30, 44), kBlack));
    EXPECT_TRUE(near(screenPixel(10, 20), kBlack));

    // From here on the node is drawn through the render texture and no longer as part of the
    // scene.
    node->removeFromParent();
    auto rt = RenderTexture::create(kSize, kSize);
    rt->begin();
    rt->visit(node);
    rt->end();
    rt->render();
    int w = 0, h = 0;
    const auto px = readTexture(rt->getTexture(), w, h);
    EXPECT_TRUE(near(at(px, w, 10, kSize - 1 - 44), kGreen));  // image rows run top down
    // Unlike the screen, which shows opaque black, a render texture stays transparent where
    // nothing was drawn.
    EXPECT_EQ(at(px, w, 10, kSize - 1 - 20).a, 0);
}

TEST_F(GLRendererTest, changedTexturePixelsAreUploadedAgain) {
    Scene* scene = runScene();
    auto sprite = solidSprite(4, 4, kRed);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    driver().step();
    // Proves that the red pixels have already reached the GL, so the blue seen later must come
    // from a second upload.
    ASSERT_TRUE(near(screenPixel(32, 32), kRed));
    // Must be a reference: changes to a copy would never reach the texture.
    auto& px = sprite->getTexture()->mutablePixels();
    // Green stays 0 and alpha 255, so opaque red becomes opaque blue.
    for (size_t i = 0; i < px.size(); i += 4) { px[i] = 0; px[i + 2] = 255; }
    driver().step();
    EXPECT_TRUE(near(screenPixel(32, 32), kBlue));
}

// Equal size and position are not needed to share a call: the ten quads differ in place, and what
// counts is one texture and one blend in a row.
TEST_F(GLRendererTest, quadsOfOneTextureAndBlendShareADrawCall) {
    Scene* scene = runScene();
    auto texture = solidTexture(4, 4, kRed);
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(texture);
        // Centres run from 4 to 49 in steps of 5, so the 4-wide sprites neither overlap nor leave
        // the 64-pixel screen.
        s->setPosition(4.0f + 5 * i, 10);
        scene->addChild(s);
    }
    driver().step();
    EXPECT_EQ(renderer().drawCallsLastFrame(), 1u);
    auto other = solidSprite(4, 4, kGreen);
    scene->addChild(other);
    auto additive = Sprite::createWithTexture(texture);
    additive->setBlendFunc(BlendFunc::kAdditive);
    scene->addChild(additive);
    driver().step();
    // In order of arrival: the ten red quads in one call, the green one with its own texture, then
    // the additive one, which has the first texture again but another blend.
    EXPECT_EQ(renderer().drawCallsLastFrame(), 3u);
}

}  // namespace
}  // namespace eng::test
