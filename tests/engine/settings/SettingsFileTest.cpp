// The settings file's format: which numbers count as ints, and text that is not UTF-8 made
// valid without losing what is.
#include "engine/settings/SettingsFile.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(SettingsFile, onlyNumbersThatFitAnIntAreKept) {
    const auto parsed = SettingsFile::parse(
        R"({"max": 2147483647, "min": -2147483648, "over": 2147483648, "under": -2147483649, "half": 0.5, "e": 1e2})");
    ASSERT_TRUE(parsed.values);
    // The minimum is written as a subtraction because 2147483648 does not fit an int, so negating
    // it would not give an int constant.
    EXPECT_EQ(*parsed.values, (SettingsValues{{"max", 2147483647}, {"min", -2147483647 - 1}}));
    // 1e2 is skipped although it equals 100: a number written with an exponent is not taken as an
    // int. Skipped names keep the order of the file.
    EXPECT_EQ(parsed.skipped, (std::vector<std::string>{"over", "under", "half", "e"}));
}

TEST(SettingsFile, depthUpToTheLimitReadsAndOneMoreIsCorrupt) {
    const auto nested = [](int depth) {
        // The root object is level 1; the member adds depth - 1 arrays.
        return "{\"a\": 1, \"x\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // For a depth of 3 the text holds [[]] inside the root object, so exactly the limit must still
    // parse.
    EXPECT_TRUE(SettingsFile::parse(nested(SettingsFile::kMaxDepth)).values);
    const auto tooDeep = SettingsFile::parse(nested(SettingsFile::kMaxDepth + 1));
    EXPECT_FALSE(tooDeep.values);
    EXPECT_NE(tooDeep.problem.find("deeper"), std::string::npos) << tooDeep.problem;
}

TEST(SettingsFile, textThatIsNotUtf8GetsOneReplacementPerBadSequence) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in, out;
    };
    // The stray byte's literal is split in two because the b would otherwise be read as another
    // hex digit of the escape. The NUL case passes a length of 3, since a plain C string would end
    // at the NUL. Bad sequences of two, three or four bytes each yield a single replacement
    // character.
    const Case cases[] = {
        {"ascii", "https://example.com/?a=1", "https://example.com/?a=1"},
        {"two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\x81", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\x81"},
        {"a stray byte", "a\xFF" "b", "a" + r + "b"},
        {"a cut sequence at the end", "a\xE2\x82", "a" + r},
        {"an overlong NUL", "\xC0\x80", r},
        {"a surrogate", "\xED\xA0\x80", r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r},
        {"a NUL byte is text", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsFile::validUtf8(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(SettingsFile, keysThatBecomeOneOnceRepairedAreWrittenOnce) {
    // Both bad bytes turn into the same replacement character, which would give the object two
    // equal keys. One is written, with the later entry's value 2.
    const std::string written = SettingsFile::serialise({{"k\xFE", 1}, {"k\xFF", 2}, {"ok", true}});
    EXPECT_EQ(written, "{\"k\xEF\xBF\xBD\":2,\"ok\":true}");
}

}  // namespace
}  // namespace eng
