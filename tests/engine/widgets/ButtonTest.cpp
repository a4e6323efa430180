/*
 * Drives a Button with simulated touches and checks who gets them: the button, a button on top of
 * it, or the layer beneath. Clicks are recorded by a callback that stores the name and the sender,
 * while the layer counts the touches that reach it, so a test can tell a claimed touch from one
 * passed on. Further tests draw the button into a recording renderer to check its size and zoom.
 */
#include "engine/widgets/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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

// A layer with its own all-at-once listener and a 100 x 60 button at (300, 400) on it: the
// button spans x 250..350, y 370..430.
class ButtonTest : public ::testing::Test, public test::TouchCountingLayer {
protected:
    void SetUp() override {
        // The images must exist before the button is made, because create gives no button for a
        // missing file.
        ASSERT_TRUE(test::writeImage(d.writablePath() + "button.png", 100, 60));
        ASSERT_TRUE(test::writeImage(d.writablePath() + "badge.png", 20, 20));
        button = addButton(layer, "button", {300, 400});
        d.runScene(scene);
    }

    // The returned pointer is borrowed: the local reference ends here and the parent keeps the
    // button alive. The name is captured by value, so it outlives the call.
    Button* addButton(Node* parent, const std::string& name, Vec2 at, const char* image = "button.png") {
        auto b = Button::create(image);
        b->setPosition(at);
        b->setClickCallback([this, name](Ref* sender) {
            clicks.push_back(name);
            senders.push_back(sender);
        });
        parent->addChild(b);
        return b.get();
    }

    Button* button = nullptr;
    std::vector<std::string> clicks;
    std::vector<Ref*> senders;
};

TEST_F(ButtonTest, aTapClicksOnceWithTheButtonAsSenderAndDoesNotReachTheLayer) {
    d.tap({300, 400});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
    EXPECT_EQ(senders, std::vector<Ref*>{button});
    EXPECT_EQ(layerBegan + layerEnded, 0);
}

TEST_F(ButtonTest, clicksOnReleaseInsideOnly) {
    d.touchDown({300, 400});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(clicks.empty());  // nothing before the release
    // x 500 is past the right edge at 350, so the highlight goes although the finger is still
    // down.
    d.touchMove({500, 400});
    EXPECT_FALSE(button->isHighlighted());
    d.touchUp({500, 400});
    EXPECT_TRUE(clicks.empty());

    d.touchDown({300, 400});
    d.touchMove({500, 400});
    d.touchMove({340, 420});  // back inside before the release
    d.touchUp({340, 420});
    EXPECT_EQ(clicks.size(), 1u);
}

// One row of the rule table: change is applied to the button or its layer before the tap, hits
// says whether the tap should click, and name becomes the test's suffix.
struct ButtonRule {
    const char* name;
    std::function<void(Button*, Layer*)> change;
    bool hits;
};

void PrintTo(const ButtonRule& r, std::ostream* os) { *os << r.name; }

class ButtonHitRuleTest : public ButtonTest, public ::testing::WithParamInterface<ButtonRule> {};

TEST_P(ButtonHitRuleTest, aTapClicksOrGoesOnToTheLayer) {
    GetParam().change(button, layer);
    d.tap({300, 400});
    if (GetParam().hits) {
        EXPECT_EQ(clicks.size(), 1u);
        EXPECT_EQ(layerBegan, 0);
    } else {
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(layerBegan, 1);  // not claimed
        EXPECT_EQ(layerEnded, 1);
    }
}

