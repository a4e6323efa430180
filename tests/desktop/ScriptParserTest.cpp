// The runner's script language: each command's arguments, comments, and errors that name
// their line.
#include "desktop/ScriptParser.h"

#include "tests/engine/files/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using host::ScriptOp;
using host::parseScript;

// Feeds script text to the parser and compares the commands or the error message it returns. Two
// tables carry most of the cases: good lines list every field the command should have, and bad
// scripts list the exact message. Further tests cover line numbering, bytes that C strings cannot
// carry, file name lengths, and script paths that cannot be read as ordinary files. Nothing is
// played; only parsing is tested.
struct GoodLine {
    const char* text;
    ScriptOp op;
    // Holds the length of a wait or a drag and is 0 for the other commands.
    double seconds;
    // The second point is used by drag alone, as the place where it ends.
    eng::Vec2 point, to;
    // Carries the output file, the Java method or the native export, depending on the command.
    const char* name;
    bool answer;
};

// Fields a command does not use are compared too, so a value that strays into the wrong field
// fails the test.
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
        // The bounds themselves.
        {"wait 14400", ScriptOp::Wait, 14400, {}, {}, "", false},
        {"tap 16384 -16384", ScriptOp::Tap, 0, {16384, -16384}, {}, "", false},
        {"\xEF\xBB\xBFwait 1", ScriptOp::Wait, 1, {}, {}, "", false},   // a byte-order mark first
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseScript(c.text);
        // These two checks stop the test on failure, because the next line indexes the first
        // command.
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.commands.size(), 1u);
        const auto& cmd = r.commands[0];
        EXPECT_EQ(cmd.op, c.op);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        // Exact comparison works for the coordinates because the ones in the table, such as 7.25,
        // have exact float values.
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

// Messages are compared in full, so a change of wording in the parser has to be made here as well.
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
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1", "line 1: unknown command: \xEF\xBB\xBFwait"},   // only one mark
        // Numbers beyond any screen or any sane run.
        {"move 1e39 1e39", "line 1: a coordinate must lie within -16384..16384: 1e39"},
        {"tap 0 -16384.5", "line 1: a coordinate must lie within -16384..16384: -16384.5"},
        {"drag 0 0 1 1 1e300", "line 1: seconds must be at most 14400: 1e300"},
        {"wait 35791394", "line 1: seconds must be at most 14400: 35791394"},
        {"wait 1e999", "line 1: not a number: 1e999"},
        {"tap inf 0", "line 1: not a number: inf"},
        // Control bytes are shown, so the message prints whole.
        {"shot a\x01.png", "line 1: not a file name inside the output folder: a\\x01.png"},
        {"jump\x7F", "line 1: unknown command: jump\\x7F"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseScript(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        // An error discards the commands read before it: in the first case "wait 1" is valid, yet
        // the list comes back empty.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptParser, aNulByteInANameIsShownAndRefused) {
    // The explicit length of 13 keeps the text after the NUL; built from the bare literal, the
    // script would end at "dump a" and be accepted.
    const auto r = parseScript(std::string("dump a\0b.json", 13));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 1: not a file name inside the output folder: a\\x00b.json");
}

TEST(ScriptParser, aNameLeavesRoomForItsTemporaryFile) {
    // The second name is 247 characters with its folder and still passes, so the limit of 245
    // applies to a part of the path and not to the whole. That leaves ten below the 255 bytes
    // common file systems allow for a name.
    EXPECT_TRUE(parseScript("shot " + std::string(245, 'a') + "\ndump d/" + std::string(245, 'b')).ok);
    // 246 is the first length refused; the other case shows that a leading folder does not excuse
    // a long last part.
    for (const std::string& name : {std::string(246, 'a'), "d/" + std::string(255, 'b')}) {
        const auto r = parseScript("dump " + name);
        EXPECT_FALSE(r.ok) << name.size();
        EXPECT_EQ(r.error.rfind("line 1: not a file name inside the output folder: ", 0), 0u) << r.error;
    }
}

// A script that is not a readable regular file is an error with its reason, never a throw,
// a hang or an endless read.
TEST(ScriptParser, aScriptFileThatCannotBeReadIsAnError) {
    eng::test::TempFolder tmp;
    ASSERT_FALSE(tmp.path().empty());
    std::filesystem::create_directories(tmp / "folder.script");
    // Opening a pipe for reading normally blocks until a writer appears, so a parser that simply
    // opened the path would hang here.
    ASSERT_EQ(::mkfifo((tmp / "fifo.script").c_str(), 0600), 0);
    // Reading this device yields bytes without end, and its reported size is no help, so the kind
    // of file has to be checked and not just its length.
    std::filesystem::create_symlink("/dev/zero", tmp / "zero.script");
    {
        std::ofstream big(tmp / "big.script");
        big << "wait 0\n";
    }
    // Grows the file to one byte past the limit without writing that much text. The block above
    // has already closed the stream, so no later flush touches the file.
    std::filesystem::resize_file(tmp / "big.script", host::kMaxScriptBytes + 1);
    struct Case {
        std::string path;
        const char* reason;
    };
    // The first two reasons are the system's own messages, the others the parser's. The size case
    // lists just the start of its reason, which is why the check below searches for a part of the
    // text.
    const Case cases[] = {
        {"/nonexistent/cupcake/script.txt", "No such file or directory"},
        {tmp / "folder.script", "Is a directory"},
        {tmp / "fifo.script", "not a regular file"},
        {tmp / "zero.script", "not a regular file"},
        {tmp / "big.script", "larger than"},
    };
    for (const Case& c : cases) {
        const auto r = host::parseScriptFile(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        // The message must begin with the path exactly as it was passed in, followed by the
        // reason.
        EXPECT_EQ(r.error.rfind("cannot read the script " + c.path + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

}  // namespace
