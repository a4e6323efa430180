// How the runner plays a script against its host: what happens before the launch, how many
// frames each command runs, errors with their line, and stop signals.
#include "desktop/ScriptRunner.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "desktop/ScriptHost.h"
#include "desktop/ScriptParser.h"
#include "desktop/StopSignal.h"

namespace {

// Records every host call as a word, frames as "frame".
class FakeHost : public host::ScriptHost {
public:
    // One list for all calls, so a test compares order across launches, frames, touches and keys
    // with a single equality check.
    std::vector<std::string> calls;
    bool canDraw = true;
    // Set by requestShot and cleared by the next stepFrame, so shotDone turns true only after one
    // more frame has run.
    bool shotPending = false;
    std::function<void(int frame)> onFrame;   // called with the 1-based frame number
    // Counts up only while onFrame is set, because the increment sits inside that call. Without a
    // callback it stays as it was, however many frames run.
    int framesRun = 0;

    void launch() override { calls.push_back("launch"); }
    void stepFrame() override {
        calls.push_back("frame");
        shotPending = false;
        if (onFrame) onFrame(++framesRun);
    }
    void queueTouch(eng::TouchPhase phase, eng::Vec2 p) override {
        // Indexed by the phase's numeric value, so the words must stay in the order of the
        // TouchPhase enumerators. A phase added in the middle would mislabel calls or read past
        // the array.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream s;
        s << names[static_cast<int>(phase)] << ' ' << p.x << ' ' << p.y;
        calls.push_back(s.str());
    }
    void queueBackKey(bool pressed) override { calls.push_back(pressed ? "back down" : "back up"); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    void setJavaAnswer(const std::string& m, bool a) override { calls.push_back("java " + m + (a ? " true" : " false")); }
    bool callExport(const std::string& n) override {
        calls.push_back("export " + n);
        return true;
    }
    bool ended() const override { return false; }
    bool requestShot(const std::string& path, std::string& error) override {
        // A refused request records no call and leaves shotPending alone, so the test sees only
        // the error text that the runner passes on.
        if (!canDraw) {
            error = "no GL context here: shots need one";
            return false;
        }
        // Records only the file name, since the full path holds the per-test output folder and
        // could not be compared with a fixed string.
        calls.push_back("shot " + std::filesystem::path(path).filename().string());
        shotPending = true;
        return true;
    }
    bool shotDone(std::string&) override { return !shotPending; }
    std::string sceneJson() override { return "{\"scene\":null}"; }
    std::string stateJson() override { return "{}"; }
    std::string logJsonLines() override { return ""; }
};

// The fake host outlives a single play call, while each call builds a new ScriptRunner. A second
// script in the same test therefore launches again, and tests clear fake.calls between scripts to
// compare each one alone.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests' folders apart. Only the path is built here; a test that
        // writes nothing leaves no folder, and remove_all accepts a missing path.
        out = std::filesystem::temp_directory_path() /
              ("cupcake-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(out); }

    // Uses EXPECT_TRUE because the ASSERT macros need a function returning void. A script that
    // fails to parse is reported as a test failure, and its commands are still handed to the
    // runner.
    host::ScriptRunResult play(const std::string& script) {
        const auto parsed = host::parseScript(script);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return host::ScriptRunner(fake, out.string()).run(parsed.commands);
    }
    std::vector<std::string> frames(int n) { return std::vector<std::string>(n, "frame"); }

    FakeHost fake;
    std::filesystem::path out;
};

TEST_F(ScriptRunnerTest, commandsBeforeTheFirstWaitTapDownOrDragApplyBeforeTheLaunch) {
    // "wait 0" belongs here although it runs no frame: the command itself triggers the launch, not
    // the time it takes.
    const char* starters[] = {"wait 0", "tap 1 2", "down 1 2", "drag 0 0 1 1 0"};
    for (const char* starter : starters) {
        SCOPED_TRACE(starter);
        fake.calls.clear();
        ASSERT_TRUE(play(std::string("java isConnected false\nexport AvailAd\nbackground\n") + starter +
                         "\njava isAvailAd true\n")
                        .ok);
        const std::vector<std::string> before{"java isConnected false", "export AvailAd", "background", "launch"};
        // Guards the iterator arithmetic below, where begin() + 4 would run past the end of a
        // shorter list. The 4 has to match the size of `before`.
        ASSERT_GE(fake.calls.size(), before.size());
        EXPECT_EQ(std::vector<std::string>(fake.calls.begin(), fake.calls.begin() + 4), before);
        // The same kind of command, placed after the starter, is played in its turn: it comes
        // last, behind the launch and whatever frames the starter ran.
        EXPECT_EQ(fake.calls.back(), "java isAvailAd true");
    }
}

TEST_F(ScriptRunnerTest, aScriptWithoutFramesStillLaunchesOnceAtTheEnd) {
    // No command here triggers the launch, so it has to come after the last one. The exact
    // comparison also shows that no frame is added.
    ASSERT_TRUE(play("java isConnected false\n").ok);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"java isConnected false", "launch"}));
}

