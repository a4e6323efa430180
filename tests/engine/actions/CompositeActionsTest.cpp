// Sequence, spawn, repeat and repeat-for-ever: order, duration and time carried over.
#include <ostream>
#include <string>

#include "tests/engine/actions/ActionTestScene.h"

namespace eng::test {
namespace {

using CompositeActions = ActionTestScene;

// One timeline: the frame time, the delays in order, and the step in which each delay's callback
// is due.
struct CarryCase {
    std::string name;
    float dt;
    std::vector<float> delays;  // each followed by a noted callback
    std::vector<int> expected;  // steps in which the callbacks run
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }


// Without carry-over the later callbacks would slip by whole frames (3, 6 and 2, 4, 6).
const CarryCase kCarryCases[] = {
    {"QuarterSecondsAt60fps", kFrame, {0.25f, 0.25f}, {15, 30}},
    {"QuarterSecondsAt10fps", 0.1f, {0.25f, 0.25f}, {3, 5}},
    {"LongerDelaysThanTheFrame", 0.25f, {0.3f, 0.3f, 0.3f}, {2, 3, 4}},
};

class SequenceCarryOver : public ActionTestScene, public ::testing::WithParamInterface<CarryCase> {};

// At 0.1 s per step the first 0.25 s delay ends in step 3 with 0.05 s left over. The second delay
// starts with that and ends at 0.5 s, in step 5. Delays of 0.3 s at 0.25 s per step end at 0.3,
// 0.6 and 0.9 s, so in steps 2, 3 and 4.
TEST_P(SequenceCarryOver, aTimelineOfDelaysAddsUpInSeconds) {
    const CarryCase& c = GetParam();
    std::vector<int> log;
    ActionList members;
    for (float d : c.delays) {
        members.push_back(DelayTime::create(d));
        members.push_back(note(log));
    }
    node->runAction(Sequence::create(members));
    // Runs two steps past the last expected callback, so that a late or repeated one shows up in
    // the log.
    step(c.expected.back() + 2, c.dt);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Timelines, SequenceCarryOver, ::testing::ValuesIn(kCarryCases),
                         [](const auto& row) { return row.param.name; });

TEST_F(CompositeActions, sequenceMembersRunOneAfterAnotherEachFromWhereThePreviousLeftOff) {
    auto seq = Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveTo::create(0.25f, {10, 10}),
                                MoveBy::create(0.25f, {0, -10}));
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
    node->runAction(seq);
    // Each leg ends on its frame; the next one has already begun with the time left over.
    step(15);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    // Step 44 is one frame short of the full 0.75 s, so the sequence must still be running. Step
    // 45 completes it.
    step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The node starts hidden so that "visible=1" proves Show ran before the first callback. A RotateTo
// of zero length counts as instant as well, so everything between the two delays happens in step
// 6.
TEST_F(CompositeActions, instantMembersReachedInOneStepAllRunInThatStepInOrder) {
    node->setVisible(false);
    std::vector<std::string> seen;
    std::vector<int> late;
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), Show::create(),
        CallFunc::create([&] { seen.push_back("a visible=" + std::to_string(node->isVisible())); }),
        Place::create({5, 6}), RotateTo::create(0, 90),
        CallFunc::create([&] { seen.push_back("b x=" + std::to_string(int(node->getPositionX())) + " rot=" +
                                              std::to_string(int(node->getRotation()))); }),
        Hide::create(), DelayTime::create(0.1f), note(late)));
    step(5);
    EXPECT_TRUE(seen.empty());
    step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a visible=1", "b x=5 rot=90"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(late.empty());
    // The second delay starts in step 6, right after the instant members, and ends 6 frames later
    // in step 12.
    step(6);
    EXPECT_EQ(late, std::vector<int>{12});
}

TEST_F(CompositeActions, spawnRunsMembersTogetherForTheLongestDuration) {
    std::vector<int> log;
    auto spawn = Spawn::create(MoveTo::create(0.5f, {100, 0}), ScaleTo::create(1, 2), note(log));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(Sequence::create(spawn, note(log)));
    // Halfway through the spawn the shorter move is done and must stay at its end, while the scale
    // is midway between 1 and 2.
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    step(30);
    // The callback inside the spawn runs in the first step. The one after it waits for the longest
    // member, the 1 s scale, and so runs in step 60.
    EXPECT_EQ(log, (std::vector<int>{1, 60}));
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(CompositeActions, repeatRestartsItsActionTheGivenNumberOfTimes) {
    std::vector<int> log;
    auto repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), note(log)), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    node->runAction(repeat);
    // Each round takes 15 steps and moves on from where the last one ended, to 10, 20 and 30. The
    // 5 steps after the third round show that no fourth one starts.
    step(50);
    EXPECT_EQ(log, (std::vector<int>{15, 30, 45}));
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, repeatOfAnInstantActionRunsAllRoundsInOneStep) {
    std::vector<int> log;
    node->runAction(Repeat::create(note(log), 3));
    // All three rounds fall in step 1; the second step shows that nothing is left to run.
    step(2);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1}));
}

TEST_F(CompositeActions, repeatForeverCarriesTimeIntoEachRound) {
    std::vector<int> log;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), note(log))));
    // The rounds end at 0.25, 0.5, 0.75 and 1.0 s, so in steps 3, 5, 8 and 10. Restarting each
    // round from zero time would give 3, 6 and 9.
    step(10, 0.1f);
    EXPECT_EQ(log, (std::vector<int>{3, 5, 8, 10}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A round without length uses up no time, so carrying time over could loop without end inside a
// single step. One round per step is the limit.
TEST_F(CompositeActions, repeatForeverRunsAZeroLengthActionOncePerStep) {
    std::vector<int> log;
    node->runAction(RepeatForever::create(Sequence::create(note(log), Show::create())));
    step(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(CompositeActions, repeatForeverCapturesStartValuesAtEachRestart) {
    // Each round doubles the scale it finds at its start: 1 to 2, 4 and then 8 after three rounds
    // of 15 steps. With the first start value kept, it would come back to 2 every time.
    node->runAction(RepeatForever::create(ScaleBy::create(0.25f, 2)));
    step(45);
    EXPECT_NEAR(node->getScale(), 8, 1e-3);
    // Three legs per round after the first: up to 20, down by 10, so each round moves 10 up.
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.25f, {0, 20}), MoveBy::create(0.25f, {0, -10}))));
    // One whole round of 30 steps: up from 0 to 20, then back down by 10.
    step(30);
    EXPECT_NEAR(other->getPositionY(), 10, 1e-3);
    step(8);  // just past the middle of the second round's first leg: from 10 to 20
    EXPECT_NEAR(other->getPositionY(), 10 + 10 * (8 / 15.f), 0.05f);
}

}  // namespace
}  // namespace eng::test
