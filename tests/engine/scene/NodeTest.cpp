/*
 * Checks the node tree: draw order, geometry, coordinate conversion, lookup by tag and the running
 * state. Nodes are built by hand and queried directly, and tags serve as identities when an order
 * is compared. Only the running-state test puts its tree into a scene that the Director runs; the
 * others need no frame at all.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"

namespace eng {
namespace {

RefPtr<Node> boxNode(float w, float h, int tag = kNodeDefaultTag) {
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setTag(tag);
    return n;
}

// Flattens the tree into tags in the order of drawing. The root is left out, so a test needs to
// tag only the nodes it compares.
std::vector<int> tagsInDrawOrder(Node* root) {
    std::vector<int> tags;
    for (Node* n : nodesInDrawOrder(root, true))
        if (n != root) tags.push_back(n->getTag());
    return tags;
}

TEST(NodeTest, equalZDrawsInOrderOfArrivalAndReorderingMovesBehindEquals) {
    TestDriver driver;
    auto parent = Node::create();
    for (int tag : {1, 2, 3}) parent->addChild(boxNode(1, 1, tag), 5);
    // Added last but with the lowest z, so it must come out first: z decides before arrival does.
    parent->addChild(boxNode(1, 1, 4), 1);
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{4, 1, 2, 3}));
    parent->getChildByTag(1)->setLocalZOrder(5);  // same z again: now after its equals
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{4, 2, 3, 1}));
}

TEST(NodeTest, globalZDrawsAboveEverythingAcrossParents) {
    TestDriver driver;
    auto root = Node::create();
    auto low = boxNode(1, 1, 1);
    auto high = boxNode(1, 1, 2);
    root->addChild(low, 0);
    root->addChild(high, 100);
    auto deep = boxNode(1, 1, 3);
    low->addChild(deep);
    // By tree order node 3 would follow its parent and come before node 2, giving 1, 3, 2. A
    // global z above the default lifts it over node 2, although its parent has the lower local z.
    deep->setGlobalZOrder(1);
    EXPECT_EQ(tagsInDrawOrder(root), (std::vector<int>{1, 2, 3}));
}

TEST(NodeTest, boundingBoxHonoursAnchorScaleAndRotation) {
    TestDriver driver;
    auto n = boxNode(100, 50);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    n->setScale(2, 0.5f);
    // The size is 100 * 2 by 50 * 0.5, or 200 x 25. With the anchor in the middle the box starts
    // at 200 - 100 = 100 and 300 - 12.5 = 287.5.
    EXPECT_EQ(n->getBoundingBox(), Rect(100, 287.5f, 200, 25));
    n->setScale(1);
    n->setRotation(90);
    const Rect r = n->getBoundingBox();
    // A quarter turn swaps the sides to 50 x 100, so the left edge lies at 200 - 25 = 175.
    EXPECT_NEAR(r.getMinX(), 175, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
    // Hiding the node must not affect its box; the zero scale alone shrinks it to a point at the
    // node's position.
    n->setVisible(false);
    n->setScale(0);
    EXPECT_EQ(n->getBoundingBox().size, Size(0, 0));
    EXPECT_EQ(n->getBoundingBox().origin, Vec2(200, 300));
}

TEST(NodeTest, positiveRotationTurnsClockwiseOnScreen) {
    TestDriver driver;
    auto n = boxNode(10, 10);
    n->setRotation(90);
    const Vec2 right = n->getNodeToParentTransform().apply({1, 0});
    EXPECT_NEAR(right.x, 0, 1e-5);
    // With y pointing up, a clockwise quarter turn takes the x axis to (0, -1).
    EXPECT_NEAR(right.y, -1, 1e-5);
}

TEST(NodeTest, nodeSpaceConversionsRoundTripThroughParents) {
    TestDriver driver;
    auto parent = boxNode(400, 400);
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(30);
    auto child = boxNode(20, 20);
    child->setPosition(10, 10);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({5, 7});
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 7, 1e-3);
}

TEST(NodeTest, childLookupAndRemovalByTag) {
    TestDriver driver;
    auto parent = Node::create();
    // The tag given here replaces the default one that boxNode set.
    parent->addChild(boxNode(1, 1), 0, 102);
    ASSERT_NE(parent->getChildByTag(102), nullptr);
    parent->removeChildByTag(102);
    EXPECT_EQ(parent->getChildByTag(102), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeTest, viewAndGlCoordinatesAreFlippedVertically) {
    TestDriver driver({768, 1024});
    Director* d = Director::getInstance();
    // View coordinates count y from the top and GL ones from the bottom, so y becomes 1024 - y in
    // both directions.
    EXPECT_EQ(d->convertToGL({10, 0}), Vec2(10, 1024));
    EXPECT_EQ(d->convertToUI({10, 1024}), Vec2(10, 0));
}

TEST(NodeTest, runningStateFollowsTheTree) {
    TestDriver driver;
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto child = Node::create();
    layer->addChild(child);
    scene->addChild(layer);
    EXPECT_FALSE(child->isRunning());
    driver.runScene(scene);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // The local reference keeps the child alive, so its state can still be read after the removal.
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

}  // namespace
}  // namespace eng