TEST_F(ScriptRunnerTest, eachCommandRunsItsFrames) {
    // Half a second at 60 frames per second is 30 frames, all after the launch.
    ASSERT_TRUE(play("wait 0.5\n").ok);
    auto expected = std::vector<std::string>{"launch"};
    auto thirty = frames(30);
    expected.insert(expected.end(), thirty.begin(), thirty.end());
    EXPECT_EQ(fake.calls, expected);

    fake.calls.clear();
    // A tap needs a frame after each half, so that the touch is down for one frame before it ends.
    // The back key's two halves share one frame.
    ASSERT_TRUE(play("tap 5 6\nkey back\n").ok);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"launch", "began 5 6", "frame", "ended 5 6", "frame",
                                                    "back down", "back up", "frame"}));

    fake.calls.clear();
    // 0.05 s is 3 frames, so the moves land at one, two and three thirds of the way: 10 20, 20 40,
    // 30 60. The begin and the end each take a frame of their own, which makes five frames in all.
    ASSERT_TRUE(play("drag 0 0 30 60 0.05\n").ok);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"launch", "began 0 0", "frame", "moved 10 20", "frame",
                                                    "moved 20 40", "frame", "moved 30 60", "frame",
                                                    "ended 30 60", "frame"}));
}

TEST_F(ScriptRunnerTest, aShotCapturesTheNextFrameAndOutputFilesLandInTheOutputFolder) {
    // The shot is requested first and the frame that follows completes it, so exactly one frame
    // runs. The dump runs none, and sceneJson leaves no word in the list.
    ASSERT_TRUE(play("shot a.png\ndump sub/scene.json\n").ok);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"launch", "shot a.png", "frame"}));
    // Nothing in the test creates `sub`, so the runner has to make missing folders below the
    // output folder.
    std::ifstream dumped(out / "sub" / "scene.json");
    std::string text((std::istreambuf_iterator<char>(dumped)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"scene\":null}");
}

TEST_F(ScriptRunnerTest, aHostErrorStopsTheScriptWithItsLine) {
    fake.canDraw = false;
    const auto r = play("wait 0\n# no pixels here\nshot a.png\nwait 1\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 3: no GL context here: shots need one");
    // "wait 0" caused the launch. No frame follows, which shows both that the refused shot ran
    // none and that "wait 1" was never reached.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"launch"}));
}

}  // namespace

namespace {

TEST(ScriptRunnerFrames, aLengthBecomesFramesWithoutOverflow) {
    struct Case {
        double seconds;
        int frames;
    };
    // 35791394 * 60 is 2147483640, just below INT_MAX (2147483647). One second more would be
    // 2147483700, so it is capped, as are larger and infinite lengths. Negative lengths and NaN
    // give no frames.
    const Case cases[] = {
        {0, 0},
        {0.5, 30},
        {1.0 / 60, 1},
        {-1, 0},
        {std::nan(""), 0},
        {35791394, 2147483640},   // the last length whose frames fit an int
        {35791395, INT_MAX},
        {1e300, INT_MAX},
        {INFINITY, INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(host::ScriptRunner::framesFor(c.seconds), c.frames) << c.seconds;
}

// A stop signal in the middle of a long wait ends the run before the next frame, and nothing
// after it runs.
TEST_F(ScriptRunnerTest, aStopSignalEndsTheRunBeforeTheNextFrame) {
    // Has to come before the first raise: with the default handling, SIGTERM or SIGINT would end
    // the test program itself.
    host::StopSignal::install();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Drops the signal left from the previous round, so that this round's script starts
        // without a pending stop.
        host::StopSignal::clear();
        fake.calls.clear();
        // The callback compares this count with 10, so it must start from zero in each round.
        fake.framesRun = 0;
        fake.onFrame = [signal](int frame) {
            if (frame == 10) std::raise(signal);
        };
        // 120 s would be 7200 frames. The signal is raised inside frame 10, which still completes,
        // and frame 11 must not start.
        const auto r = play("wait 120\ndump scene.json\n");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.stopSignal, signal);
        EXPECT_EQ(r.error, "stopped by signal " + std::to_string(signal));
        EXPECT_EQ(fake.framesRun, 10);
        // The dump after the wait would have written this file, so its absence shows that the rest
        // of the script was skipped.
        EXPECT_FALSE(std::filesystem::exists(out / "scene.json"));
    }
    // The stop state is shared by the whole process, and a signal left set would reach runners in
    // later tests.
    host::StopSignal::clear();
}

}  // namespace
