// What the renderer leaves out: everything under a quad that hides the whole target, and quads
// at opacity 0 with the normal blend. Every frame is compared with the same frame drawn with
// nothing left out; the pixel count says whether something was.
#include <functional>

#include "engine/render/GLRenderer.h"
#include "levels/CupCake_Level2.h"
#include "shell/Splash.h"
#include "tests/engine/render/FrameCompare.h"
#include "tests/engine/render/GLFixture.h"
#include "tests/engine/render/Ripple.h"
#include "tests/shell/GameDriver.h"

namespace eng::test {
namespace {

// The running scene drawn once more, with what cannot show left out or not.
// Leaving out what later opaque pixels hide would also drop what a cover hides: off here.
Drawn drawn(bool skipHidden) {
    return drawnWith(&GLRenderer::setSkipHidden, skipHidden, &GLRenderer::setOccludeCovered);
}

// A node that draws a quad of its texture under a clip of the left half of the screen.
class ClippedQuad : public Node {
public:
    RefPtr<Texture> texture;
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.pushClip(Rect(0, 0, GLFixture::kSize / 2.0f, GLFixture::kSize));
        QuadCommand q;
        q.texture = texture.get();
        q.texRect = Rect(0, 0, GLFixture::kSize, GLFixture::kSize);
        q.size = Size(GLFixture::kSize, GLFixture::kSize);
        q.world = world;
        renderer.drawQuad(q);
        renderer.popClip();
    }
};

struct CoverCase {
    const char* name;
    std::function<RefPtr<Node>()> cover;
    bool hides;
};

RefPtr<Sprite> coverSprite(Color4B c = {30, 60, 200, 255}) {
    auto s = GLFixture::solidSprite(GLFixture::kSize, GLFixture::kSize, c);
    s->setPosition(GLFixture::kSize / 2.0f, GLFixture::kSize / 2.0f);
    return s;
}

using HiddenDrawTest = GLFixture;

TEST_F(HiddenDrawTest, whatAFullScreenOpaqueQuadHidesIsLeftOutAndTheFrameStaysTheSame) {
    const std::vector<CoverCase> cases{
        {"opaque, unrotated, covering", [] { return coverSprite(); }, true},
        {"larger than the screen and mirrored",
         [] {
             auto s = coverSprite();
             s->setScale(-1.5f, 1.25f);
             return s;
         },
         true},
        {"one texel not opaque",
         [] {
             auto s = coverSprite();
             auto& px = s->getTexture()->mutablePixels();
             px[4 * 100 + 3] = 254;
             return s;
         },
         false},
        {"below full opacity",
         [] {
             auto s = coverSprite();
             s->setOpacity(254);
             return s;
         },
         false},
        {"rotated, though it still covers",
         [] {
             auto s = coverSprite();
             s->setScale(2);
             s->setRotation(90);
             return s;
         },
         false},
        {"a pixel short of the top",
         [] {
             auto s = coverSprite();
             s->setScaleY((kSize - 1.0f) / kSize);
             s->setPositionY((kSize - 1.0f) / 2);
             return s;
         },
         false},
        {"additive",
         [] {
             auto s = coverSprite();
             s->setBlendFunc(BlendFunc::kAdditive);
             return s;
         },
         false},
        {"under a clip",
         [] {
             auto n = make<ClippedQuad>();
             n->texture = solidTexture(kSize, kSize, {30, 60, 200, 255});
             return RefPtr<Node>(n);
         },
         false},
    };
    for (const CoverCase& c : cases) {
        start({kSize, kSize});
        if (IsSkipped()) return;
        Scene* scene = runScene();
        auto under = solidSprite(kSize, kSize, {200, 0, 0, 255});
        under->setPosition(kSize / 2.0f, kSize / 2.0f);
        scene->addChild(under);
        auto small = solidSprite(kSize / 2, kSize / 2, {0, 200, 0, 128});
        small->setPosition(kSize / 2.0f, kSize / 2.0f);
        scene->addChild(small);
        scene->addChild(c.cover());
        auto over = solidSprite(kSize / 4, kSize / 4, {250, 250, 0, 255});
        over->setPosition(8, 8);
        scene->addChild(over);

        const Drawn all = drawn(false);
        const Drawn skipped = drawn(true);
        EXPECT_EQ(skipped.frame, all.frame) << c.name;
        if (c.hides)
            EXPECT_NEAR(skipped.screens, all.screens - 1.25, 1e-3) << c.name;
        else
            EXPECT_NEAR(skipped.screens, all.screens, 1e-3) << c.name;
    }
}

TEST_F(HiddenDrawTest, aCoverInsideAGridLeavesOutOnlyWhatCameBeforeItOnTheGridsTarget) {
    // The screen's picture under the grid is drawn; inside the grid, the sprite under the cover
    // is left out.
    Scene* scene = runScene();
    auto under = solidSprite(kSize, kSize, {200, 0, 0, 255});
    under->setPosition(kSize / 2.0f, kSize / 2.0f);
    scene->addChild(under);
    auto hidden = solidSprite(kSize / 2, kSize / 2, {0, 0, 200, 255});
    hidden->setPosition(kSize / 2.0f, kSize / 2.0f);
    addRipple(scene, {hidden, coverSprite()}, Size(20, 10), 10, 6);
    driver().step(10);
    const Drawn all = drawn(false);
    const Drawn skipped = drawn(true);
    EXPECT_EQ(skipped.frame, all.frame);
    EXPECT_NEAR(skipped.screens, all.screens - 0.25, 1e-3);
}

struct FadedCase {
    const char* name;
    BlendFunc blend;
    uint8_t opacity;
    bool drawn;
};

TEST_F(HiddenDrawTest, onlyQuadsAtOpacityZeroWithTheNormalBlendAreLeftOut) {
    const std::vector<FadedCase> cases{
        {"normal at 0", BlendFunc::kAlphaPremultiplied, 0, false},
        {"normal at 1", BlendFunc::kAlphaPremultiplied, 1, true},
        {"straight alpha at 0", {0x0302, 0x0303}, 0, false},  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
        {"additive at 0", BlendFunc::kAdditive, 0, true},
    };
    for (const FadedCase& c : cases) {
        start({kSize, kSize});
        if (IsSkipped()) return;
        Scene* scene = runScene();
        auto back = solidSprite(kSize, kSize / 2, {90, 90, 90, 255});
        back->setAnchorPoint({0, 0});
        scene->addChild(back);
        auto faded = solidSprite(kSize / 2, kSize, {255, 255, 255, 255});
        faded->setAnchorPoint({0, 0});
        faded->setOpacity(c.opacity);
        faded->setBlendFunc(c.blend);
        scene->addChild(faded);
        const Drawn all = drawn(false);
        const Drawn skipped = drawn(true);
        EXPECT_EQ(skipped.frame, all.frame) << c.name;
        EXPECT_NEAR(skipped.screens, c.drawn ? 1.0 : 0.5, 1e-3) << c.name;
    }
}

// The game's own scenes: the title's loading show (its whole title under the opaque loading
// picture) and the mixer running (the wave over the batter).
using HiddenDrawGameTest = GameGLTest<>;

TEST_F(HiddenDrawGameTest, theLoadingShowDrawsTheSameFrameWithoutTheTitleUnderIt) {
    game->launch();
    game->stepFor(1);
    auto* title = game->findOfType<Splash>();
    ASSERT_TRUE(title && title->getLoadingLayer());
    const Drawn all = drawn(false);
    const Drawn skipped = drawn(true);
    EXPECT_EQ(skipped.frame, all.frame);
    EXPECT_LT(skipped.screens, all.screens - 1);
}

TEST_F(HiddenDrawGameTest, theRunningMixerDrawsTheSameFrameWithoutItsInvisibleParts) {
    game->launch();
    Director::getInstance()->runWithScene(CupCake_Level2::createScene());
    game->step(2);
    auto* level = game->findOfType<CupCake_Level2>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(game->stepUntil([level] { return level->powerButton->getTag() == CupCake_Level2::kArmed; }, 3));
    game->stepFor(0.5);
    const Rect box = game->worldBox(level->powerButton);
    game->tap({box.getMidX(), box.getMidY()});
    game->stepFor(1);
    ASSERT_TRUE(level->isMixerOn());
    const Drawn all = drawn(false);
    const Drawn skipped = drawn(true);
    EXPECT_EQ(skipped.frame, all.frame);
    EXPECT_LE(skipped.screens, all.screens);
}

}  // namespace
}  // namespace eng::test
