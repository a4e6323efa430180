// The social links: the 1.3-s pop-in during which taps are ignored, the four links opened
// 0.5 s after their tap, the blinking privacy highlight and the 1.9-s close.
#include <gtest/gtest.h>

#include <string>

#include "shell/BuildConfig.h"
#include "tests/shell/RingAlertExtraFixture.h"

namespace {

constexpr int kKind = 3;

// Opening and settling are separate steps, so tests can look at the pop-in itself or skip past it.
class SocialLinks : public ::testing::TestWithParam<eng::Size> {
protected:
    RingAlertExtra* open() {
        RingAlertExtra* popup = stage.open(kKind, 105);
        // Expected scales are multiples of this value, as the panel's resting scale depends on the
        // screen.
        sm = popup->scaleMin;
        return popup;
    }
    std::vector<std::string> urls() { return stage.driver.system().urls(); }
    // Lets the pop-in finish and forgets what it played.
    void settle() {
        // 1.35 s is 81 frames, just past the pop-in's 78, so taps are answered from here. Clearing
        // also drops the opening sound, leaving only sounds from taps.
        stage.driver.stepFor(1.35);
        stage.driver.clearRecords();
    }

    PopupStage stage{GetParam()};
    float sm = 1;
};

TEST_P(SocialLinks, popsInOverOnePointThreeSecondsWithItsSound) {
    RingAlertExtra* popup = open();
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"popup_open.mp3"});
    eng::Sprite* panel = popup->alertSprite;
    EXPECT_EQ(panel->getScale(), 0.0f);

    struct Check {
        int frame;  // since opening
        float x, y;  // scale in units of scaleMin
    };
    // The frames are 0.2, 0.7, 1.0 and 1.3 s. On the 1024x768 screen scaleMin is 0.75, so at frame
    // 42 the panel should measure 0.75 across and 0.7125 down.
    const Check checks[] = {{12, 0, 0}, {42, 1, 0.95f}, {60, 0.95f, 1}, {78, 1, 1}};
    int at = 0;
    for (const Check& c : checks) {
        // Frames in the table count from opening, so only the difference is stepped: 12, 30, 18,
        // 18.
        stage.driver.step(c.frame - at);
        at = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(panel->getScaleX(), c.x * sm, 1e-4f);
        EXPECT_NEAR(panel->getScaleY(), c.y * sm, 1e-4f);
    }
    // The scale is final at frame 78, but the finished action is only required to be gone one
    // frame later.
    stage.driver.step();
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

TEST_P(SocialLinks, tapsDuringThePopInDoNothing) {
    RingAlertExtra* popup = open();
    stage.driver.stepFor(1.1);  // the five taps below touch down by 1.25 s
    stage.driver.clearRecords();
    stage.tapOn(popup->closeButton);
    for (eng::Sprite* link : popup->linkButtons) stage.tapOn(link);
    // Guards the test's own timing: 66 frames plus five taps of two frames each make 76, about
    // 1.27 s, still inside the pop-in.
    EXPECT_LT(eng::Director::getInstance()->getTotalTime(), 1.3);
    // Long enough for a link's 0.5-s delay to run out, so a tap that was wrongly accepted would
    // show its page.
    stage.driver.stepFor(1);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(stage.popup(), popup);
}

struct LinkCase {
    int index;
    const char* url;
};
const LinkCase kLinkCases[] = {
    {0, BuildConfig::kFacebookPage},
    {1, BuildConfig::kTwitterPage},
    {2, BuildConfig::kYouTubeChannel},
    {3, BuildConfig::kPrivacyPolicyPage},
};

// One fresh stage per link, so this suite has none of its own.
class SocialLinkCases : public ::testing::TestWithParam<eng::Size> {};

TEST_P(SocialLinkCases, eachLinkOpensItsPageHalfASecondAfterTheTapAndThePopUpStays) {
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.index);
        // A stage per link keeps the opened addresses apart and starts each case with an untouched
        // listener.
        PopupStage local(GetParam());
        RingAlertExtra* popup = local.open(kKind, 105);
        local.driver.stepFor(1.35);
        local.driver.clearRecords();
        local.driver.system().clear();

        local.pressOn(popup->linkButtons[c.index]);
        EXPECT_EQ(local.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
        // Off from the touch until the page opens; this is what makes other taps in between count
        // for nothing.
        EXPECT_FALSE(popup->touchListener->isEnabled());
        local.release();
        // The release took one frame, so this reaches 29 frames after the touch. The next step is
        // the 30th, exactly 0.5 s, and opens the page.
        local.driver.step(28);
        EXPECT_TRUE(local.driver.system().urls().empty());
        local.driver.step();
        EXPECT_EQ(local.driver.system().urls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(popup->touchListener->isEnabled());
        EXPECT_EQ(local.popup(), popup);
        EXPECT_FALSE(local.opener->touchOn());
    }
}

