// The audio facade over the recording backend: name resolution, effects volume, the music
// state machine, and running without a backend.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The engine is a process-wide singleton, so each test installs its own recording backend, search
// path and log sink, and TearDown takes them out again.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files only have to exist for their names to resolve; nothing decodes their contents.
        // One name has spaces, to show that it passes through unchanged.
        for (const char* name : {"button.mp3", "main panel tap.mp3", "pour1.mp3", "bg_Vellora_music2.mp3"})
            test::TempFolder::write(tmp / name, "not really audio");
        FileUtils::instance().setSearchPaths({tmp.path()});
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Keeps a plain pointer before ownership moves to the engine. It is valid only while this
        // backend stays installed.
        rec = backend.get();
        audio.setBackend(std::move(backend));
        setLogSink([this](const LogLine& line) { logged.push_back(line.text); }, false);
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture goes away.
        setLogSink(nullptr);
        // Takes the backend away from the engine; `rec` must not be used after this.
        audio.setBackend(nullptr);
        FileUtils::instance().setSearchPaths({});
    }
    // Reduces the records to their kinds, so a test can compare the whole order of backend calls
    // at once.
    std::vector<AudioOp> ops() const {
        std::vector<AudioOp> out;
        for (const auto& r : rec->records()) out.push_back(r.op);
        return out;
    }

    test::TempFolder tmp;
    AudioEngine& audio = AudioEngine::instance();
    RecordingAudioBackend* rec = nullptr;
    std::vector<std::string> logged;
};

// Volume changes are recorded too, which puts the three effects at positions 0, 2 and 4. Each
// record holds the effects volume in force at that moment, so the second effect shows 0 and the
// third 1. An effect at volume 0 is still handed to the backend.
TEST_F(AudioEngineTest, effectsAreRecordedInOrderWithTheirPathLoopAndVolume) {
    audio.playEffect("main panel tap.mp3");
    audio.setEffectsVolume(0.0f);
    audio.playEffect("pour1.mp3", true);
    audio.setEffectsVolume(1.0f);
    audio.playEffect("pour1.mp3", true);
    audio.stopAllEffects();

    const auto& r = rec->records();
    ASSERT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PlayEffect, AudioOp::SetEffectsVolume,
                                           AudioOp::PlayEffect, AudioOp::SetEffectsVolume,
                                           AudioOp::PlayEffect, AudioOp::StopAllEffects}));
    // The backend gets the full path found through the search path, not the short name the caller
    // passed.
    EXPECT_EQ(r[0].file, tmp / "main panel tap.mp3");
    EXPECT_EQ(r[0].fileName(), "main panel tap.mp3");
    EXPECT_FALSE(r[0].loop);
    EXPECT_EQ(r[0].volume, 1.0f);
    EXPECT_TRUE(r[2].loop);
    EXPECT_EQ(r[2].volume, 0.0f);
    EXPECT_EQ(r[4].volume, 1.0f);
    EXPECT_EQ(r[5].volume, 1.0f);
}

TEST_F(AudioEngineTest, pitchPanAndGainAreHandedThrough) {
    // Gain belongs to this one call and is recorded apart from the shared effects volume.
    audio.playEffect("button.mp3", false, 1.5f, -0.25f, 0.5f);
    ASSERT_EQ(rec->records().size(), 1u);
    const auto& r = rec->records()[0];
    EXPECT_EQ(r.pitch, 1.5f);
    EXPECT_EQ(r.pan, -0.25f);
    EXPECT_EQ(r.gain, 0.5f);
}

TEST_F(AudioEngineTest, aMissingFileLogsAndPlaysNothing) {
    // 0 is the id for "nothing was played". The last check of this test shows that a file that
    // does exist gets another id.
    EXPECT_EQ(audio.playEffect("nosuch.mp3"), 0u);
    audio.playBackgroundMusic("nosuch_music.mp3");
    // A missing file is caught before the backend is called, and failed music must not count as
    // playing. Each failure logs one line of its own.
    EXPECT_TRUE(rec->records().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("nosuch.mp3"), std::string::npos);
    EXPECT_NE(audio.playEffect("button.mp3"), 0u);
}

