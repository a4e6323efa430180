// Transitions drawn for real: the fade through a colour and the backwards page turn.
#include "engine/scene/TransitionScene.h"
#include "tests/engine/render/GLFixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

RefPtr<Scene> solidScene(Color4B c) {
    auto scene = Scene::create();
    auto fill = GLFixture::solidSprite(GLFixture::kSize, GLFixture::kSize, c);
    fill->setAnchorPoint({0, 0});
    scene->addChild(fill);
    return scene;
}

float progressShown() {
    auto* t = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    return t ? t->getProgress() : 1;
}

uint8_t scaled(uint8_t v, float k) { return static_cast<uint8_t>(std::lround(v * std::clamp(k, 0.0f, 1.0f))); }

using TransitionDrawTest = GLFixture;

TEST_F(TransitionDrawTest, aFadeDarkensTheOldSceneToTheColourThenBrightensTheNewOne) {
    driver().runScene(solidScene(kRed));
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, solidScene(kGreen)));
    bool sawOld = false, sawNew = false;
    while (Director::getInstance()->isTransitionRunning() || !sawOld) {
        driver().step();
        if (!Director::getInstance()->isTransitionRunning()) break;
        const float p = progressShown();
        const Color4B px = screenPixel(32, 32);
        if (p < 0.5f) {
            sawOld = true;
            EXPECT_TRUE(near(px, {scaled(255, 1 - 2 * p), 0, 0, 255}, 3)) << p;
        } else {
            sawNew = true;
            EXPECT_TRUE(near(px, {0, scaled(255, 2 * p - 1), 0, 255}, 3)) << p;
        }
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
    driver().step();
    EXPECT_TRUE(near(screenPixel(32, 32), kGreen));
}

TEST_F(TransitionDrawTest, aBackwardsPageTurnFoldsTheOldSceneAwayOverTheNewOne) {
    driver().runScene(solidScene(kRed));
    Director::getInstance()->replaceScene(TransitionPageTurn::create(1.0f, solidScene(kGreen), true));
    driver().step();
    // At the start the old page still covers the screen.
    EXPECT_TRUE(near(screenPixel(4, 32), kRed, 40));
    EXPECT_TRUE(near(screenPixel(60, 32), kRed));
    driver().stepUntil([] { return progressShown() >= 0.5f; });
    // Half way the new scene shows where the page has lifted away, the old page lies flat
    // on the other side.
    EXPECT_TRUE(near(screenPixel(4, 32), kGreen));
    EXPECT_TRUE(near(screenPixel(60, 32), kRed));
    driver().stepUntil([] { return !Director::getInstance()->isTransitionRunning(); });
    for (int x : {2, 32, 62}) EXPECT_TRUE(near(screenPixel(x, 32), kGreen)) << x;
}

}  // namespace
}  // namespace eng::test
