// What every kind of the pop-up shares: the backdrop, the panel and its buttons in panel pixels
// on every screen, and the 0.25-s close with touch coming back to the opener a frame later.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/RingAlertExtra.h"
#include "tests/shell/RingAlertExtraFixture.h"

namespace {

// The position is in panel pixels, so it stays the same on every screen while the panel is scaled.
struct ButtonAt {
    const char* image;
    float x, y;
};

// The scene value matters for kind 51, which has two layouts. Buttons must be listed in the order
// in which they are added to the panel, because the test compares them by index.
struct LayoutCase {
    const char* name;
    int kind;
    int indexScene;
    const char* panel;
    std::vector<ButtonAt> buttons;
};

const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases{
        {"ExitPromptOnTitle", 51, 0, "Alert_Exit2.png", {{"BT_No.png", 361, 105}, {"BT_Yes.png", 161, 105}}},
        {"ExitPromptInLevel", 51, 1, "Alert_Exit.png",
         {{"web_close.png", 480, 315}, {"BT_Exit_No_now.png", 161, 105}, {"BT_Exit_Rateus.png", 361, 105}}},
        {"SocialLinks", 3, 0, "social_media_alert.png",
         {{"BT_facebook.png", 111, 195},
          {"BT_twitter.png", 261, 195},
          {"BT_youtube.png", 411, 195},
          {"privacy.png", 261, 115},
          {"web_close.png", 455, 335}}},
        {"VideoOffer", 52, 1, "Alert_video_ad.png", {{"BT_video_ad.png", 261, 100}, {"web_close.png", 480, 315}}},
    };
    return cases;
}

// Touching edges count as inside.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class RingAlertExtraOnScreen : public ::testing::TestWithParam<eng::Size> {};

TEST_P(RingAlertExtraOnScreen, panelsAndButtonsSitInPanelPixelsOnEveryScreen) {
    const eng::Size screen = GetParam();
    // Positions follow each axis, but scale follows the smaller ratio so the panel keeps its
    // shape. For 1024x768, sx is 1.33 and sy 0.75: the panel is centred at (512, 384) with scale
    // 0.75.
    const float sx = screen.width / 768, sy = screen.height / 1024, sm = std::min(sx, sy);
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        // Built before indexScene is set, since the constructor puts that back to 0.
        PopupStage stage(screen);
        indexScene = c.indexScene;
        RingAlertExtra* popup = stage.open(c.kind);
        ASSERT_NE(popup, nullptr);
        // The longest opening is the social links' 1.3 s; measuring earlier would catch a panel in
        // mid-scale.
        stage.driver.stepFor(1.5);  // every opening animation is over

        ASSERT_NE(popup->backdrop, nullptr);
        EXPECT_EQ(popup->backdrop->getFileName(), "black_screen.png");
        EXPECT_EQ(popup->backdrop->getOpacity(), 180);
        const eng::Rect dim = stage.driver.worldBox(popup->backdrop);
        EXPECT_NEAR(dim.size.width, screen.width, 0.5f);
        EXPECT_NEAR(dim.size.height, screen.height, 0.5f);

        eng::Sprite* panel = popup->alertSprite;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getFileName(), c.panel);
        EXPECT_NEAR(panel->getPositionX(), 384 * sx, 1e-3f);
        EXPECT_NEAR(panel->getPositionY(), 512 * sy, 1e-3f);
        EXPECT_NEAR(panel->getScaleX(), sm, 1e-4f);
        EXPECT_NEAR(panel->getScaleY(), sm, 1e-4f);
        const eng::Rect panelBox = stage.driver.worldBox(panel);

        // An assert, as the loop indexes the children. It also means that the panel has no direct
        // children besides its buttons.
        ASSERT_EQ(panel->getChildrenCount(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(c.buttons[i].image);
            auto* button = dynamic_cast<eng::Sprite*>(panel->getChildren()[i].get());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getFileName(), c.buttons[i].image);
            EXPECT_EQ(button->getPosition(), eng::Vec2(c.buttons[i].x, c.buttons[i].y));
            // Buttons keep their own scale at 1 and shrink or grow only through the panel.
            EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
            EXPECT_TRUE(inside(stage.driver.worldBox(button), panelBox));
        }
    }
}

// The last field tells the test to pause the director first, so that the close has something to
// resume.
struct CloseCase {
    const char* name;
    int kind;
    int indexScene;
    const char* button;
    bool resumesEngine;
};

