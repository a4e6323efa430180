// The wave effect on a grid node: it ripples what the node draws, effects stack, and stopping
// the node's actions stops them all and leaves the picture flat.
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/render/GridNode.h"
#include "engine/render/Waves3D.h"
#include "tests/engine/render/GLFixture.h"

namespace eng::test {
namespace {

std::vector<uint8_t> screen() {
    std::vector<uint8_t> px(GLFixture::kSize * GLFixture::kSize * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, GLFixture::kSize, GLFixture::kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

RefPtr<Action> rippleForever(float amplitude) {
    auto waves = Waves3D::create(10, Size(20, 10), 10, amplitude);
    return RepeatForever::create(Sequence::create(waves));
}

// A striped picture under the grid node, so that a ripple moves edges.
RefPtr<GridNode> stripedGrid(Scene* scene) {
    auto grid = GridNode::create();
    scene->addChild(grid);
    for (int i = 0; i < 8; ++i) {
        auto stripe = GLFixture::solidSprite(4, 48, {255, static_cast<uint8_t>(i * 30), 0, 255});
        stripe->setPosition(10.0f + 6 * i, 32);
        grid->addChild(stripe);
    }
    return grid;
}

using GridNodeTest = GLFixture;

TEST_F(GridNodeTest, aWaveRipplesTheChildrenAndStoppingItLeavesThemFlat) {
    Scene* scene = runScene();
    auto grid = stripedGrid(scene);
    driver().step();
    const auto flat = screen();

    grid->runAction(rippleForever(8));
    driver().step(20);
    EXPECT_TRUE(grid->isGridActive());
    EXPECT_NE(screen(), flat);

    grid->stopAllActions();
    driver().step();
    EXPECT_FALSE(grid->isGridActive());
    EXPECT_EQ(screen(), flat);
}

// The rippled picture of a small subtree in a corner, taken from a texture of its own size,
// against the same subtree with a transparent screen-sized sprite that makes the grid take the
// whole screen: the frames agree and the small one draws far fewer pixels.
TEST_F(GridNodeTest, theWaveTakesOnlyWhatItsSubtreeDrawsAndShowsItWhereItBelongs) {
    struct Frame {
        std::vector<uint8_t> pixels;
        double screens = 0;
    };
    auto ripple = [this](bool wholeScreen) {
        start({kSize, kSize});
        // What the capture takes, not what drawing its picture leaves out.
        renderer().setTrimTransparent(false);
        Scene* scene = runScene();
        auto grid = GridNode::create();
        grid->setPosition(30, 34);
        scene->addChild(grid);
        for (int i = 0; i < 3; ++i) {
            auto stripe = solidSprite(4, 16, {255, static_cast<uint8_t>(80 * i), 40, 255});
            stripe->setPosition(6.0f * i, 0);
            grid->addChild(stripe);
        }
        if (wholeScreen) {
            auto clear = solidSprite(kSize, kSize, {0, 0, 0, 0});
            clear->setPosition(-30 + kSize / 2.0f, -34 + kSize / 2.0f);
            grid->addChild(clear);
        }
        grid->runAction(rippleForever(8));
        driver().step(20);
        return Frame{screen(), renderer().screensDrawnLastFrame()};
    };
    const Frame whole = ripple(true);
    if (HasFatalFailure() || IsSkipped()) return;
    const Frame small = ripple(false);
    ASSERT_EQ(small.pixels.size(), whole.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < small.pixels.size(); ++i) {
        EXPECT_LE(std::abs(small.pixels[i] - whole.pixels[i]), 1) << "byte " << i;
        differing += small.pixels[i] != whole.pixels[i];
    }
    EXPECT_LE(differing, 8);
    EXPECT_NE(small.pixels, std::vector<uint8_t>(small.pixels.size(), 0));
    EXPECT_LT(small.screens, whole.screens / 2);
}

TEST_F(GridNodeTest, eachRunAddsAWaveAndTheyStopTogether) {
    Scene* scene = runScene();
    auto grid = stripedGrid(scene);
    for (int i = 0; i < 3; ++i) {
        grid->runAction(rippleForever(4));
        driver().step(5);
        EXPECT_EQ(grid->effectCount(), static_cast<size_t>(i + 1));
    }
    grid->stopAllActions();
    EXPECT_EQ(grid->effectCount(), 0u);
}

TEST_F(GridNodeTest, aWaveOfFiniteDurationGoesWhenItEnds) {
    Scene* scene = runScene();
    auto grid = stripedGrid(scene);
    grid->runAction(Waves3D::create(0.5f, Size(15, 20), 10, 10));
    driver().step(5);
    EXPECT_TRUE(grid->isGridActive());
    driver().stepFor(0.6);
    EXPECT_FALSE(grid->isGridActive());
}

TEST(GridNodeWithoutRenderer, isAPlainNodeAndTheWaveStillRunsAndStops) {
    TestDriver driver({64, 64});
    auto scene = Scene::create();
    driver.runScene(scene);
    auto grid = GridNode::create();
    scene->addChild(grid);
    grid->addChild(Sprite::create());
    grid->runAction(rippleForever(10));
    driver.step(3);
    EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(grid->isGridActive());
    grid->stopAllActions();
    EXPECT_FALSE(grid->isGridActive());
    EXPECT_EQ(grid->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace eng::test
