/*
 * Feeds synthetic touches and key presses through a TestDriver and checks which listeners hear
 * them, in what order and at what point. The fixture runs one scene; its helpers hang a new node
 * on that scene, attach a listener whose callbacks append short marks to a shared log, and
 * register it with the Director's dispatcher. Comparing the whole log catches a missing, an extra
 * and a misplaced call alike.
 */
#include <gtest/gtest.h>

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"

namespace eng {
namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // The scene has to be running before touches are sent, because listeners on nodes that are
        // not running get nothing.
        driver.runScene(scene);
    }

    // A layer at z with an all-at-once listener that logs "<name><phase>" (b, m, e).
    RefPtr<EventListenerTouchAllAtOnce> allAtOnce(const std::string& name, int z) {
        auto layer = Layer::create();
        scene->addChild(layer, z);
        auto l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event*) { log += name + "b "; };
        l->onTouchesMoved = [this, name](const std::vector<Touch*>&, Event*) { log += name + "m "; };
        l->onTouchesEnded = [this, name](const std::vector<Touch*>&, Event*) { log += name + "e "; };
        dispatcher().addListener(l, layer);
        return l;
    }
    // A one-by-one listener on its own node at z. What onTouchBegan returns decides whether it
    // claims the touch; no move callback is set, so only b and e marks can appear.
    RefPtr<EventListenerTouchOneByOne> claimer(const std::string& name, int z, bool claims) {
        auto node = Node::create();
        scene->addChild(node, z);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name, claims](Touch*, Event*) { log += name + "b "; return claims; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        dispatcher().addListener(l, node);
        return l;
    }
    static EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Declared before the scene, so it is constructed first and destroyed after the scene
    // reference is released.
    TestDriver driver;
    RefPtr<Scene> scene;
    std::string log;
};

TEST_F(EventDispatcherTest, allAtOnceListenersAllReceiveTopmostFirst) {
    allAtOnce("low", 1);
    allAtOnce("high", 105);
    driver.tap({10, 10});
    // "low" was registered first, so registration order would put lowb in front; z 105 against z 1
    // decides instead. Both listeners hear one phase before either hears the next.
    EXPECT_EQ(log, "highb lowb highe lowe ");
}

TEST_F(EventDispatcherTest, aClaimedTouchGoesToItsClaimerOnly) {
    allAtOnce("scene", 0);
    claimer("menu", 1, true);
    driver.tap({10, 10});
    EXPECT_EQ(log, "menub menue ");
}

TEST_F(EventDispatcherTest, anUnclaimedTouchFallsThroughToTheScene) {
    allAtOnce("scene", 0);
    claimer("menu", 1, false);
    driver.tap({10, 10});
    // Returning false from onTouchBegan costs the claimer the rest of the touch: there is a menub
    // but no menue.
    EXPECT_EQ(log, "menub sceneb scenee ");
}

TEST_F(EventDispatcherTest, aDisabledListenerGetsNothingButATouchBegunMeanwhileStillEnds) {
    auto l = allAtOnce("scene", 0);
    l->setEnabled(false);
    driver.touchDown({10, 10});
    driver.touchMove({12, 10});
    // The press and the first move fall in the disabled stretch and log nothing. Once enabled
    // again the listener joins the touch midway, with a move and an end but no replayed sceneb.
    l->setEnabled(true);
    driver.touchMove({14, 10});
    driver.touchUp({14, 10});
    EXPECT_EQ(log, "scenem scenee ");
}

TEST_F(EventDispatcherTest, listenersOfNodesThatAreNotRunningGetNothing) {
    auto loose = Layer::create();
    auto l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log += "loose "; };
    dispatcher().addListener(l, loose);
    driver.tap({10, 10});
    EXPECT_EQ(log, "");
}

TEST_F(EventDispatcherTest, cleanupRemovesTheNodesListeners) {
    auto l = allAtOnce("gone", 0);
    Node* layer = l->getNode();
    // The node is read from the listener beforehand because getNode() is null once the removal has
    // cleaned up; the raw pointer is not used again.
    layer->removeFromParent();
    EXPECT_EQ(l->getNode(), nullptr);
    driver.tap({10, 10});
    EXPECT_EQ(log, "");
}

TEST_F(EventDispatcherTest, keysReachEnabledKeyboardListeners) {
    auto layer = Layer::create();
    scene->addChild(layer);
    auto k = EventListenerKeyboard::create();
    std::vector<KeyCode> released;
    k->onKeyReleased = [&](KeyCode key, Event*) { released.push_back(key); };
    dispatcher().addListener(k, layer);
    driver.pressKey(KeyCode::Back);
    k->setEnabled(false);
    driver.pressKey(KeyCode::Back);
    // Two presses but one entry: the second came while the listener was disabled.
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Back});
}

TEST_F(EventDispatcherTest, touchLocationsArriveInGlCoordinates) {
    auto layer = Layer::create();
    scene->addChild(layer);
    auto l = EventListenerTouchAllAtOnce::create();
    Vec2 at;
    l->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) { at = touches.front()->getLocation(); };
    dispatcher().addListener(l, layer);
    driver.touchDown({30, 40});
    EXPECT_EQ(at, Vec2(30, 40));
}

}  // namespace
}  // namespace eng
