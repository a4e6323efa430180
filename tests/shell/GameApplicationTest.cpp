/*
 * Launches the game through GameDriver and checks what the launch leaves in the settings, the GL
 * attributes, the orientation and the audio engine, and what the background and foreground hooks
 * then do to the loop and the music. Settings that the launch should find are written after the
 * driver is built and before launch() is called. Tests of later behaviour call clearRecords()
 * after the launch, so that their checks see only what follows it.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "shell/GameGlobals.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::AudioOp;

TEST(GameApplicationTest, firstLaunchWritesTheFirstRunSettingsInOrderAndASecondLaunchWritesNone) {
    GameDriver game;
    game.launch();
    // Compares the order as well as the names: isFirstTime is written last, after the values it
    // vouches for.
    EXPECT_EQ(game.settingsWrites(), (std::vector<std::string>{"getPosterTurnIndex", "isSound", "isFirstTime"}));
    eng::Settings& s = eng::Settings::instance();
    EXPECT_TRUE(s.getBool("isFirstTime"));
    EXPECT_TRUE(s.getBool("isSound"));
    EXPECT_EQ(s.getInt("getPosterTurnIndex"), 1);

    game.clearRecords();
    s.open(s.path());  // a new process reads the same file
    game.relaunch();
    EXPECT_TRUE(game.settingsWrites().empty());
}

TEST(GameApplicationTest, glContextAttributesAre8888Depth24Stencil8NoMultisampling) {
    GameDriver game;
    game.launch();
    EXPECT_EQ(eng::GLView::getGLContextAttributes(), (eng::GLContextAttributes{8, 8, 8, 8, 24, 8, 0}));
    // One frame is 1/60 of a second, about 0.0167; the tolerance allows for floating-point
    // rounding.
    EXPECT_NEAR(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60, 1e-9);
    EXPECT_FALSE(eng::Director::getInstance()->isDisplayStats());
    EXPECT_FALSE(isDebug);
}

// Landscape needs a width greater than the height: 1024x768 gives 1, 768x1024 gives 2, and the
// square 800x800 also counts as portrait and gives 2.
struct OrientationCase {
    eng::Size size;
    int orientation;
    const char* logLine;
};

class GameApplicationOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(GameApplicationOrientationTest, launchRecordsTheOrientation) {
    GameDriver game({GetParam().size});
    game.launch();
    EXPECT_EQ(deviceOrientation, GetParam().orientation);
    EXPECT_TRUE(game.logged(GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameApplicationOrientationTest,
                         ::testing::Values(OrientationCase{{1024, 768}, 1, "Landscape"},
                                           OrientationCase{{768, 1024}, 2, "Portrait"},
                                           OrientationCase{{800, 800}, 2, "Portrait"}));

TEST(GameApplicationTest, backgroundStopsTheLoopAndPausesSoundForegroundResumesTheMusic) {
    GameDriver game;
    game.launch();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    game.clearRecords();
    eng::Application::getInstance()->onEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    eng::Application::getInstance()->onEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    std::vector<AudioOp> ops;
    for (const auto& r : game.audio().records()) ops.push_back(r.op);
    // The exact list also shows what is absent: effects are paused with the music, but no call
    // resumes them on the way back.
    EXPECT_EQ(ops, (std::vector<AudioOp>{AudioOp::PauseMusic, AudioOp::PauseAllEffects, AudioOp::ResumeMusic}));
}

TEST(GameApplicationTest, foregroundWithSoundOffLeavesTheMusicPausedAndStartsNothing) {
    GameDriver game;
    // Marks the first run as done. Otherwise the launch would write its first-run settings and the
    // isSound value set below would not survive.
    eng::Settings::instance().setBool("isFirstTime", true);
    eng::Settings::instance().setBool("isSound", false);
    game.launch();
    game.clearRecords();
    eng::Application::getInstance()->onEnterBackground();
    eng::Application::getInstance()->onEnterForeground();
    for (const auto& r : game.audio().records()) {
        EXPECT_NE(r.op, AudioOp::PlayMusic);
        EXPECT_NE(r.op, AudioOp::ResumeMusic);
    }
    // Accepts a track that is stopped or one that is loaded but paused; only music that can be
    // heard fails.
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying() &&
                 !eng::AudioEngine::instance().isBackgroundMusicPaused());
}

TEST(GameApplicationTest, foregroundRestartsTheTrackWhenTheAudioEngineNoLongerReportsItPlaying) {
    GameDriver game;
    game.launch();
    eng::Application::getInstance()->onEnterBackground();
    // Stops the track while the game is in the background, so there is nothing left to resume and
    // the foreground hook has to start it from the beginning, looping.
    eng::AudioEngine::instance().stopBackgroundMusic();
    game.clearRecords();
    eng::Application::getInstance()->onEnterForeground();
    // Has to stop the test here, because calling back() on an empty list is undefined.
    ASSERT_FALSE(game.audio().records().empty());
    const auto& last = game.audio().records().back();
    EXPECT_EQ(last.op, AudioOp::PlayMusic);
    EXPECT_EQ(last.fileName(), "bg_Vellora_music2.mp3");
    EXPECT_TRUE(last.loop);
}

}  // namespace
