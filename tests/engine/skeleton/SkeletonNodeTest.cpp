/*
 * Checks that a skeleton loaded from a JSON file and an atlas poses its bones, draws its slots and
 * plays its animation as the data says. The fixture writes a small rig into the driver's writable
 * folder, where SkeletonNode::create finds it by name. Bone positions are read through
 * getBoneTransform after stepping the driver, and drawing is captured by a recording renderer. A
 * node has to be in the running scene for its animation to advance, while drawing also works
 * without one.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/progress/RecordingRenderer.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

// Two bones: "root" at (10, 0), and "arm" 100 to the right of it. Over 1 s the root turns by
// 90 degrees (counter-clockwise) and the arm moves up by 20 and doubles in x scale.
constexpr const char* kSkeleton = R"({
  "bones": [
    {"name": "root", "parent": null, "x": 10, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1},
    {"name": "arm", "parent": "root", "x": 100, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "hand"}
  ],
  "animations": {
    "wave": {"duration": 1, "bones": {
      "root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 20}],
              "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 1}]}
    }}
  }
})";

// After the blank line comes the page's image, then one region a line as name, x, y, width and
// height. Both regions fit the 64 x 32 image that SetUp writes.
constexpr const char* kAtlas = "\nrig.png\nbody 0 0 40 30\nhand 40 0 10 8\n";

class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeImage(d.writablePath() + "rig.png", 64, 32));
        write("rig.json", kSkeleton);
        write("rig.atlas", kAtlas);
        scene = Scene::create();
        d.runScene(scene);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(d.writablePath() + name) << text; }

    // Maps a point in the bone's own space, by default its origin. An unknown bone fails the test
    // and gives the zero vector instead of reading an empty optional.
    Vec2 bonePoint(const SkeletonNode& s, const char* bone, Vec2 p = {}) const {
        auto t = s.getBoneTransform(bone);
        EXPECT_TRUE(t.has_value());
        return t ? t->apply(p) : Vec2();
    }

    TestDriver d;
    RefPtr<Scene> scene;
};

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST_F(SkeletonNodeTest, posesBonesByTheirKeysAndHoldsTheLastFrame) {
    auto s = SkeletonNode::create("rig.json", "rig.atlas", 1.0f);
    ASSERT_TRUE(s);
    scene->addChild(s);
    expectNear(bonePoint(*s, "arm"), {110, 0});  // setup pose
    ASSERT_TRUE(s->setAnimation(0, "wave", false));

    struct Key { double at; Vec2 arm; Vec2 armTip; };  // arm origin and the point (10, 0) of the arm
    // At 0.5 s the arm sits at (100, 20) in root space. Turned by 45 degrees and moved by the
    // root's 10, that is about (66.6, 84.9). The tip's 10 is stretched to 15, so it starts from
    // (115, 20). At 1 s the quarter turn takes (100, 20) to (-20, 100), and the tip, now stretched
    // to 20, from (120, 20) to (-20, 120). The arm's last translate key is at 0.5 s, so its 20
    // holds from there on.
    const Key keys[] = {
        // 0.5 s: root turned 45 degrees; arm 20 up in root space, x scale 1.5.
        {0.5, Vec2(10 + 100 * 0.70710678f - 20 * 0.70710678f, 100 * 0.70710678f + 20 * 0.70710678f),
         Vec2(10 + 115 * 0.70710678f - 20 * 0.70710678f, 115 * 0.70710678f + 20 * 0.70710678f)},
        // 1 s and after: root at 90 degrees; the pose holds.
        {1.0, Vec2(10 - 20, 100), Vec2(10 - 20, 120)},
        {3.0, Vec2(10 - 20, 100), Vec2(10 - 20, 120)},
    };
    double t = 0;
    for (const Key& k : keys) {
        SCOPED_TRACE(k.at);
        // The keys hold absolute times, so only the difference from the previous one is stepped.
        d.stepFor(k.at - t);
        t = k.at;
        expectNear(bonePoint(*s, "arm"), k.arm);
        expectNear(bonePoint(*s, "arm", {10, 0}), k.armTip);
    }
    EXPECT_TRUE(s->isAnimationComplete());
    // The time stops at the duration of 1 s although 3 s have passed.
    EXPECT_FLOAT_EQ(s->getAnimationTime(), 1);
}

TEST_F(SkeletonNodeTest, drawsEachSlotsRegionCentredOnItsBoneInSlotOrder) {
    auto s = SkeletonNode::create("rig.json", "rig.atlas", 2.0f);
    ASSERT_TRUE(s);
    testing::RecordingRenderer r;
    s->draw(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 2u);
    // Texture rectangles stay in atlas pixels; the skeleton scale affects only the world
    // transform.
    EXPECT_EQ(r.quads[0].texRect, Rect(0, 0, 40, 30));
    EXPECT_EQ(r.quads[1].texRect, Rect(40, 0, 10, 8));
    // Skeleton scale 2: the hand's bone is at (220, 0) and its 10 x 8 image spans 20 x 16.
    expectNear(r.quads[1].world.apply({0, 0}), {210, -8});
    // The bone is at (10 + 100) * 2 = 220. Half the scaled image is 10 by 8, so the corners lie at
    // 210 and 230 across, and at -8 and 8 in height.
    expectNear(r.quads[1].world.apply({10, 8}), {230, 8});
}

TEST_F(SkeletonNodeTest, aLoopingAnimationWrapsAndAnUnknownOneIsRefused) {
    auto s = SkeletonNode::create("rig.json", "rig.atlas", 1.0f);
    scene->addChild(s);
    EXPECT_FALSE(s->setAnimation(0, "dance", false));
    // The animation exists, but a track other than 0 is refused.
    EXPECT_FALSE(s->setAnimation(1, "wave", false));
    ASSERT_TRUE(s->setAnimation(0, "wave", true));
    d.stepFor(1.25);
    // 1.25 s wraps to 0.25 s. The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(s->getAnimationTime(), 0.25, 0.02);
    EXPECT_FALSE(s->isAnimationComplete());
}

TEST_F(SkeletonNodeTest, badFilesGiveNoNode) {
    // The parent names a bone that is not defined, so the skeleton cannot be built.
    write("bad.json", R"({"bones": [{"name": "a", "parent": "nobody"}]})");
    // The atlas text is well formed, but its page image does not exist.
    write("noPage.atlas", "missing.png\nbody 0 0 4 4\n");
    EXPECT_FALSE(SkeletonNode::create("nothing.json", "rig.atlas", 1));
    EXPECT_FALSE(SkeletonNode::create("bad.json", "rig.atlas", 1));
    EXPECT_FALSE(SkeletonNode::create("rig.json", "noPage.atlas", 1));
    EXPECT_TRUE(d.logged("nothing.json"));
    EXPECT_TRUE(d.logged("bad.json"));
}

TEST_F(SkeletonNodeTest, thePackagedLoadingFigurePlaysToItsEnd) {
    auto s = SkeletonNode::create("food_loading_screen.json", "food_loading_screen.atlas", 1.0f);
    ASSERT_TRUE(s);
    scene->addChild(s);
    ASSERT_TRUE(s->setAnimation(0, "loading_ani", false));
    testing::RecordingRenderer r;
    s->draw(r, AffineTransform::identity());
    EXPECT_GT(r.quads.size(), 3u);
    // Without looping the animation completes only if it lasts no longer than these 11 s.
    d.stepFor(11);
    EXPECT_TRUE(s->isAnimationComplete());
}

}  // namespace
}  // namespace eng
