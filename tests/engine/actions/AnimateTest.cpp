// Frame animation: when each frame is shown, loops, keeping the last frame, and the default
// setter on a real sprite.
#include <string>
#include <utility>

#include "engine/texture/Sprite.h"
#include "tests/engine/actions/ActionTestScene.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng::test {
namespace {

using Shown = std::vector<std::pair<int, std::string>>;

class AnimateFrames : public ActionTestScene {
protected:
    // Stands in for the sprite's image setter, so these tests need no image files. It notes the
    // step and file of each call, which also exposes a frame that is set twice.
    Animate::FrameSetter recorder() {
        return [this](Node*, const std::string& file) { shown.emplace_back(steps, file); };
    }
    Shown shown;
};

// The first frame appears in step 1, not when the action is started. The others follow when 0.1 s
// and 0.2 s have passed, in steps 6 and 12. The action ends in step 18, and the remaining 12 steps
// must set nothing.
TEST_F(AnimateFrames, showsEachFrameForItsDelayAndKeepsTheLast) {
    auto anim = Animate::create({"a", "b", "c"}, 0.1f, 1, recorder());
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    node->runAction(anim);
    step(30);
    EXPECT_EQ(shown, (Shown{{1, "a"}, {6, "b"}, {12, "c"}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Two loops of 0.2 s take 24 steps, and "a" returns in step 12, exactly where the second loop
// begins.
TEST_F(AnimateFrames, loopsTheGivenNumberOfTimes) {
    node->runAction(Animate::create({"a", "b"}, 0.1f, 2, recorder()));
    step(30);
    EXPECT_EQ(shown, (Shown{{1, "a"}, {6, "b"}, {12, "a"}, {18, "b"}}));
}

// A round lasts 0.4 s, or 24 steps. The next round shows its first frame in the step that ends the
// old one, so no frame is lost between rounds.
TEST_F(AnimateFrames, repeatedForEverStartsOverOnTime) {
    node->runAction(RepeatForever::create(Animate::create({"a", "b"}, 0.2f, 1, recorder())));
    step(40);
    EXPECT_EQ(shown, (Shown{{1, "a"}, {12, "b"}, {24, "a"}, {36, "b"}}));
}

// Runs outside the fixture, so it starts and destroys the director itself. The two images differ
// in size to show that the sprite takes on the size of the new one.
TEST(AnimateSprite, replacesTheSpritesImageAndAdoptsEachFramesSize) {
    TempFolder dir;
    ASSERT_TRUE(writeImage(dir / "egg1.png", 10, 10));
    ASSERT_TRUE(writeImage(dir / "egg2.png", 20, 12));
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(kFrame);
    auto sprite = Sprite::create(dir / "egg1.png");
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    // No setter is passed, so the default one has to change the sprite. Both frames take 24 steps,
    // fewer than the 30 run below.
    sprite->runAction(Animate::create({dir / "egg1.png", dir / "egg2.png"}, 0.2f));
    for (int i = 0; i < 30; ++i) Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(sprite->getFileName(), dir / "egg2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    Director::destroyInstance();
}

}  // namespace
}  // namespace eng::test
