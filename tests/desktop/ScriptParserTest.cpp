// The runner's script language: each command's arguments, comments, and errors that name
// their line.
#include "desktop/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

using host::ScriptOp;
using host::parseScript;

struct GoodLine {
    const char* text;
    ScriptOp op;
    double seconds;
    eng::Vec2 point, to;
    const char* name;
    bool answer;
};

TEST(ScriptParser, readsEveryCommandWithItsArguments) {
    const GoodLine cases[] = {
        {"wait 1.5", ScriptOp::Wait, 1.5, {}, {}, "", false},
        {"tap 10 20", ScriptOp::Tap, 0, {10, 20}, {}, "", false},
        {"down -5 7.25", ScriptOp::Down, 0, {-5, 7.25f}, {}, "", false},
        {"move 1 2", ScriptOp::Move, 0, {1, 2}, {}, "", false},
        {"up 3 4", ScriptOp::Up, 0, {3, 4}, {}, "", false},
        {"drag 1 2 30 40 0.5", ScriptOp::Drag, 0.5, {1, 2}, {30, 40}, "", false},
        {"key back", ScriptOp::KeyBack, 0, {}, {}, "", false},
        {"shot shots/title.png", ScriptOp::Shot, 0, {}, {}, "shots/title.png", false},
        {"dump scene.json", ScriptOp::Dump, 0, {}, {}, "scene.json", false},
        {"state state.json", ScriptOp::State, 0, {}, {}, "state.json", false},
        {"log run.jsonl", ScriptOp::Log, 0, {}, {}, "run.jsonl", false},
        {"java isConnected false", ScriptOp::Java, 0, {}, {}, "isConnected", false},
        {"java isAvailAd true", ScriptOp::Java, 0, {}, {}, "isAvailAd", true},
        {"export myCppFunction", ScriptOp::Export, 0, {}, {}, "myCppFunction", false},
        {"background", ScriptOp::Background, 0, {}, {}, "", false},
        {"  foreground   # back again", ScriptOp::Foreground, 0, {}, {}, "", false},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseScript(c.text);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.commands.size(), 1u);
        const auto& cmd = r.commands[0];
        EXPECT_EQ(cmd.op, c.op);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.point.x, c.point.x);
        EXPECT_EQ(cmd.point.y, c.point.y);
        EXPECT_EQ(cmd.to.x, c.to.x);
        EXPECT_EQ(cmd.to.y, c.to.y);
        EXPECT_EQ(cmd.name, c.name);
        EXPECT_EQ(cmd.answer, c.answer);
    }
}

TEST(ScriptParser, skipsCommentsAndBlankLinesButKeepsLineNumbers) {
    const auto r = parseScript("# title\n\n   \nwait 1 # a second\r\n# done\ntap 1 2\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[1].line, 6);
}

struct BadScript {
    const char* text;
    const char* error;  // the whole message
};

TEST(ScriptParser, reportsTheFirstBadLineByNumber) {
    const BadScript cases[] = {
        {"wait 1\njump 3", "line 2: unknown command: jump"},
        {"wait", "line 1: expected: wait SECONDS"},
        {"wait -1", "line 1: seconds must not be negative: -1"},
        {"wait soon", "line 1: not a number: soon"},
        {"wait nan", "line 1: not a number: nan"},
        {"tap 1", "line 1: expected: tap X Y"},
        {"tap 1 2 3", "line 1: expected: tap X Y"},
        {"down 1 y", "line 1: not a number: y"},
        {"drag 1 2 3 4", "line 1: expected: drag X1 Y1 X2 Y2 SECONDS"},
        {"key home", "line 1: unknown key: home"},
        {"\n\nshot", "line 3: expected: shot FILE"},
        {"dump ../scene.json", "line 1: not a file name inside the output folder: ../scene.json"},
        {"log /tmp/run.jsonl", "line 1: not a file name inside the output folder: /tmp/run.jsonl"},
        {"state a//b.json", "line 1: not a file name inside the output folder: a//b.json"},
        {"java isConnected maybe", "line 1: a Java answer is true or false, not maybe"},
        {"java isConected false", "line 1: no Java method a script can answer named isConected"},
        {"export launchRockets", "line 1: no native export named launchRockets"},
        {"background now", "line 1: expected: background"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseScript(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptParser, aMissingScriptFileIsAnError) {
    const auto r = host::parseScriptFile("/nonexistent/cupcake/script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("/nonexistent/cupcake/script.txt"), std::string::npos);
}

}  // namespace
