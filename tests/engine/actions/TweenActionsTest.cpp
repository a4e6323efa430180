// Timing, in-between values and exact end states of the tween actions, one table row per kind.
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/actions/ActionTestScene.h"

namespace eng::test {
namespace {

// One row: prepare the node, make the action, and read the value it changes. The rows share one
// test body, so every reading has to come back as a Vec2.
struct TweenCase {
    std::string name;
    // Left empty in rows that start from a new node's default state; the test checks for that
    // before calling it.
    std::function<void(Node&)> setup;
    std::function<RefPtr<FiniteTimeAction>()> make;
    std::function<Vec2(const Node&)> read;
    int frames;      // steps at 60 fps until the action is done
    int probeFrame;  // 0: no in-between check
    Vec2 atProbe;
    Vec2 atEnd;      // compared exactly
};
void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }


Vec2 position(const Node& n) { return n.getPosition(); }
Vec2 scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
// A single value goes into x with y fixed at 0, so the same two comparisons fit these rows too.
Vec2 rotation(const Node& n) { return {n.getRotation(), 0}; }
Vec2 opacity(const Node& n) { return {static_cast<float>(n.getOpacity()), 0}; }

void at10x20(Node& n) { n.setPosition(10, 20); }
// Returns the setup step with the angle held by value, as it is called long after this function
// has returned.
auto rotated(float deg) { return [deg](Node& n) { n.setRotation(deg); }; }
auto withOpacity(uint8_t o) { return [o](Node& n) { n.setOpacity(o); }; }

// Probe values follow from the share of time passed. MoveTo at frame 15 of 30 is halfway from 10
// to 110, so x is 60. FadeTo at frame 10 is a third of 145, or 48 as a whole number. RotateTo from
// 170 to -170 turns 20 degrees up through 180, yet ends on -170 as given, not on 190; RotateBy
// keeps 370 unwrapped. JumpTo at a quarter of its time is at x 35, with the full hop height of 30
// added to y 20. A zero-length action is done after one frame.
const TweenCase kCases[] = {
    {"MoveTo", at10x20, [] { return MoveTo::create(0.5f, {110, -20}); }, position, 30, 15, {60, 0}, {110, -20}},
    {"MoveBy", at10x20, [] { return MoveBy::create(0.5f, {100, -40}); }, position, 30, 15, {60, 0}, {110, -20}},
    // A quarter of the way through two hops is the top of the first one.
    {"JumpTo", at10x20, [] { return JumpTo::create(1, {110, 20}, 30, 2); }, position, 60, 15, {35, 50}, {110, 20}},
    {"JumpToLandsBetweenHops", at10x20, [] { return JumpTo::create(1, {110, 20}, 30, 2); }, position, 60, 30,
     {60, 20}, {110, 20}},
    {"JumpBy", at10x20, [] { return JumpBy::create(0.5f, {100, 40}, 20, 1); }, position, 30, 15, {60, 60}, {110, 60}},
    {"ScaleToUniform", {}, [] { return ScaleTo::create(0.5f, 3); }, scale, 30, 15, {2, 2}, {3, 3}},
    {"ScaleToXY", {}, [] { return ScaleTo::create(0.5f, 2, 0.5f); }, scale, 30, 15, {1.5f, 0.75f}, {2, 0.5f}},
    {"ScaleByUniform", [](Node& n) { n.setScale(1.5f); }, [] { return ScaleBy::create(0.5f, 2); }, scale, 30, 15,
     {2.25f, 2.25f}, {3, 3}},
    {"ScaleByXY", {}, [] { return ScaleBy::create(0.5f, 2, 3); }, scale, 30, 15, {1.5f, 2}, {2, 3}},
    {"RotateToOvenButton", rotated(180), [] { return RotateTo::create(8, 0); }, rotation, 480, 240, {90, 0}, {0, 0}},
    {"RotateToTakesTheShortWayThrough180", rotated(170), [] { return RotateTo::create(0.5f, -170); }, rotation, 30,
     15, {180, 0}, {-170, 0}},
    {"RotateToTakesTheShortWayThrough360", rotated(350), [] { return RotateTo::create(0.5f, 10); }, rotation, 30, 15,
     {360, 0}, {10, 0}},
    {"RotateToAtOnce", rotated(30), [] { return RotateTo::create(0, -50); }, rotation, 1, 0, {}, {-50, 0}},
    {"RotateBy", rotated(10), [] { return RotateBy::create(0.5f, 360); }, rotation, 30, 15, {190, 0}, {370, 0}},
    {"FadeTo", withOpacity(0), [] { return FadeTo::create(0.5f, 145); }, opacity, 30, 10, {48, 0}, {145, 0}},
    {"FadeToEndsOnTheExactValue", withOpacity(255), [] { return FadeTo::create(1, 254); }, opacity, 60, 0, {},
     {254, 0}},
    {"FadeIn", withOpacity(0), [] { return FadeIn::create(0.5f); }, opacity, 30, 10, {85, 0}, {255, 0}},
    {"FadeOut", {}, [] { return FadeOut::create(0.5f); }, opacity, 30, 10, {170, 0}, {0, 0}},
    {"DelayTime", at10x20, [] { return DelayTime::create(0.5f); }, position, 30, 15, {10, 20}, {10, 20}},
    // Bounce-out at half time: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 of the way.
    {"EaseBounceOut", at10x20, [] { return EaseBounceOut::create(MoveTo::create(1, {110, 20})); }, position, 60, 30,
     {86.5625f, 20}, {110, 20}},
};

class TweenActions : public ActionTestScene, public ::testing::WithParamInterface<TweenCase> {};

// Checks the length from both sides: the action must still be running after every earlier frame
// and be gone after the last one.
TEST_P(TweenActions, reachTheirEndStateExactlyOnTheirLastFrame) {
    const TweenCase& c = GetParam();
    if (c.setup) c.setup(*node);
    node->runAction(c.make());
    for (int f = 1; f <= c.frames; ++f) {
        step();
        if (f == c.probeFrame) {
            EXPECT_NEAR(c.read(*node).x, c.atProbe.x, 0.01f) << "frame " << f;
            EXPECT_NEAR(c.read(*node).y, c.atProbe.y, 0.01f) << "frame " << f;
        }
        // Stops at the first early end; otherwise every remaining frame would report the same
        // failure.
        if (f < c.frames) {
            ASSERT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early, frame " << f;
        }
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Compared without tolerance, unlike the probe: the last step has to set the target itself,
    // not a sum of small rounding errors.
    EXPECT_EQ(c.read(*node), c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenActions, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

// The move is made while the node is at 0 and the node is then placed at 100. Ending at 110 shows
// that the start is read at the first step; a start read on creation would end at 10.
TEST_F(ActionTestScene, tweensStartFromWhereTheNodeIsWhenTheyStartNotWhenMade) {
    auto move = MoveBy::create(0.25f, {10, 0});
    node->setPosition(100, 0);  // after creation, before the first step
    node->runAction(move);
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(110, 0));
}

// A node that also takes progress values, which makes it something ProgressFromTo can drive. It
// only stores what it is given.
class ProgressNode : public Node, public ProgressTarget {
public:
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    // Starts outside the 0 to 100 range, so a value that was never set cannot pass for 0 percent.
    float percent = -1;
};

TEST_F(ActionTestScene, progressFromToDrivesAProgressTargetAndIgnoresOtherNodes) {
    auto bar = make<ProgressNode>();
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(8, 0, 100));
    node->runAction(ProgressFromTo::create(8, 0, 100));  // a plain node: nothing to drive
    // 8 s are 480 frames, so one frame is 1/480 of the way, about 0.21 percent.
    step(1);
    EXPECT_NEAR(bar->percent, 100 * kFrame / 8, 1e-3);
    step(239);
    EXPECT_NEAR(bar->percent, 50, 1e-3);
    // Frames 241 to 480. The end value is compared exactly, and the action on the plain node must
    // also finish by then although it drives nothing.
    step(240);
    EXPECT_EQ(bar->percent, 100);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace eng::test
