// The exit prompt: its bump, quit with and without an interstitial ready, leave to the title
// scene and rate. The close buttons are covered with the shared close in RingAlertExtraTest.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "shell/BuildConfig.h"
#include "shell/Splash.h"
#include "tests/shell/RingAlertExtraFixture.h"

namespace {

using eng::AudioOp;

// The audio calls since the last clearRecords(), as (op, file name).
std::vector<std::pair<AudioOp, std::string>> audioCalls(eng::TestDriver& driver) {
    // Records keep their order, so a test can check sequence as well as content. A call that names
    // no file, such as StopAllEffects, appears with an empty name.
    std::vector<std::pair<AudioOp, std::string>> out;
    for (const auto& r : driver.audio().records()) out.emplace_back(r.op, r.fileName());
    return out;
}

// Order matters here: the stop comes first, because a stop after the click would silence the click
// as well.
const std::vector<std::pair<AudioOp, std::string>> kStopThenClick{
    {AudioOp::StopAllEffects, ""}, {AudioOp::PlayEffect, "button.mp3"}};

// Each screen size gets a new stage, whose constructor resets the shared globals before the test
// body runs. A test that needs another value sets it in its body, before it opens the prompt.
class ExitPrompt : public ::testing::TestWithParam<eng::Size> {
protected:
    RingAlertExtra* openOn(int scene) {
        // Must be set before the pop-up is created: the same kind 51 builds the quit prompt for 0
        // and the leave-or-rate prompt for 1.
        indexScene = scene;
        RingAlertExtra* popup = stage.open(51);
        // Drops what opening recorded, so later checks see only the effects of the press.
        stage.driver.clearRecords();
        return popup;
    }
    PopupStage stage{GetParam()};
};

TEST_P(ExitPrompt, buildsSilentlyAndBumpsForPointNineSeconds) {
    indexScene = 0;
    // Opens through the stage and not through openOn(), which would clear the records this test is
    // about to read.
    RingAlertExtra* popup = stage.open(51);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());  // the back key has already clicked
    std::vector<std::string> lines;
    for (const auto& l : stage.driver.logs())
        if (l.text.rfind("ex-init", 0) == 0) lines.push_back(l.text);
    // Both lines are expected, in this order; the video offer, by contrast, logs only the second
    // one.
    EXPECT_EQ(lines, (std::vector<std::string>{"ex-init1", "ex-init2"}));

    const float sm = popup->scaleMin;
    eng::Sprite* panel = popup->alertSprite;
    // At 60 frames a second, 12 frames are 0.2 s, where the bump peaks at 1.1 times the resting
    // scale; 12 more bring it back at 0.4 s.
    stage.driver.step(12);
    EXPECT_NEAR(panel->getScale(), 1.1f * sm, 1e-4f);
    stage.driver.step(12);
    EXPECT_NEAR(panel->getScale(), sm, 1e-4f);
    // Now 24 + 29 = 53 frames, just short of 0.9 s (frame 54), so the action must still be
    // running; two more frames pass the end.
    stage.driver.step(29);
    EXPECT_GT(panel->getNumberOfRunningActions(), 0u);
    stage.driver.step(2);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

TEST_P(ExitPrompt, quitWithNoInterstitialReadyEndsTheApp) {
    RingAlertExtra* popup = openOn(0);
    // Only the touch down is sent: the button acts on the press and doesn't wait for a release.
    stage.pressOn(popup->actionButton);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(AlertIndexEx, 0);
    EXPECT_EQ(audioCalls(stage.driver), kStopThenClick);
    EXPECT_TRUE(stage.java->calls().empty());
}

TEST_P(ExitPrompt, quitWithAnInterstitialReadyHandsClosingToTheJavaLayerAndGoesInert) {
    // Raised after the stage was built, since its constructor lowers the flag, and before the quit
    // button reads it.
    isAvail = true;
    RingAlertExtra* popup = openOn(0);
    stage.tapOn(popup->actionButton);

    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    EXPECT_FALSE(isAvail);
    EXPECT_EQ(audioCalls(stage.driver), kStopThenClick);
    const auto calls = stage.java->calls();
    // An assert, because the entries are indexed below. The screen value has to reach the Java
    // layer before the load request.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method.name, "setValueForCheckScreen");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"closeApp"});
    EXPECT_EQ(calls[1].method.name, "loadAdmob");

    // The prompt stays while the interstitial shows, answering nothing and raising no signal.
    stage.driver.clearRecords();
    stage.tapOn(popup->closeButton);
    stage.tapOn(popup->actionButton);
    stage.driver.stepFor(1);
    EXPECT_EQ(stage.popup(), popup);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
    // The Java calls were not cleared above, so 2 is still the pair from the first tap and the
    // extra taps added none.
    EXPECT_EQ(stage.java->calls().size(), 2u);
    // A finished close would leave 20 here for the opener's poller; 0 means the opener never gets
    // its touch back.
    EXPECT_EQ(RingIndex, 0);
    EXPECT_FALSE(stage.opener->touchOn());
}

TEST_P(ExitPrompt, leaveMovesThePromptOffScreenAtOnceAndOpensTheTitleScene) {
    RingAlertExtra* popup = openOn(1);
    // Paused on purpose, so the isPaused() check below proves that leaving resumes the director.
    eng::Director::getInstance()->pause();
    stage.pressOn(popup->actionButton);
    EXPECT_EQ(AlertIndexEx, 0);
    // The old scene lives until the next frame, so the prompt still exists and its new position
    // can be read.
    EXPECT_EQ(popup->getPosition(), eng::Vec2(50000, 50000));
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // Only the first two calls are compared, so audio calls that follow them don't matter here.
    EXPECT_EQ(audioCalls(stage.driver).front(), kStopThenClick[0]);
    EXPECT_EQ(audioCalls(stage.driver)[1], kStopThenClick[1]);

    stage.release();  // the scene change takes effect in this frame
    EXPECT_NE(stage.driver.findOfType<Splash>(), nullptr);
    EXPECT_EQ(stage.popup(), nullptr);
    // Opened with 1, so the 0 shows that leaving changed the value.
    EXPECT_EQ(indexScene, 0);
}

TEST_P(ExitPrompt, rateOpensThisGamesStorePageOnEveryTapAndStaysOpen) {
    RingAlertExtra* popup = openOn(1);
    // Three full taps must give three calls: unlike the closing buttons, this one doesn't turn the
    // prompt's touch off.
    for (int i = 0; i < 3; ++i) stage.tapOn(popup->rateButton);
    stage.driver.stepFor(1);

    const auto calls = stage.java->callsTo("showMoreApps");
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) EXPECT_EQ(call.args, std::vector<std::string>{BuildConfig::kStoreThisGame});
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>(3, "button.mp3"));
    EXPECT_EQ(stage.popup(), popup);
    EXPECT_EQ(AlertIndexEx, 51);
    EXPECT_FALSE(stage.opener->touchOn());
}

TEST_P(ExitPrompt, aTapBesideTheButtonsDoesNothing) {
    RingAlertExtra* popup = openOn(1);
    // The first point is in panel pixels, above the lower buttons at y 105 and away from the close
    // button at (480, 315); converting it keeps it there at any panel scale. The second is a
    // screen corner.
    stage.driver.tap(popup->alertSprite->convertToWorldSpace({261, 250}));
    stage.driver.tap({5, 5});
    stage.driver.stepFor(1);
    EXPECT_EQ(stage.popup(), popup);
    EXPECT_EQ(AlertIndexEx, 51);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ExitPrompt, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);

}  // namespace