// Opacity 0 still takes taps, whereas a scale of zero in one axis is enough to refuse them. In the
// two parent rows the hidden or shrunken node is the counting layer itself, and its listener is
// still expected to get the touch.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonHitRuleTest,
    ::testing::Values(
        ButtonRule{"plain", [](Button*, Layer*) {}, true},
        ButtonRule{"transparent", [](Button* b, Layer*) { b->setOpacity(0); }, true},
        ButtonRule{"hidden", [](Button* b, Layer*) { b->setVisible(false); }, false},
        ButtonRule{"disabled", [](Button* b, Layer*) { b->setEnabled(false); }, false},
        ButtonRule{"touchDisabled", [](Button* b, Layer*) { b->setTouchEnabled(false); }, false},
        ButtonRule{"scaledToZero", [](Button* b, Layer*) { b->setScale(0); }, false},
        ButtonRule{"scaledToZeroInY", [](Button* b, Layer*) { b->setScaleY(0); }, false},
        ButtonRule{"parentHidden", [](Button*, Layer* l) { l->setVisible(false); }, false},
        ButtonRule{"parentScaledToZero", [](Button*, Layer* l) { l->setScale(0); }, false},
        ButtonRule{"reEnabled", [](Button* b, Layer*) { b->setEnabled(false); b->setEnabled(true); }, true}),
    [](const ::testing::TestParamInfo<ButtonRule>& rule) { return std::string(rule.param.name); });

TEST_F(ButtonTest, aButtonUnderADisabledButtonCannotBeHit) {
    addButton(button, "child", {50, 30}, "badge.png");
    button->setEnabled(false);
    // (50, 30) is the middle of the 100 x 60 button, so this lands on the child at screen (300,
    // 400).
    d.tap(button->convertToWorldSpace({50, 30}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, aTouchDisabledBadgeLetsTheButtonUnderItHaveTheTap) {
    Button* badge = addButton(button, "badge", {50, 30}, "badge.png");
    badge->setTouchEnabled(false);
    d.tap(button->convertToWorldSpace({50, 30}));
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});

    clicks.clear();
    badge->setTouchEnabled(true);  // an active badge on top takes it
    d.tap(button->convertToWorldSpace({50, 30}));
    EXPECT_EQ(clicks, std::vector<std::string>{"badge"});
}

TEST_F(ButtonTest, theImageGrowsAroundItsCentreByTheZoomScaleWhilePressed) {
    struct Case { float zoom; float drawnWidth; };
    // The drawn width is 100 * (1 + zoom): 0.01 gives 101, and the default must give 110.
    for (const Case& c : {Case{Button::kDefaultZoomScale, 110}, Case{0.01f, 101}, Case{0, 100}}) {
        SCOPED_TRACE(c.zoom);
        button->setZoomScale(c.zoom);
        d.touchDown({300, 400});
        testing::RecordingRenderer r;
        // Drawn between touch down and touch up, since the growth lasts while the button is
        // pressed. With an identity parent transform the centre is that of the 100 x 60 box, (50,
        // 30).
        button->draw(r, AffineTransform::identity());
        d.touchUp({300, 400});
        ASSERT_EQ(r.quads.size(), 1u);
        const QuadCommand& q = r.quads[0];
        const Vec2 lo = q.world.apply({0, 0}), hi = q.world.apply({q.size.width, q.size.height});
        EXPECT_NEAR(hi.x - lo.x, c.drawnWidth, 1e-3);
        EXPECT_NEAR((lo.x + hi.x) / 2, 50, 1e-3);  // centre stays put
        EXPECT_NEAR((lo.y + hi.y) / 2, 30, 1e-3);
        EXPECT_EQ(button->getScale(), 1);  // the node's own scale is the game's
    }
}

TEST_F(ButtonTest, anExplicitContentSizeStretchesTheImageAndMovesTheHitBox) {
    button->setContentSize({200, 60});  // now x 200..400
    testing::RecordingRenderer r;
    button->draw(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].size, Size(200, 60));
    // The whole 100 x 60 image is still sampled, so it is stretched to 200 x 60 and not cropped.
    EXPECT_EQ(r.quads[0].texRect, Rect(0, 0, 100, 60));
    d.tap({390, 400});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, aMissingImageGivesNoButton) {
    EXPECT_FALSE(Button::create("no_such_button.png"));
}

}  // namespace
}  // namespace eng
