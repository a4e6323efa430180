// When actions run relative to frames and to the node's life: next-frame start, waiting for
// the node to run, hidden nodes, stopping, and callbacks that end their own node.
#include <ostream>
#include <string>

#include "tests/engine/actions/ActionTestScene.h"

namespace eng::test {
namespace {

using ActionLifecycle = ActionTestScene;

// The outer callback runs in step 1 and adds a new action while the node's actions are being
// stepped. That action must wait for step 2, which gives {1, 2}; running it in the same pass would
// give {1, 1}.
TEST_F(ActionLifecycle, aOneCallbackSequenceRunsOnTheNextFrameAndOneStartedFromItOnTheFrameAfter) {
    std::vector<int> log;
    node->runAction(Sequence::create(CallFunc::create([&] {
        log.push_back(steps);
        node->runAction(Sequence::create(note(log)));
    })));
    EXPECT_TRUE(log.empty());  // nothing runs synchronously
    step(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(ActionLifecycle, actionsWaitWhileTheirNodeIsNotRunningAndTheirTimeDoesNotPass) {
    std::vector<int> log;
    auto later = Node::create();
    later->runAction(Sequence::create(DelayTime::create(0.25f), note(log)));
    // The node has no parent yet, so these 30 steps must not count towards its delay.
    step(30);
    EXPECT_TRUE(log.empty());
    scene->addChild(later);
    step(10);
    later->removeFromParentAndCleanup(false);  // paused, not stopped
    step(30);
    scene->addChild(later);
    // The delay needs 15 frames: 10 passed before the removal and 5 pass now. The callback
    // therefore runs in step 30 + 10 + 30 + 5 = 75.
    step(5);
    EXPECT_EQ(log, std::vector<int>{75});
}

// The delay ends in step 15 and the move takes the next 15 frames, so after 30 steps both the
// callback and the position show that hiding the node held nothing back.
TEST_F(ActionLifecycle, actionsRunOnHiddenNodes) {
    std::vector<int> log;
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.25f), note(log), MoveTo::create(0.25f, {5, 5})));
    step(30);
    EXPECT_EQ(log, std::vector<int>{15});
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionLifecycle, stopAllActionsMidSequenceStopsEverythingOfTheNode) {
    std::vector<int> log;
    node->runAction(Sequence::create(DelayTime::create(0.25f), note(log), DelayTime::create(0.25f), note(log)));
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Step 20 lies between the two callbacks, due in steps 15 and 30, so the stop falls inside the
    // second delay.
    step(20);
    node->stopAllActions();
    // Taken after the stop: the endless rotation must add nothing to it during the next 30 steps.
    const float rotation = node->getRotation();
    step(30);
    EXPECT_EQ(log, std::vector<int>{15});
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycle, actionsOfOneNodeStepInRunOrderSoAHandOverStartsFromTheFirstMovesEnd) {
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    node->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {0, 0})));
    // In step 30 the first move reaches 100, and then the sequence starts its own move from there,
    // so 15 frames later it is halfway at 50. Stepped the other way round, the second move would
    // start from about 96.7, where the first stood after 29 frames.
    step(45);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01f);
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

// Ways an action ends its own node mid-step. `mark` must never run: neither the members after
// the one that ends the node, nor the node's other action, which comes later in the same frame.
struct SelfEndCase {
    std::string name;
    // Builds the action under test. Each call of `mark` makes a new callback, so one row can place
    // it in several spots.
    std::function<RefPtr<Action>(Node* n, const std::function<RefPtr<CallFunc>()>& mark)> make;
    // True if the node leaves the scene and must be freed; false if only its actions stop and it
    // stays a child.
    bool removesNode;
};
// Found by GoogleTest through argument-dependent lookup, so a failure prints the row's name
// instead of the struct's raw bytes.
void PrintTo(const SelfEndCase& c, std::ostream* os) { *os << c.name; }


// Captures a plain pointer, so the callback adds no reference of its own to the node. The test
// checks that the node is freed, and an extra owner inside the action would blur that.
RefPtr<CallFunc> removeNode(Node* n) { return CallFunc::create([n] { n->removeFromParent(); }); }
RefPtr<CallFunc> stopActions(Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); }

// The rows nest the ending step in each kind of container, because every container has to notice
// on its own that its node is finished and stop going on to its next member or round.
const SelfEndCase kSelfEndCases[] = {
    {"CallbackRemovesNode", [](Node* n, const auto& mark) { return Sequence::create(removeNode(n), mark()); }, true},
    {"RemoveSelf", [](Node*, const auto& mark) { return Sequence::create(RemoveSelf::create(), mark()); }, true},
    {"CallbackStopsActions", [](Node* n, const auto& mark) { return Sequence::create(stopActions(n), mark()); }, false},
    {"InsideRepeatForever",
     [](Node* n, const auto& mark) { return RepeatForever::create(Sequence::create(removeNode(n), mark())); }, true},
    {"InsideSpawn",
     [](Node* n, const auto& mark) { return Spawn::create(Sequence::create(removeNode(n), mark()), mark()); }, true},
    {"InsideRepeatAfterADelay",
     [](Node* n, const auto& mark) {
         // The delay makes the stop happen in step 6, inside the first of three rounds. Further
         // rounds would fall due within the 20 steps run, so a repeat that carried on would have
         // time to show it.
         return Repeat::create(Sequence::create(DelayTime::create(0.1f), stopActions(n), mark()), 3);
     },
     false},
    {"EasedMoveThenRemoveSelf",
     [](Node*, const auto& mark) {
         // The move ends in step 6 and RemoveSelf follows in that same step, so time left over
         // from an eased action must not carry the sequence on to the mark.
         return Sequence::create(EaseBounceOut::create(MoveTo::create(0.1f, {1, 1})), RemoveSelf::create(), mark());
     },
     true},
};

class ActionEndsItsOwnNode : public ActionTestScene, public ::testing::WithParamInterface<SelfEndCase> {};

TEST_P(ActionEndsItsOwnNode, safelyAndRunsNothingMore) {
    bool marked = false;
    auto mark = [&] { return CallFunc::create([&] { marked = true; }); };
    WeakPtr<Node> weak(node.get());
    Node* raw = node.get();
    raw->runAction(GetParam().make(raw, mark));
    // The node's other action, due in step 6. For rows that end the node at once it checks that
    // later steps run nothing. For rows with a 0.1 s action it falls due in the very step that
    // ends the node, after the first action.
    raw->runAction(Sequence::create(DelayTime::create(0.1f), mark()));
    node = nullptr;  // the scene (and the running actions) hold the last references
    step(20);
    EXPECT_FALSE(marked);
    if (GetParam().removesNode) {
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_FALSE(weak) << "the removed node should be freed once its actions let go";
    } else {
        // Stops the test here if the node is gone, since the next line goes through the weak
        // pointer.
        ASSERT_TRUE(weak);
        EXPECT_EQ(weak->getNumberOfRunningActions(), 0u);
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, ActionEndsItsOwnNode, ::testing::ValuesIn(kSelfEndCases),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace eng::test
