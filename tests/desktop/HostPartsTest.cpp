// Small parts of the desktop hosts: the window's frame clock, which links may leave for the
// browser, and the command line.
#include <gtest/gtest.h>

#include "desktop/ArgParser.h"
#include "desktop/FrameClock.h"
#include "desktop/UrlOpener.h"

namespace {

// Checks three helpers of the desktop hosts that need no window or game. The frame clock turns
// absolute times in seconds into step lengths, the link check decides what counts as a web
// address, and the command line parser returns either options or a failure. The tests are
// independent and feed plain values in, with edge cases kept in tables.
TEST(FrameClock, firstFrameAndFrameAfterARestartAreZeroAndStallsAreClamped) {
    host::FrameClock clock;
    EXPECT_EQ(clock.tick(100.0), 0.0);
    EXPECT_NEAR(clock.tick(100.016), 0.016, 1e-9);
    // The true gap is 4.984 seconds, so the step is cut to the maximum and a stall does not become
    // one huge jump.
    EXPECT_EQ(clock.tick(105.0), host::FrameClock::kMaxStep);
    clock.restart();
    // Without the restart the gap from 105 to 900 would give a full maximum step; the restart
    // makes this a first frame again.
    EXPECT_EQ(clock.tick(900.0), 0.0);
    EXPECT_NEAR(clock.tick(900.02), 0.02, 1e-9);
}

TEST(UrlOpener, onlyHttpAndHttpsLinksCountAsWebLinks) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps?id=1", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=1", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(host::isWebLink(url), web) << url;
    // Tries the opener itself with a refused link, to show that it applies the check and does not
    // rely on its caller.
    EXPECT_FALSE(host::openInBrowser("file:///etc/passwd"));
}

TEST(ArgParser, readsOptionsAndRefusesWhatDoesNotFit) {
    auto ok = host::parseHostOptions({"--headless", "--size", "300", "400", "--data", "/d", "--offline",
                                      "--script", "s.txt", "--out", "o"});
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.options.width, 300);
    EXPECT_EQ(ok.options.height, 400);
    EXPECT_EQ(ok.options.dataDir, "/d");
    EXPECT_TRUE(ok.options.offline);
    EXPECT_EQ(ok.options.scriptFile, "s.txt");
    EXPECT_EQ(ok.options.outDir, "o");

    const auto window = host::parseHostOptions({});
    ASSERT_TRUE(window.ok);
    EXPECT_FALSE(window.options.headless);
    EXPECT_LE(window.options.height, 1080 - 120);  // room for the desktop's panels and title bar

    // An absent seed must stay distinct from a seed of 0, which the table below accepts as a real
    // value.
    EXPECT_FALSE(window.options.seed.has_value());
    // The last entry is the largest 64-bit value; one more, 18446744073709551616, is in the
    // refused list.
    const std::vector<std::pair<std::string, uint64_t>> seeds{{"0", 0}, {"7", 7}, {"18446744073709551615", UINT64_MAX}};
    for (const auto& [text, value] : seeds) {
        const auto seeded = host::parseHostOptions({"--seed", text});
        ASSERT_TRUE(seeded.ok) << seeded.error;
        EXPECT_EQ(seeded.options.seed, value) << text;
    }

    // A headless run needs both a script and an output folder, and those two are refused without
    // --headless. Every list here has at least one word, which the failure message relies on.
    const std::vector<std::vector<std::string>> bad{
        {"--seed"}, {"--seed", "-1"}, {"--seed", "12x"}, {"--seed", ""}, {"--seed", "18446744073709551616"},
        {"--size", "300"}, {"--size", "0", "400"}, {"--size", "3x", "400"}, {"--headless", "--out", "o"},
        {"--headless", "--script", "s"}, {"--script", "s", "--out", "o"}, {"--data"}, {"--fast"},
    };
    for (const auto& args : bad) EXPECT_FALSE(host::parseHostOptions(args).ok) << args[0];
}

}  // namespace