// Every button that closes a kind-51 or kind-52 pop-up through the 0.25-s delay.
const CloseCase kCloseCases[] = {
    {"ExitPromptNo", 51, 0, "BT_No.png", true},
    {"ExitPromptClose", 51, 1, "web_close.png", true},
    {"VideoOfferClose", 52, 1, "web_close.png", true},
    {"VideoOfferWatch", 52, 1, "BT_video_ad.png", false},
};

TEST_P(RingAlertExtraOnScreen, closingGivesTouchBackToTheOpenerOnTheFrameAfterRemoval) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        PopupStage stage(GetParam());
        indexScene = c.indexScene;
        RingAlertExtra* popup = stage.open(c.kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(stage.opener->touchOn());
        // Looked up by image within the panel, so one loop can serve buttons that sit in different
        // fields of the pop-up.
        eng::Node* button = stage.driver.findByImage(c.button, popup->alertSprite);
        ASSERT_NE(button, nullptr);
        if (c.resumesEngine) eng::Director::getInstance()->pause();

        stage.pressOn(button);  // buttons answer from the first frame
        // The kind is cleared on the touch itself, long before the pop-up is removed.
        EXPECT_EQ(AlertIndexEx, 0);
        // Proves a resume only for the cases that paused above; for the watch button it just shows
        // that the close doesn't pause.
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        stage.release();

        // Removed 15 frames (0.25 s) after the touch; the opener's poller sees it a frame later.
        const uint64_t touched = stage.frame() - 1;
        ASSERT_NE(stage.framesUntilClosed(), -1);
        // The release came one frame after the touch, which is why one was taken off the frame
        // index. 15 frames are 0.25 s.
        EXPECT_EQ(stage.frame() - touched, 15u);
        // Removal only leaves the signal; touch is still off in this frame. The next step lets the
        // poller take it, which resets the value and enables the listener and menu together.
        EXPECT_EQ(RingIndex, 20);
        EXPECT_FALSE(stage.opener->touchOn());
        stage.driver.step();
        EXPECT_EQ(RingIndex, 0);
        EXPECT_TRUE(stage.opener->touchOn());
    }
}

TEST_P(RingAlertExtraOnScreen, aSecondTapWhileClosingDoesNothing) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        PopupStage stage(GetParam());
        indexScene = c.indexScene;
        RingAlertExtra* popup = stage.open(c.kind);
        ASSERT_NE(popup, nullptr);
        stage.tapOn(stage.driver.findByImage(c.button, popup->alertSprite));
        stage.driver.clearRecords();
        // The watch button has just made its own request, so the list is emptied to show only what
        // the extra taps cause.
        stage.java->clearCalls();

        // Taps every button, including the one already used and those with other jobs: quit would
        // end the app and rate would call the Java layer, hence the checks below.
        for (const auto& child : popup->alertSprite->getChildren()) stage.tapOn(child.get());

        EXPECT_TRUE(stage.driver.effectsPlayed().empty());
        EXPECT_TRUE(stage.java->calls().empty());
        EXPECT_FALSE(eng::Director::getInstance()->isEnded());
        const int taps = static_cast<int>(popup->alertSprite->getChildrenCount());
        // Of the 15 frames, the first tap's release used one and each extra tap two. With two
        // buttons 15 - 1 - 4 = 10 remain, with three 8. A tap that restarted the delay would make
        // this longer.
        EXPECT_EQ(stage.framesUntilClosed(), 15 - 1 - 2 * taps);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RingAlertExtraOnScreen, ::testing::ValuesIn(popupScreenSizes()),
                         screenSizeName);

// Kind 7 has no panel, so there is nothing to press: the tap at the screen centre must neither
// close the pop-up nor clear the kind.
TEST(RingAlertExtra, anUnknownKindShowsOnlyTheBackdropAndIgnoresTaps) {
    PopupStage stage;
    RingAlertExtra* popup = stage.open(7);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->backdrop, nullptr);
    EXPECT_EQ(popup->alertSprite, nullptr);
    // Just the backdrop; the loading hand-off, which also has no panel, adds a banner layer as a
    // second child.
    EXPECT_EQ(popup->getChildrenCount(), 1u);
    stage.driver.tap({384, 512});
    stage.driver.stepFor(1);
    EXPECT_EQ(stage.popup(), popup);
    EXPECT_EQ(AlertIndexEx, 7);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
}

}  // namespace
