#include "engine/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/input/TouchCountingLayer.h"
#include "tests/engine/progress/RecordingRenderer.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

// A horizontal strip like the frosting strip: a 400 x 130 view at (100, 100) on a layer, an
// inner container of 1000 x 120, and eight 100 x 60 buttons at (70 + 110 i, 70) inside it.
// Button i's centre is on screen at (170 + 110 i, 170) while the strip is at its left end.
class ScrollViewTest : public ::testing::Test, public test::TouchCountingLayer {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::writeImage(d.writablePath() + "thumb.png", 100, 60));
        ASSERT_TRUE(test::writeImage(d.writablePath() + "badge.png", 20, 20));

        auto v = ScrollView::create();
        view = v.get();
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setContentSize({400, 130});
        view->setInnerContainerSize({1000, 120});
        view->setBounceEnabled(true);
        view->setScrollBarEnabled(false);
        view->setPosition(100, 100);
        layer->addChild(view);
        for (int i = 0; i < 8; ++i) {
            auto b = Button::create("thumb.png");
            b->setPosition(70 + 110.0f * i, 70);
            b->setTag(i);
            b->setClickCallback([this](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getTag()); });
            view->addChild(b);
            buttons.push_back(b.get());
        }
        d.runScene(scene);
    }

    float innerX() const { return view->getInnerContainer()->getPositionX(); }

    ScrollView* view = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> clicks;
};

TEST_F(ScrollViewTest, childrenGoIntoTheInnerContainerAndItOpensAtItsLeftEnd) {
    EXPECT_EQ(buttons[0]->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainerSize(), Size(1000, 130));  // never smaller than the view
    EXPECT_EQ(innerX(), 0);
}

TEST_F(ScrollViewTest, aTapReachesTheButtonUnderItAndNotTheLayer) {
    d.tap({280, 170});
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(layerBegan, 0);
    // A tap on the view between buttons is the view's: nothing clicks, the layer sees nothing.
    d.tap({110, 220});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(layerBegan, 0);
}

TEST_F(ScrollViewTest, aSmallWobbleStillClicks) {
    d.touchDown({280, 170});
    d.touchMove({286, 172});
    d.touchUp({286, 172});
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(innerX(), 0);
}

TEST_F(ScrollViewTest, aDragScrollsWithTheFingerAndDoesNotClick) {
    d.touchDown({280, 170});
    EXPECT_TRUE(buttons[1]->isHighlighted());
    d.touchMove({230, 170});
    d.touchMove({130, 170});
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(buttons[1]->isHighlighted());
    EXPECT_FLOAT_EQ(innerX(), -150);
    d.touchUp({130, 170});
    EXPECT_TRUE(clicks.empty());
    d.stepFor(3);
    EXPECT_LE(innerX(), -150);  // glides on in the drag's direction, within bounds
    EXPECT_GE(innerX(), -600);

    // After scrolling, a tap hits the button now under the finger.
    const Rect shown(150, 100, 300, 130);
    Button* under = nullptr;
    for (Button* b : buttons)
        if (!under && shown.containsPoint(b->convertToWorldSpace({50, 30}))) under = b;
    ASSERT_TRUE(under);
    ASSERT_NE(under, buttons[1]);
    d.tap(under->convertToWorldSpace({50, 30}));
    EXPECT_EQ(clicks, std::vector<int>{under->getTag()});
}

TEST_F(ScrollViewTest, pastTheEndsItBouncesBackOrStopsAtTheEnd) {
    // Bounce on: pulled right past the left end at half speed, springs back after release.
    d.touchDown({200, 170});
    d.touchMove({300, 170});
    EXPECT_FLOAT_EQ(innerX(), 50);
    d.touchUp({300, 170});
    d.stepFor(2);
    EXPECT_FLOAT_EQ(innerX(), 0);

    // Bounce off: held at the end.
    view->setBounceEnabled(false);
    d.touchDown({200, 170});
    d.touchMove({300, 170});
    EXPECT_FLOAT_EQ(innerX(), 0);
    d.touchMove({-900, 170});  // far past the right end
    EXPECT_FLOAT_EQ(innerX(), -600);
    d.touchUp({-900, 170});
    d.stepFor(1);
    EXPECT_FLOAT_EQ(innerX(), -600);
}

TEST_F(ScrollViewTest, aNewInnerSizeKeepsTheViewInsideTheContent) {
    view->setBounceEnabled(false);
    d.drag({450, 170}, {-900, 170});
    d.stepFor(2);
    EXPECT_FLOAT_EQ(innerX(), -600);
    view->setInnerContainerSize({845, 120});
    EXPECT_FLOAT_EQ(innerX(), -445);
    view->setInnerContainerSize({1575, 120});  // larger: the left end stays where it was
    EXPECT_FLOAT_EQ(innerX(), -445);
}

TEST_F(ScrollViewTest, aVerticalViewOpensAtTheTopOfItsContent) {
    auto v = ScrollView::create();
    v->setDirection(ScrollView::Direction::Vertical);
    v->setContentSize({300, 920});
    v->setInnerContainerSize({300, 1024});
    EXPECT_EQ(v->getInnerContainer()->getPosition(), Vec2(0, -104));
    v->setInnerContainerSize({300, 1100});  // the top row stays at the top
    EXPECT_EQ(v->getInnerContainer()->getPosition(), Vec2(0, -180));
}

TEST_F(ScrollViewTest, aSwitchedOffViewLeavesItsButtonsInert) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        view->setEnabled(enabled);
        view->setTouchEnabled(!enabled);
        layerBegan = 0;
        d.tap({280, 170});
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(layerBegan, 1);  // not claimed
    }
}

TEST_F(ScrollViewTest, buttonsOutsideTheViewOrHiddenCannotBeHit) {
    // Button 4 lies right of the view (its centre at x 610): the tap is not the view's.
    d.tap({610, 170});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(layerBegan, 1);

    buttons[1]->setVisible(false);
    d.tap({280, 170});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollViewTest, aTouchDisabledBadgeOnAButtonPassesTheTapToIt) {
    auto badge = Button::create("badge.png");
    badge->setPosition(55, 30);
    badge->setTouchEnabled(false);
    buttons[1]->addChild(badge, 10);
    d.tap(buttons[1]->convertToWorldSpace({55, 30}));
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(ScrollViewTest, drawsItsSubtreeInsideItsClipAndTheBarOnlyWhenOn) {
    testing::RecordingRenderer r;
    r.renderFrame(scene);
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], Rect(100, 100, 400, 130));
    ASSERT_GE(r.events.size(), 10u);
    EXPECT_EQ(r.events.front(), "push");
    EXPECT_EQ(r.events.back(), "pop");
    EXPECT_EQ(r.quads.size(), 8u);  // the buttons, no bar

    view->setScrollBarEnabled(true);
    r.clear();
    r.renderFrame(scene);
    ASSERT_EQ(r.quads.size(), 9u);
    EXPECT_EQ(r.quads.back().texture, nullptr);  // the bar, drawn last inside the clip
    EXPECT_EQ(r.events.back(), "pop");
}

}  // namespace
}  // namespace eng
