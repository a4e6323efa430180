/*
 * Checks when timers fire, in whole frames of 1/60 s. The fixture puts a layer into a running
 * scene, callbacks scheduled on it count their calls, and the driver's steps are what moves time
 * on. The cases cover one-shots, repeats, intervals shorter than a frame, cancelling, and nodes
 * outside the running tree.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"

namespace eng {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        driver.runScene(scene);
    }
    TestDriver driver;
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
};

TEST_F(SchedulerTest, oneShotFiresOnTheNextFrameAtTheEarliest) {
    int calls = 0;
    layer->scheduleOnce([&](float) { ++calls; }, 0, "once");
    EXPECT_EQ(calls, 0);
    driver.step();
    EXPECT_EQ(calls, 1);
    driver.step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(layer->isScheduled("once"));
}

TEST_F(SchedulerTest, oneShotDelayCountsFromTheFrameAfterScheduling) {
    int firedAt = -1;
    int frame = 0;
    layer->scheduleOnce([&](float) { firedAt = frame; }, 0.6f, "later");
    // The cap of 100 frames ends the loop if the timer never fires, and firedAt then stays -1.
    while (firedAt < 0 && frame < 100) {
        ++frame;
        driver.step();
    }
    // 0.6 s * 60 frames a second = 36.
    EXPECT_EQ(firedAt, 36);
}

TEST_F(SchedulerTest, subFrameIntervalCatchesUpToTheNominalRate) {
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0.01f, "tick");
    driver.step(60);  // one second
    // A frame lasts about 0.0167 s, longer than the interval, so some frames must call twice to
    // reach 100 calls in 60 frames.
    EXPECT_EQ(ticks, 100);
    driver.step(540);  // ten seconds in all
    EXPECT_EQ(ticks, 1000);
}

TEST_F(SchedulerTest, unschedulingInsideTheCallbackStopsTheCallsStillDueThatFrame) {
    int ticks = 0;
    layer->schedule(
        [&](float) {
            if (++ticks == 3) layer->unschedule("tick");
        },
        0.01f, "tick");
    driver.step(10);
    // Ten frames last 0.167 s, time for 16 calls had the timer stayed.
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, repeatCountAndFirstDelay) {
    std::vector<uint64_t> frames;
    layer->schedule([&](float) { frames.push_back(Director::getInstance()->getFrameIndex()); }, 0.5f, 2, 1.0f, "r");
    const uint64_t start = Director::getInstance()->getFrameIndex();
    // Long enough to expose a wrong fourth call, which would fall due at frame 150.
    driver.step(200);
    ASSERT_EQ(frames.size(), 3u);  // first call plus two repeats
    EXPECT_EQ(frames[0] - start, 60u);
    EXPECT_EQ(frames[1] - start, 90u);
    EXPECT_EQ(frames[2] - start, 120u);
}

TEST_F(SchedulerTest, perFrameTimerRunsOncePerFrameInRegistrationOrder) {
    std::string order;
    layer->schedule([&](float) { order += 'a'; }, "a");
    layer->schedule([&](float) { order += 'b'; }, "b");
    driver.step(2);
    EXPECT_EQ(order, "abab");
}

TEST_F(SchedulerTest, timersOfANodeThatIsNotRunningWaitUntilItEnters) {
    auto loose = Node::create();
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, "t");
    driver.step(3);
    EXPECT_EQ(calls, 0);
    layer->addChild(loose);
    driver.step(2);
    // Only the two frames after entering count; the three spent outside the tree are not made up.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, removingANodeWithCleanupCancelsItsTimers) {
    auto child = Node::create();
    layer->addChild(child);
    int calls = 0;
    child->scheduleOnce([&](float) { ++calls; }, 0.25f, "t");
    child->removeFromParent();
    layer->addChild(child);
    // 30 frames are 0.5 s, twice the delay, so a timer that had survived the removal would have
    // fired by now.
    driver.step(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace eng
