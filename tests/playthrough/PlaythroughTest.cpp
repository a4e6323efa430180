// The whole game played by the headless runner, offline, from launch to the final screen's
// save, at two screen sizes: one script with named points and one table of the points per
// size (tests/scripts/playthrough.script, playthrough_points.txt). The run's own outputs show
// the end: the final screen is running, the saved picture decodes, and the Java-layer calls
// of the road came in order. Each size's outputs stay in the build folder
// (playthrough/WxH/) to be looked at.
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "PlayScript.h"
#include "desktop/HeadlessRun.h"
#include "desktop/ScriptParser.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const fs::path kScripts = fs::path(CUPCAKE_SOURCE_DIR) / "tests" / "scripts";

playthrough::ExpandResult roadFor(const std::string& size) {
    return playthrough::expandPlayScript(readFile(kScripts / "playthrough.script"),
                                         readFile(kScripts / "playthrough_points.txt"), size);
}

bool treeHasType(const rapidjson::Value& node, const char* type) {
    if (node.HasMember("type") && std::string(node["type"].GetString()) == type) return true;
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            if (treeHasType(child, type)) return true;
    return false;
}

// The Java-layer methods the run called, in order.
std::vector<std::string> javaCalls(const fs::path& log) {
    std::vector<std::string> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        if (event.HasParseError() || !event.IsObject()) {
            ADD_FAILURE() << "not a JSON line: " << line;
            continue;
        }
        if (std::string(event["type"].GetString()) == "java") calls.emplace_back(event["method"].GetString());
    }
    return calls;
}

// True when `wanted` appears in `calls` in this order (other calls may come between).
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted, std::string& missing) {
    size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < calls.size() && calls[at] != w) ++at;
        if (at == calls.size()) {
            missing = w;
            return false;
        }
        ++at;
    }
    return true;
}

struct Size {
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.name(); }
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class PlaythroughTest : public ::testing::TestWithParam<Size> {};

TEST_P(PlaythroughTest, theWholeGameFromLaunchToTheSavedPicture) {
    const Size size = GetParam();
    const fs::path dir = fs::path(CUPCAKE_BINARY_DIR) / "playthrough" / size.name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto road = roadFor(size.name());
    ASSERT_TRUE(road.ok) << road.error;
    std::ofstream(dir / "playthrough.script") << road.script;

    host::HostOptions o;
    o.headless = true;
    o.offline = true;
    o.width = size.width;
    o.height = size.height;
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "playthrough.script").string();
    o.outDir = (dir / "out").string();
    const auto run = host::runHeadless(o);
    ASSERT_EQ(run.exitCode, 0) << run.error << " (outputs in " << dir << ")";

    rapidjson::Document end;
    end.Parse(readFile(dir / "out" / "end_scene.json").c_str());
    ASSERT_FALSE(end.HasParseError());
    EXPECT_TRUE(treeHasType(end["scene"], "LastScreen")) << "the final screen is not running";

    const fs::path saved = dir / "data" / "Pictures" / "Cupcake-1.jpg";
    ASSERT_TRUE(fs::exists(saved)) << "no picture in the gallery";
    SDL_Surface* picture = IMG_Load(saved.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, size.width);
    EXPECT_EQ(picture->h, size.height);
    SDL_FreeSurface(picture);

    std::string missing;
    const auto calls = javaCalls(dir / "out" / "road.jsonl");
    EXPECT_TRUE(inOrder(calls,
                        {// the hand-off into the bowl level
                         "loadAdmob",
                         // the flavour level's hand-off, then its locked bottle's rewarded video
                         "loadChartboost", "loadAdcolony_Reward",
                         // the hand-offs into the cup-pouring and decorating levels
                         "loadAdmob", "loadAdmob",
                         // the final screen's interstitial (no poster is cached offline), its save
                         "loadChartboost", "SaveImageAndroidJNI"},
                        missing))
        << "missing or out of order: " << missing;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlaythroughTest, ::testing::Values(Size{768, 1024}, Size{1024, 768}),
                         [](const auto& p) { return p.param.name(); });

// Every size's script is whole (every point named in the table) and parses, also the sizes
// that are kept only for looking at the shots.
TEST(PlaythroughScriptTest, everySizeExpandsToAScriptTheRunnerAccepts) {
    for (const char* size : {"768x1024", "1024x768", "720x960", "720x1280"}) {
        const auto road = roadFor(size);
        ASSERT_TRUE(road.ok) << size << ": " << road.error;
        const auto parsed = host::parseScript(road.script);
        EXPECT_TRUE(parsed.ok) << size << ": " << parsed.error;
    }
}

struct ExpandCase {
    const char* name;
    const char* templ;
    const char* table;
    const char* size;
    const char* result;  // the script, or the error
};

class PlayScriptExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(PlayScriptExpandTest, expandsOrSaysWhy) {
    const auto& c = GetParam();
    const auto r = playthrough::expandPlayScript(c.templ, c.table, c.size);
    EXPECT_EQ(r.ok ? r.script : r.error, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptExpandTest,
    ::testing::Values(
        ExpandCase{"pointsOfTheSizesColumn", "tap {a}\ndrag {a} {b} 0.5\n", "name 10x20 30x40\na 1 2 3 4\nb 5 6 7 8 # b\n",
                   "30x40", "tap 3 4\ndrag 3 4 7 8 0.5\n"},
        ExpandCase{"unknownPoint", "wait 1\ntap {c}\n", "name 10x20\na 1 2\n", "10x20", "line 2: no point named c"},
        ExpandCase{"unknownSize", "tap {a}\n", "name 10x20\na 1 2\n", "99x99", "table: no column for 99x99"},
        ExpandCase{"rowMissingASize", "tap {a}\n", "name 10x20 30x40\na 1 2\n", "10x20",
                   "table line 2: a needs x and y for every size"},
        ExpandCase{"nameTwice", "tap {a}\n", "name 10x20\na 1 2\na 3 4\n", "10x20", "table line 3: a is named twice"},
        ExpandCase{"unclosedBrace", "tap {a\n", "name 10x20\na 1 2\n", "10x20", "line 1: '{' without '}'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
