// The photograph and the bites with a real GL renderer: "Screenshot1.png" and "RenderedImage.jpg"
// show the chosen frosting on the cupcake and neither the tap hint nor a bite; a bite leaves the
// capture texture transparent under the mask, through which the live scene shows (the
// background, or the emptied cup); biting the same spot again changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/BackgroundWriter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/texture/Texture.h"
#include "tests/finish/CupCake_Level6Stage.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using level6_test::DecoratingStage;

constexpr int kW = 768, kH = 1024;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixel (x, y from the top) of a row-major RGBA buffer.
Color4B at(const std::vector<uint8_t>& px, int w, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}
// The pixel under a screen point (GL coordinates) of a top-row-first picture of the screen.
Color4B atScreen(const std::vector<uint8_t>& px, Vec2 p) {
    return at(px, kW, static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
}

::testing::AssertionResult near(Color4B got, Color4B want, int tol) {
    const int d[3] = {got.r - want.r, got.g - want.g, got.b - want.b};
    for (int v : d)
        if (std::abs(v) > tol)
            return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << ") want ("
                                                 << +want.r << "," << +want.g << "," << +want.b << ")";
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> decoded(const std::string& path, int& w, int& h) {
    auto texture = eng::Texture::createFromFile(path);
    if (!texture) return {};
    w = texture->getPixelsWide();
    h = texture->getPixelsHigh();
    return texture->pixels();
}

std::vector<uint8_t> asset(const char* name, int& w, int& h) {
    return decoded(std::string(CUPCAKE_ASSET_DIR) + "/" + name, w, h);
}

// The level at 768 x 1024 on a real renderer, photographed: the dust is hidden so the
// background's pixels are the image's own.
class PhotographTest : public ::testing::TestWithParam<int> {
protected:
    PhotographTest() : st({kW, kH}, GetParam()) {}

    void SetUp() override {
        context = eng::OffscreenContext::create(kW, kH);
        if (!context) GTEST_SKIP() << "no headless GL ES 2.0 context (SDL offscreen driver) on this machine";
        renderer = std::make_unique<eng::GLRenderer>(*context);
        if (!renderer->isReady()) GTEST_SKIP() << "the GL ES context cannot build the renderer's shaders";
        eng::Director::getInstance()->setRenderer(renderer.get());
        level = st.open();
        ASSERT_NE(level, nullptr);
        for (eng::ParticleSystem* dust : st.game.findAllOfType<eng::ParticleSystem>(level->background))
            dust->setVisible(false);
        st.waitForPanel();
        background = asset("scene_bg.png", bgW, bgH);
        ASSERT_EQ(bgW, kW);
        st.game.tap(st.centreOf(level->nextItem));
        // The capture is written on a worker thread; frames step faster than real time.
        st.game.stepFor(3.8);
        st.game.step();
        eng::BackgroundWriter::instance().waitIdle();
        ASSERT_TRUE(st.game.stepUntil([&] { return level->captureTexture->isVisible(); }, 1));
        st.game.step(2);  // the queued clear, draw and save are carried out
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        eng::Director::destroyInstance();
    }

    // The next drawn frame, top row first.
    std::vector<uint8_t> nextFrame() {
        std::vector<uint8_t> frame;
        renderer->readNextFrame([&](int, int, std::vector<uint8_t> px) { frame = std::move(px); });
        st.game.step();
        return frame;
    }
    std::vector<uint8_t> captureTexturePixels() {
        std::vector<uint8_t> px;
        eng::Texture* target = level->captureTexture->getTexture();
        renderer->enqueue([&](eng::GLRenderer& r) {
            int w = 0, h = 0;
            r.beginTarget(target, target->getContentSize());
            px = r.readTargetPixels(w, h);
            r.endTarget();
        });
        renderer->renderQueued();
        return px;
    }
    Color4B backgroundAt(Vec2 p) const { return atScreen(background, p); }

    // A plain part of the frosting image (its bottom swirl's middle) and where it is on screen.
    static constexpr int kFrostX = 150, kFrostY = 166;
    Vec2 frostingOnScreen() const {
        const eng::Size size = level->frosting->getContentSize();
        return level->frosting->convertToWorldSpace({kFrostX + 0.5f, size.height - kFrostY - 0.5f});
    }
    Color4B frostingColour() {
        int w = 0, h = 0;
        auto px = asset(("frosting" + std::to_string(GetParam()) + ".png").c_str(), w, h);
        return at(px, w, kFrostX, kFrostY);
    }
    // Where the tap hint stood when it was hidden: it must not show in the pictures.
    void expectNoTapHint(const std::vector<uint8_t>& picture, int tol) {
        const Vec2 hint = level->tapHint->getPosition();
        for (float dx = -90; dx <= 90; dx += 15)
            for (float dy = -50; dy <= 15; dy += 13) {
                const Vec2 p{hint.x + dx, hint.y + dy};
                EXPECT_TRUE(near(atScreen(picture, p), backgroundAt(p), tol)) << p.x << "," << p.y;
            }
    }

    DecoratingStage st;
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    CupCake_Level6* level = nullptr;
    std::vector<uint8_t> background;
    int bgW = 0, bgH = 0;
};

TEST_P(PhotographTest, bothPicturesShowTheChosenFrostingAndNoTapHint) {
    const Color4B frost = frostingColour();
    ASSERT_EQ(frost.a, 255);
    for (const char* name : {"Screenshot1.png", "RenderedImage.jpg"}) {
        int w = 0, h = 0;
        const auto picture = decoded(st.game.writablePath() + name, w, h);
        ASSERT_EQ(w, kW) << name;
        ASSERT_EQ(h, kH) << name;
        const int tol = std::string(name).ends_with(".jpg") ? 14 : 3;
        EXPECT_TRUE(near(atScreen(picture, frostingOnScreen()), frost, tol)) << name;
        expectNoTapHint(picture, tol);
    }
}

TEST_P(PhotographTest, aBiteShowsTheLiveSceneThroughTheCaptureAndBitingAgainChangesNothing) {
    const std::string jpeg = st.game.writablePath() + "RenderedImage.jpg";
    const std::string saved = fileBytes(jpeg);
    ASSERT_FALSE(saved.empty());
    const Vec2 overBackground{300, 800};
    // Below the frosting: cake in the photograph, the empty cup's liner behind it.
    const Vec2 overCup = level->cup->convertToWorldSpace({180.5f, 179.5f});
    int cw = 0, ch = 0;
    const auto cupImage = asset("cup.png", cw, ch);
    const Color4B emptyCup = at(cupImage, cw, 180, ch - 180);
    ASSERT_EQ(emptyCup.a, 255);

    const auto before = nextFrame();
    EXPECT_FALSE(near(atScreen(before, overCup), emptyCup, 30)) << "the photograph shows the cake there";

    st.game.tap(overBackground);
    st.game.tap(overCup);
    ASSERT_EQ(level->biteCount, 2);
    const auto erased = captureTexturePixels();
    for (Vec2 p : {overBackground, overCup}) EXPECT_EQ(atScreen(erased, p).a, 0);
    EXPECT_TRUE(near(atScreen(erased, overBackground), {0, 0, 0, 0}, 0));
    EXPECT_EQ(atScreen(erased, {600, 300}).a, 255);  // far from both bites

    st.game.stepFor(1.5);  // the crumbs have fallen away
    const auto after = nextFrame();
    EXPECT_TRUE(near(atScreen(after, overBackground), backgroundAt(overBackground), 3));
    EXPECT_TRUE(near(atScreen(after, overCup), emptyCup, 3));

    // Again on the same spot: what was erased or untouched stays as it was.
    st.game.tap(overBackground);
    const auto again = captureTexturePixels();
    ASSERT_EQ(again.size(), erased.size());
    size_t changed = 0;
    for (size_t i = 0; i < erased.size(); i += 4) {
        const uint8_t a = erased[i + 3];
        if ((a == 0 || a == 255) && std::equal(&erased[i], &erased[i] + 4, &again[i]) == false) ++changed;
    }
    EXPECT_EQ(changed, 0u);
    st.game.stepFor(1.5);
    EXPECT_TRUE(near(atScreen(nextFrame(), overBackground), backgroundAt(overBackground), 3));
    // The picture file for the final screen holds no bite.
    EXPECT_EQ(fileBytes(jpeg), saved);
}

INSTANTIATE_TEST_SUITE_P(Frostings, PhotographTest, ::testing::Values(4, 9),
                         [](const auto& p) { return "frosting" + std::to_string(p.param); });

}  // namespace