// Needs no stage, as it reads only the constants. The YouTube parameter makes the channel page ask
// the visitor to subscribe.
TEST(SocialLinkAddresses, carryTheirRequiredParts) {
    EXPECT_NE(std::string(BuildConfig::kYouTubeChannel).find("sub_confirmation=1"), std::string::npos);
    EXPECT_TRUE(std::string(BuildConfig::kPrivacyPolicyPage).ends_with("/privacy-policy"));
}

TEST_P(SocialLinks, tapsAreIgnoredWhileALinkButtonIsPressedThenAnswerAgain) {
    RingAlertExtra* popup = open();
    settle();
    // Three taps take six frames, 0.1 s, so the second and third fall well inside the 0.5 s wait
    // of the first.
    stage.tapOn(popup->linkButtons[0]);
    stage.tapOn(popup->linkButtons[1]);
    stage.tapOn(popup->closeButton);
    stage.driver.stepFor(0.6);
    EXPECT_EQ(urls(), std::vector<std::string>{BuildConfig::kFacebookPage});
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});

    // The same button that was ignored before now answers, so the lock ended with the first link's
    // opening.
    stage.tapOn(popup->linkButtons[1]);
    stage.driver.stepFor(0.6);
    EXPECT_EQ(urls(), (std::vector<std::string>{BuildConfig::kFacebookPage, BuildConfig::kTwitterPage}));
}

TEST_P(SocialLinks, closePlaysItsAnimationAndLeavesAfterOnePointNineSeconds) {
    RingAlertExtra* popup = open();
    settle();
    eng::Sprite* panel = popup->alertSprite;
    stage.pressOn(popup->closeButton);
    // The frame that handled the touch; all later times are counted from it.
    const uint64_t touched = stage.frame();
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_FALSE(popup->touchListener->isEnabled());
    stage.release();

    // The release already used one frame, so 1 + 11 = 12 frames. The next step makes 24, or 0.4 s,
    // when the button is back at full size.
    stage.driver.step(11);  // 0.2 s after the tap: the close button is pressed in
    EXPECT_NEAR(popup->closeButton->getScale(), 0.92f, 1e-4f);
    stage.driver.step(12);
    EXPECT_NEAR(popup->closeButton->getScale(), 1.0f, 1e-4f);
    stage.driver.step(30);  // 0.9 s: the panel has squeezed one way
    EXPECT_NEAR(panel->getScaleX(), 0.95f * sm, 1e-4f);
    EXPECT_NEAR(panel->getScaleY(), sm, 1e-4f);
    // The total is now 85 frames, one past the 84 that make 1.4 s, so the hiding has certainly
    // run.
    stage.driver.step(31);  // 1.4 s: the other way, and hidden
    EXPECT_FALSE(panel->isVisible());

    // A tap now (panel animating, listener off) changes nothing.
    stage.tapOn(popup->closeButton);
    // The one effect is the click of the first tap.
    EXPECT_EQ(stage.driver.effectsPlayed().size(), 1u);

    ASSERT_NE(stage.framesUntilClosed(), -1);
    // 114 frames at 60 a second are 1.9 s.
    EXPECT_EQ(stage.frame() - touched, 114u);
    EXPECT_EQ(RingIndex, 20);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // The opener's poller runs before the pop-up's timers in a frame, so it can't see the signal
    // until the next one. That step takes the 20, resets it to 0 and turns touch on.
    EXPECT_FALSE(stage.opener->touchOn());
    stage.driver.step();
    EXPECT_TRUE(stage.opener->touchOn());
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(urls().empty());
}

TEST_P(SocialLinks, thePrivacyHighlightKeepsBlinking) {
    RingAlertExtra* popup = open();
    // The search starts at the privacy button because the highlight is its child, not the panel's.
    eng::Node* highlight = stage.driver.findByImage("privacy1.png", popup->linkButtons[3]);
    ASSERT_NE(highlight, nullptr);
    const eng::Size button = popup->linkButtons[3]->getContentSize();
    EXPECT_EQ(highlight->getPosition(), eng::Vec2(button.width / 2, button.height / 2));
    EXPECT_FALSE(highlight->isVisible());

    // Shown from 0.2 s to 0.4 s of every 0.4 s; sample mid-way through each half, late on.
    stage.driver.stepFor(10.0 + 0.1);
    // 10.1 s is 25 whole cycles of 0.4 s plus 0.1 s, the middle of the hidden half. Each further
    // 0.2 s lands in the middle of the other half.
    EXPECT_FALSE(highlight->isVisible());
    stage.driver.stepFor(0.2);
    EXPECT_TRUE(highlight->isVisible());
    stage.driver.stepFor(0.2);
    EXPECT_FALSE(highlight->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, SocialLinks, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);
INSTANTIATE_TEST_SUITE_P(Screens, SocialLinkCases, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);

}  // namespace
