// Render textures: the queue (clear, draw, save kept in order in one rendering, or at once on
// request), what a visit captures, saved JPEG and PNG files, and the node in the scene.
#include <GLES2/gl2.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/GLFixture.h"

namespace eng::test {
namespace {

// Checks how a render texture's queued work turns into pixels, read back from three places: saved
// files through load(), the texture through readTexture() and the screen through screenPixel().
// Each fixture test starts a scene with runScene(), queues clears, visits and saves, then has them
// carried out by driver().step() or by render(). Reading back must come after that, because until
// then the work waits in the renderer's queue. The last two tests use a plain TestDriver instead
// of the fixture, to cover the calls when there is no renderer.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A decoded picture file; a width of 0 means the file could not be loaded.
struct Image {
    int w = 0, h = 0;
    // Tells about the file itself: rgba has an alpha byte per texel even when the file had none.
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;  // straight, top row first
    // Does no bounds check, so tests assert the width before they call it. In a 16 wide image (3,
    // 8) starts at byte (8 * 16 + 3) * 4 = 524.
    Color4B at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

Image load(const std::string& path) {
    Image img;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return img;
    // Must be read before the conversion: the RGBA32 copy has an alpha mask whatever the file
    // held.
    img.hasAlpha = s->format->Amask != 0;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    img.w = c->w;
    img.h = c->h;
    img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
    // Copied row by row because a surface's pitch may be larger than w * 4, while rgba is packed
    // without gaps.
    for (int y = 0; y < img.h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * img.w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                    static_cast<size_t>(img.w) * 4);
    SDL_FreeSurface(c);
    return img;
}

using RenderTextureTest = GLFixture;

TEST_F(RenderTextureTest, clearDrawAndSaveQueuedTogetherAreCarriedOutInOrderInOneRendering) {
    runScene();
    auto rt = RenderTexture::create(16, 16);
    auto leftHalf = solidSprite(8, 16, kGreen);
    leftHalf->setAnchorPoint({0, 0});
    rt->clear(1, 0, 0, 1);
    rt->begin();
    rt->visit(leftHalf);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("first.png", ImageFormat::PNG));
    // Queued after the first save, so it must not reach first.png; if the clears ran ahead of the
    // saves, both files would be blue.
    rt->clear(0, 0, 1, 1);
    ASSERT_TRUE(rt->saveToFile("second.png", ImageFormat::PNG));
    const std::string dir = driver().writablePath();
    EXPECT_FALSE(std::filesystem::exists(dir + "first.png"));  // queued, not done yet