TEST_F(AudioEngineTest, effectsVolumeIsClampedAndAppliedToTheBackend) {
    // Pairs of the value passed in and the value expected, limited to the range 0 to 1. The getter
    // and the backend must both see the limited one.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& [in, expected] : cases) {
        // Drops the previous pair's record, so the size check proves that each call reaches the
        // backend exactly once.
        rec->clear();
        audio.setEffectsVolume(in);
        EXPECT_EQ(audio.getEffectsVolume(), expected) << in;
        ASSERT_EQ(rec->records().size(), 1u);
        EXPECT_EQ(rec->records()[0].volume, expected) << in;
    }
}

// Playing means started and not yet stopped; paused is a separate flag on top of it. Code that
// asks whether music is playing therefore gets true during a pause, and must ask for the paused
// state separately.
TEST_F(AudioEngineTest, pausedMusicStillCountsAsPlayingUntilStopped) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("bg_Vellora_music2.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());

    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();   // already paused: nothing more
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());

    audio.resumeBackgroundMusic();
    audio.resumeBackgroundMusic();   // already running: nothing more
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());

    // Stops out of the paused state, which has to clear both flags.
    audio.pauseBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();   // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Ten calls were made but only five reach the backend: the repeated pause, the repeated resume
    // and the resume after the stop change nothing and are not passed on.
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PlayMusic, AudioOp::PauseMusic,
                                           AudioOp::ResumeMusic, AudioOp::PauseMusic,
                                           AudioOp::StopMusic}));
    // Music loops unless told otherwise, while effects play once by default.
    EXPECT_TRUE(rec->records()[0].loop);
}

TEST_F(AudioEngineTest, playingMusicAgainRestartsItEvenWhenPaused) {
    audio.playBackgroundMusic("bg_Vellora_music2.mp3");
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("bg_Vellora_music2.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    // The restart has to arrive as a new PlayMusic, not as a ResumeMusic, so the track begins
    // again.
    EXPECT_EQ(ops().back(), AudioOp::PlayMusic);
}

TEST_F(AudioEngineTest, aTrackWithoutLoopStopsCountingWhenItEnds) {
    audio.playBackgroundMusic("bg_Vellora_music2.mp3", false);
    // Plays the part of a track reaching its end. The engine was not told to stop, so it has to
    // learn from the backend that the music is over.
    rec->finishMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("bg_Vellora_music2.mp3", true);
    rec->finishMusic();   // a looping track never ends
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, endStopsEverythingAndShutsTheBackendDown) {
    audio.playEffect("pour1.mp3", true);
    audio.playBackgroundMusic("bg_Vellora_music2.mp3");
    // Forgets the two plays, so the list below holds only what end() itself causes.
    rec->clear();
    audio.end();
    // Sounds are stopped before the backend shuts down, effects first and then music.
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::StopAllEffects, AudioOp::StopMusic,
                                           AudioOp::Shutdown}));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// The playing and paused flags and the volume are kept by the engine itself, so code that asks for
// them behaves the same with no backend installed.
TEST(AudioEngineWithoutBackendTest, keepsItsStateAndMakesNoSound) {
    test::TempFolder tmp;
    test::TempFolder::write(tmp / "bg.mp3", "x");
    FileUtils::instance().setSearchPaths({tmp.path()});
    AudioEngine& audio = AudioEngine::instance();
    audio.setBackend(nullptr);

    // The file exists and resolves, so the 0 comes from the missing backend, not from a missing
    // file.
    EXPECT_EQ(audio.playEffect("bg.mp3"), 0u);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.playBackgroundMusic("bg.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // With no backend to call, end() must still clear the music state.
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    FileUtils::instance().setSearchPaths({});
}

}  // namespace
}  // namespace eng
