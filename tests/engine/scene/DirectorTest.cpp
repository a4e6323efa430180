/*
 * Checks how the Director swaps scenes, plays transitions, pauses and ends, by stepping a
 * TestDriver frame by frame. Each test runs a ProbeScene, whose layer and touch counter show what
 * reached it. Replacing a scene or ending the loop is requested first and takes effect only in a
 * later driver step, so the tests assert on both sides of that step. Weak pointers tell whether
 * the old scene has really been released, which works only once the test has dropped its own
 * strong reference.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/testing/TestDriver.h"

namespace eng {
namespace {

// A scene whose layer counts touches and lifecycle events.
struct ProbeScene {
    // The members are initialised in this order, so the weak pointer at the end can take its
    // target from the scene created here.
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    RefPtr<EventListenerTouchAllAtOnce> listener = EventListenerTouchAllAtOnce::create();
    int touches = 0;
    WeakPtr<Scene> weak{scene.get()};

    ProbeScene() {
        scene->addChild(layer);
        // The callback captures this, so a probe must stay at one address while its listener is
        // registered; the tests hold it as a local or through a unique_ptr.
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++touches; };
        Director::getInstance()->getEventDispatcher().addListener(listener, layer);
    }
};

TEST(DirectorTest, replaceWithoutTransitionSwapsAtTheNextFrameAndReleasesTheOldScene) {
    TestDriver driver;
    auto first = std::make_unique<ProbeScene>();
    driver.runScene(first->scene);
    WeakPtr<Scene> oldScene = first->weak;
    auto second = std::make_unique<ProbeScene>();
    Director::getInstance()->replaceScene(second->scene);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first->scene.get());
    // Drops the test's own references. The replaced scene is still the running one, so it lives on
    // until the step below.
    first.reset();
    driver.step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second->scene.get());
    EXPECT_TRUE(second->layer->isRunning());
    EXPECT_FALSE(oldScene);
}

// The frame count is the transition's length at 60 frames a second, so 0.5 s gives 30.
struct TransitionCase {
    const char* name;
    std::function<RefPtr<Scene>(Scene*)> wrap;
    int frames;
};

class DirectorTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(DirectorTransitionTest, bothScenesRunWhileItPlaysTouchesAreIgnoredAndTheOldSceneEndsOnTime) {
    TestDriver driver;
    auto oldProbe = std::make_unique<ProbeScene>();
    driver.runScene(oldProbe->scene);
    WeakPtr<Scene> oldScene = oldProbe->weak;
    Layer* oldLayer = oldProbe->layer.get();
    int oldTicks = 0;
    oldLayer->schedule([&](float) { ++oldTicks; }, "tick");

    ProbeScene next;
    int newTicks = 0;
    next.layer->schedule([&](float) { ++newTicks; }, "tick");
    Director::getInstance()->replaceScene(GetParam().wrap(next.scene));
    // Gives up the test's strong reference to the old scene only. The probe keeps the layer and
    // the counters, so oldLayer and touches stay readable after the scene is gone.
    oldProbe->scene = nullptr;

    driver.step();
    EXPECT_TRUE(Director::getInstance()->isTransitionRunning());
    EXPECT_TRUE(next.layer->isRunning());
    EXPECT_TRUE(oldLayer->isRunning());
    driver.tap({100, 100});
    EXPECT_EQ(next.touches, 0);
    EXPECT_EQ(oldProbe->touches, 0);

    // One step came before and one follows, and the tap takes the remaining two frames. For the
    // half-second fade that is 1 + 2 + 26 + 1 = 30.
    driver.step(GetParam().frames - 4);
    EXPECT_TRUE(Director::getInstance()->isTransitionRunning());
    EXPECT_TRUE(oldScene);
    driver.step();
    EXPECT_FALSE(Director::getInstance()->isTransitionRunning());
    EXPECT_FALSE(oldScene);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.scene.get());
    // Both scenes ran every frame of the transition.
    EXPECT_EQ(oldTicks, GetParam().frames);
    EXPECT_EQ(newTicks, GetParam().frames);
    driver.tap({100, 100});
    EXPECT_EQ(next.touches, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DirectorTransitionTest,
                         ::testing::Values(
                             TransitionCase{"PageTurn1s", [](Scene* s) -> RefPtr<Scene> { return TransitionPageTurn::create(1.0f, s, true); }, 60},
                             TransitionCase{"Fade05s", [](Scene* s) -> RefPtr<Scene> { return TransitionFade::create(0.5f, s); }, 30},
                             TransitionCase{"Fade01s", [](Scene* s) -> RefPtr<Scene> { return TransitionFade::create(0.1f, s); }, 6}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DirectorTest, stoppedFrameLoopPassesNoTime) {
    TestDriver driver;
    ProbeScene probe;
    driver.runScene(probe.scene);
    int ticks = 0;
    probe.layer->schedule([&](float) { ++ticks; }, "t");
    Director::getInstance()->stopAnimation();
    driver.step(10);
    EXPECT_EQ(ticks, 0);
    Director::getInstance()->startAnimation();
    driver.step(2);
    // Two steps give two ticks: the ten stopped frames are not made up for after the restart.
    EXPECT_EQ(ticks, 2);
}

TEST(DirectorTest, endFromAnotherThreadEndsTheLoop) {
    TestDriver driver;
    ProbeScene probe;
    driver.runScene(probe.scene);
    std::thread t([] { Director::getInstance()->end(); });
    // Joining first guarantees that the request was made before the step that must act on it.
    t.join();
    driver.step();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_FALSE(probe.layer->isRunning());
}

}  // namespace
}  // namespace eng
