// The terminal's folding of repeated log lines, and the log keeping every line for its sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/RepeatedLineFolder.h"

namespace {

// One table row. The lines are fed in order under a single tag, and shown is the whole text they
// must produce.
struct FoldCase {
    const char* name;
    std::vector<std::string> lines;
    std::string shown;  // everything printed, flush() included
};

TEST(RepeatedLineFolder, showsARunOnceAndItsCountWhenTheLineChanges) {
    const std::vector<FoldCase> cases{
        {"distinct lines", {"a", "b", "a"}, "a\nb\na\n"},
        {"a run then another line", {"a", "a", "a", "b"}, "a\n[t] ... repeated 2 times\nb\n"},
        {"one repeat", {"a", "a", "b"}, "a\n[t] ... repeated 1 time\nb\n"},
        {"a run at the end is counted by flush", {"b", "a", "a", "a"}, "b\na\n[t] ... repeated 2 times\n"},
        {"runs of two lines in turn", {"a", "a", "b", "b", "a"},
         "a\n[t] ... repeated 1 time\nb\n[t] ... repeated 1 time\na\n"},
        {"empty lines fold too", {"", "", ""}, "\n[t] ... repeated 2 times\n"},
    };
    for (const FoldCase& c : cases) {
        eng::RepeatedLineFolder folder;
        std::string shown;
        // fold() returns what is to be printed for this line, which is nothing while a run goes
        // on. For a, a, a, b the pieces are "a", nothing, nothing, then the count line together
        // with "b".
        for (const std::string& line : c.lines) shown += folder.fold("t", line);
        shown += folder.flush();
        EXPECT_EQ(shown, c.shown) << c.name;
        // The first flush() ends the pending run, so a second must return nothing, or a count
        // would be printed twice.
        EXPECT_EQ(folder.flush(), "") << c.name;
    }
}

TEST(RepeatedLineFolder, theCountLineNamesTheTagOfTheRepeatedLine) {
    eng::RepeatedLineFolder folder;
    folder.fold("engine", "[engine] x");
    folder.fold("engine", "[engine] x");
    // The count belongs to the run that just ended, so it carries the earlier tag and not the tag
    // passed in here.
    EXPECT_EQ(folder.fold("game", "[game] y"), "[engine] ... repeated 1 time\n[game] y\n");
}

TEST(RepeatedLineFolder, theLogSinkGetsEveryLineWhileTheTerminalShowsOne) {
    std::vector<std::string> sunk;
    // The true keeps terminal output going beside the sink, which the captured stderr below relies
    // on.
    eng::setLogSink([&sunk](const eng::LogLine& line) { sunk.push_back(line.text); }, true);
    ::testing::internal::CaptureStderr();
    // Of 600 equal lines the terminal shows the first and counts 599, while the sink receives 600
    // and then one more, 601.
    for (int i = 0; i < 600; ++i) eng::log("Java layer: %s", "hideAd");
    eng::log("Java layer: %s", "showAd");
    eng::flushRepeatedLogLines();
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    eng::setLogSink(nullptr);
    EXPECT_EQ(sunk.size(), 601u);
    EXPECT_EQ(terminal,
              "[engine] Java layer: hideAd\n[engine] ... repeated 599 times\n[engine] Java layer: showAd\n");
}

}  // namespace