    driver().step();
    const Image first = load(dir + "first.png");
    const Image second = load(dir + "second.png");
    ASSERT_EQ(first.w, 16);
    ASSERT_EQ(second.w, 16);
    // The sprite covers x 0..8, so x = 3 is green and x = 12 still shows the red clear.
    EXPECT_TRUE(near(first.at(3, 8), kGreen));
    EXPECT_TRUE(near(first.at(12, 8), kRed));
    EXPECT_TRUE(near(second.at(3, 8), kBlue));
    EXPECT_EQ(renderer().queuedWorkCount(), 0u);
}

TEST_F(RenderTextureTest, renderCarriesOutTheQueueAtOnce) {
    runScene();
    auto rt = RenderTexture::create(8, 8);
    rt->clear(0, 1, 0, 1);
    // No driver step follows in this test: render() alone has to empty the queue and fill the
    // texture.
    rt->render();
    EXPECT_EQ(renderer().queuedWorkCount(), 0u);
    int w = 0, h = 0;
    const auto px = readTexture(rt->getTexture(), w, h);
    EXPECT_TRUE(near(at(px, w, 4, 4), kGreen));
}

TEST_F(RenderTextureTest, aVisitDrawsTheNodeAsItWasAtTheVisit) {
    runScene();
    auto rt = RenderTexture::create(16, 16);
    auto sprite = solidSprite(4, 4, kRed);
    sprite->setPosition(4, 4);
    rt->begin();
    rt->visit(sprite);
    rt->end();
    // Changed after the visit, before the rendering: not what was drawn.
    sprite->setPosition(12, 12);
    sprite->setVisible(false);
    sprite->setTexture(solidTexture(4, 4, kBlue).get());
    rt->render();
    int w = 0, h = 0;
    const auto px = readTexture(rt->getTexture(), w, h);
    // Node y counts up from the bottom and the rows read back count down from the top, so y = 4 is
    // row 16 - 1 - 4 = 11.
    EXPECT_TRUE(near(at(px, w, 4, 16 - 1 - 4), kRed));
    // Where the sprite was moved to after the visit; alpha 0 shows that nothing was drawn there.
    EXPECT_EQ(at(px, w, 12, 16 - 1 - 12).a, 0);
}

TEST_F(RenderTextureTest, aVisitedNodeUsesItsTransformRelativeToItsParent) {
    Scene* scene = runScene();
    auto parent = Node::create();
    // If the parent counted, the sprite's corner would land at 30 + 3 * 2 = 36 across, outside the
    // 16 wide texture.
    parent->setPosition(30, 40);
    parent->setScale(3);
    scene->addChild(parent);
    auto sprite = solidSprite(4, 4, kGreen);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(2, 6);
    sprite->setScale(2);  // 8 x 8 at (2, 6) in the texture
    parent->addChild(sprite);
    auto rt = RenderTexture::create(16, 16);
    rt->begin();
    rt->visit(sprite);
    rt->end();
    rt->render();
    int w = 0, h = 0;
    const auto px = readTexture(rt->getTexture(), w, h);
    // The sprite covers x 2..10 and y 6..14: (3, 7) and (9, 13) lie just inside opposite corners,
    // (11, 7) is just past the right edge and (3, 15) just above the top.
    EXPECT_TRUE(near(at(px, w, 3, 16 - 1 - 7), kGreen));
    EXPECT_TRUE(near(at(px, w, 9, 16 - 1 - 13), kGreen));
    EXPECT_EQ(at(px, w, 11, 16 - 1 - 7).a, 0);
    EXPECT_EQ(at(px, w, 3, 16 - 1 - 15).a, 0);
}

TEST_F(RenderTextureTest, aSavedJpegHasNoAlphaAndASavedPngKeepsIt) {
    runScene();
    auto rt = RenderTexture::create(8, 8);
    // Half alpha makes the two formats differ: the JPEG gets red 255 * 0.5 = 128 and green 128 *
    // 0.5 = 64, while the PNG keeps the straight 255 and 128 beside alpha 128.
    rt->clear(1, 0.5f, 0, 0.5f);
    ASSERT_TRUE(rt->saveToFile("picture.jpg", ImageFormat::JPEG));
    ASSERT_TRUE(rt->saveToFile("picture.png", ImageFormat::PNG));
    driver().step();
    const Image jpeg = load(driver().writablePath() + "picture.jpg");
    const Image png = load(driver().writablePath() + "picture.png");
    ASSERT_EQ(jpeg.w, 8);
    ASSERT_EQ(png.w, 8);
    EXPECT_FALSE(jpeg.hasAlpha);
    // Without alpha the picture is its colours over black.
    EXPECT_TRUE(near(jpeg.at(4, 4), {128, 64, 0, 255}, 6));
    EXPECT_TRUE(png.hasAlpha);
    EXPECT_TRUE(near(png.at(4, 4), {255, 128, 0, 128}, 3));
}

TEST_F(RenderTextureTest, aRenderTextureDroppedBeforeTheRenderingIsStillSaved) {
    runScene();
    {
        // Both local references end with this block, before the step, so the queued drawing and
        // save must keep alive whatever they still need.
        auto rt = RenderTexture::create(8, 8);
        auto sprite = solidSprite(8, 8, kGreen);
        sprite->setAnchorPoint({0, 0});
        rt->begin();
        rt->visit(sprite);
        rt->end();
        rt->saveToFile("poster.png", ImageFormat::PNG);
    }
    driver().step();
    const Image png = load(driver().writablePath() + "poster.png");
    ASSERT_EQ(png.w, 8);
    EXPECT_TRUE(near(png.at(4, 4), kGreen));
}

TEST_F(RenderTextureTest, inTheSceneItShowsUprightAndErasedPartsShowTheSceneBehind) {
    Scene* scene = runScene();
    auto background = solidSprite(kSize, kSize, kBlue);
    background->setAnchorPoint({0, 0});
    scene->addChild(background, -1);
    auto rt = RenderTexture::create(32, 32);
    rt->setPosition(32, 32);  // covers 16..48 on both axes
    scene->addChild(rt, 1);
    rt->clear(1, 0, 0, 1);
    auto topBand = solidSprite(32, 8, kGreen);
    topBand->setAnchorPoint({0, 1});
    topBand->setPosition(0, 32);
    auto hole = solidSprite(8, 8, {255, 255, 255, 255});
    // The source adds nothing and the target is multiplied by 1 - alpha; with the sprite's alpha
    // of 255 that is 0, so colour and alpha are both wiped.
    hole->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    hole->setAnchorPoint({0, 0});  // bottom-left 8 x 8
    rt->begin();
    rt->visit(topBand);
    rt->visit(hole);
    rt->end();
    driver().step();
    // The band fills y 24..32 of the texture, which is 40..48 on the screen, so y = 45 hits it;
    // upside down it would be at 16..24.
    EXPECT_TRUE(near(screenPixel(32, 45), kGreen));  // top band at the top
    EXPECT_TRUE(near(screenPixel(32, 30), kRed));
    EXPECT_TRUE(near(screenPixel(19, 19), kBlue));   // erased: the background shows
    EXPECT_TRUE(near(screenPixel(4, 4), kBlue));     // outside the render texture
}

// Calls must be harmless without a renderer: only the save reports failure, by returning false and
// logging the file name.
TEST(RenderTextureWithoutRenderer, acceptsEveryCallKeepsItsSizeAndSavesNothing) {
    TestDriver driver({64, 64});
    auto rt = RenderTexture::create(30, 20);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->getContentSize(), Size(30, 20));
    auto sprite = Sprite::create();
    rt->clear(0, 0, 0, 1);
    rt->begin();
    rt->visit(sprite);
    rt->end();
    rt->render();
    EXPECT_FALSE(rt->saveToFile("RenderedImage.jpg", ImageFormat::JPEG));
    driver.step();
    EXPECT_FALSE(std::filesystem::exists(driver.writablePath() + "RenderedImage.jpg"));
    EXPECT_TRUE(driver.logged("RenderTexture: no renderer, RenderedImage.jpg not saved"));
    EXPECT_EQ(rt->getContentSize(), Size(30, 20));
}

// One zero and one negative side: either is enough for create() to return null.
TEST(RenderTextureWithoutRenderer, anEmptySizeMakesNoRenderTexture) {
    TestDriver driver({64, 64});
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(10, -1));
}

}  // namespace
}  // namespace eng::test
