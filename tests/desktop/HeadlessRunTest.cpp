// The headless runner end to end: a short script against the game on the offscreen context,
// writing a shot, a scene dump, a state report and the event log into a temporary folder.
#include "desktop/HeadlessHost.h"
#include "desktop/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "desktop/StopSignal.h"
#include "engine/system/SystemServices.h"

namespace {

namespace fs = std::filesystem;

// Plays scripts through the headless runner and inspects the files, exit code and error text that
// come back. The fixture gives a test its own temporary folder holding the script, the game's data
// and the output, and removes it afterwards. Output files are read back whole and checked as PNG
// or JSON. One test skips scripts and builds the host directly to compare random draws, and
// another sends the process a real signal during a long wait.
std::string readFile(const fs::path& p) {
    // A file that cannot be opened yields an empty string, which then fails the PNG check or the
    // JSON parse at the caller.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG's width and height from its header chunk.
bool pngSize(const std::string& bytes, uint32_t& w, uint32_t& h) {
    // The 24 bytes are the 8-byte signature, the chunk's length and type, then width and height at
    // 4 bytes apiece. Byte 0 is not a letter, so the comparison starts at 1. On false, w and h are
    // left as they were.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&bytes](size_t at) {
        uint32_t v = 0;
        // PNG stores numbers with the high byte first: 00 00 00 F0 gives 240. Without the unsigned
        // cast, F0 could be widened as a negative number and set all the upper bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    w = be32(16);
    h = be32(20);
    return true;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run side by side out of one
        // another's folders.
        dir = fs::temp_directory_path() / ("cupcake-headless-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    host::HeadlessRunResult play(const std::string& script) {
        // The temporary stream is closed at the end of this statement, so the script is fully
        // written before the runner opens it.
        std::ofstream(dir / "script.txt") << script;
        host::HostOptions o;
        o.headless = true;
        o.width = 240;
        o.height = 320;
        o.dataDir = (dir / "data").string();
        o.scriptFile = (dir / "script.txt").string();
        o.outDir = (dir / "out").string();
        return host::runHeadless(o);
    }

    fs::path dir;
};

TEST_F(HeadlessRunTest, aShortScriptWritesAShotADumpAStateReportAndALog) {
    // The Java answer stands first because the game asks during its launch; the log comes last so
    // that it holds the events before it.
    const auto r = play("java isConnected false\nwait 0.1\nshot title.png\ndump scene.json\n"
                        "state state.json\nlog run.jsonl\n");
    ASSERT_EQ(r.exitCode, 0) << r.error;

    uint32_t w = 0, h = 0;
    ASSERT_TRUE(pngSize(readFile(dir / "out" / "title.png"), w, h));
    EXPECT_EQ(w, 240u);
    EXPECT_EQ(h, 320u);

    rapidjson::Document dump;
    dump.Parse(readFile(dir / "out" / "scene.json").c_str());
    ASSERT_FALSE(dump.HasParseError());
    const auto& scene = dump["scene"];
    ASSERT_TRUE(scene.IsObject());
    EXPECT_STREQ(scene["type"].GetString(), "Scene");
    // Elements 2 and 3 of the box are the scene's width and height, which must equal the size that
    // play asked for.
    EXPECT_FLOAT_EQ(scene["box"][2].GetFloat(), 240);
    EXPECT_FLOAT_EQ(scene["box"][3].GetFloat(), 320);
    // Stops the test here if there are no children, since the loop below indexes the first one.
    ASSERT_GT(scene["children"].Size(), 0u);
    for (const char* member : {"tag", "z", "globalZ", "position", "visible", "opacity", "scale", "rotation",
                               "actions", "children"})
        EXPECT_TRUE(scene["children"][0].HasMember(member)) << member;

    rapidjson::Document state;
    state.Parse(readFile(dir / "out" / "state.json").c_str());
    ASSERT_FALSE(state.HasParseError());
    EXPECT_TRUE(state["globals"].IsObject());
    EXPECT_TRUE(state["settings"].IsObject());

    // The first line's answer was in place when the game asked at its launch.
    bool askedOffline = false;
    std::ifstream log(dir / "out" / "run.jsonl");
    for (std::string line; std::getline(log, line);) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        ASSERT_FALSE(event.HasParseError()) << line;
        if (std::string(event["type"].GetString()) == "java" &&
            std::string(event["method"].GetString()) == "isConnected")
            askedOffline = askedOffline || (event.HasMember("answer") && !event["answer"].GetBool());
    }
    EXPECT_TRUE(askedOffline);
}

// The first two lines are valid, yet no shot appears: the whole script has to parse before its
// first command runs.
TEST_F(HeadlessRunTest, aScriptErrorExitsNonZeroWithItsLineBeforeAnythingRuns) {
    const auto r = play("wait 0.1\nshot a.png\nfly 1 2\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.error, "line 3: unknown command: fly");
    EXPECT_FALSE(fs::exists(dir / "out" / "a.png"));
}

// The runner seeds the random source before the game starts: with the fixed default seed
// (a script replays to the same event log, praise voices included) or the one given.
TEST_F(HeadlessRunTest, theRunnerSeedsTheRandomSourceWithTheGivenSeedOrTheFixedOne) {
    struct Case {
        std::optional<uint64_t> given;
        uint64_t expected;
    };
    for (const Case& c : {Case{std::nullopt, host::HostOptions::kRunnerSeed}, Case{42, 42}}) {
        std::vector<uint32_t> drawn, want;
        {
            // The inner block destroys the runner before the generator is seeded again for the
            // comparison.
            host::HostOptions o;
            o.headless = true;
            o.dataDir = (dir / "data").string();
            o.seed = c.given;
            host::HeadlessHost runner(o);
            ASSERT_TRUE(runner.ok()) << runner.error();
            for (int i = 0; i < 4; ++i) drawn.push_back(eng::random32());
        }
        // Seeding directly and drawing four numbers gives the sequence to expect. A draw made by
        // the runner between its seeding and the first draw above would shift the numbers and fail
        // the test.
        eng::seedRandom(c.expected);
        for (int i = 0; i < 4; ++i) want.push_back(eng::random32());
        EXPECT_EQ(drawn, want) << "seed " << c.expected;
    }
}

}  // namespace

namespace {

// The runner used to play on for the whole wait after SIGTERM and exit 0.
TEST_F(HeadlessRunTest, sigtermStopsALongWaitAtOnceWithExitCode143) {
    std::thread killer([] {
        // Gives the runner time to start and enter the wait, so that the signal interrupts a run
        // in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
    });
    const auto r = play("wait 14400\ndump scene.json\n");
    // Joining before the clear makes sure the signal has been sent, even if the run ended early;
    // clearing first could leave a stop request for the next test.
    killer.join();
    host::StopSignal::clear();
    // By shell convention a stop by signal is 128 plus its number, and SIGTERM is 15, which gives
    // 143.
    EXPECT_EQ(r.exitCode, 143);
    EXPECT_EQ(r.error, "stopped by signal 15");
    EXPECT_FALSE(fs::exists(dir / "out" / "scene.json"));
    if (fs::exists(dir / "data" / "settings.json")) {   // whatever the game saved is whole
        rapidjson::Document settings;
        settings.Parse(readFile(dir / "data" / "settings.json").c_str());
        EXPECT_FALSE(settings.HasParseError());
    }
}

TEST_F(HeadlessRunTest, aScriptThatIsAFolderIsAnErrorWithExit2) {
    fs::create_directories(dir / "script.folder");
    // Options are filled in by hand because play would write a regular script file and point to
    // that.
    host::HostOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "script.folder").string();
    o.outDir = (dir / "out").string();
    const auto r = host::runHeadless(o);
    EXPECT_EQ(r.exitCode, 2);
    // Searching backwards from position 0 is a prefix test; the reason that follows the path is
    // left open.
    EXPECT_EQ(r.error.rfind("cannot read the script ", 0), 0u) << r.error;
}

}  // namespace
