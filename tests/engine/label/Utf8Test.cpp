// UTF-8 checks for text from outside the game: invalid bytes replaced one by one, and texts cut
// between whole characters.
#include "engine/label/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::utf8 {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8, invalidBytesAreEachReplacedAndValidTextIsLeftAlone) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Replacement goes by byte, not by sequence: the overlong slash C0 AF gives two replacements
    // and the surrogate ED A0 80 three. utf8ToUtf16 differs, turning each of those sequences into
    // a single one.
    const Case cases[] = {
        {"ascii", "Cupcake", "Cupcake"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x82", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x82"},
        {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"stray continuation", "a\x80z", "a" + kFffd + "z"},
        {"cut-short sequence", "a\xE2\x82", "a" + kFffd + kFffd},
        {"overlong slash", "\xC0\xAF", kFffd + kFffd},
        {"overlong three bytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"never a lead", "\xFF\xFE", kFffd + kFffd},
        {"last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withInvalidReplaced(c.in), c.out);
        // Text counts as valid exactly when replacing changes nothing, and the output of a
        // replacement must itself be valid.
        EXPECT_EQ(isValid(c.in), c.in == c.out);
        EXPECT_TRUE(isValid(withInvalidReplaced(c.in)));
    }
}

TEST(Utf8, truncatedKeepsWholeCharacters) {
    struct Case {
        const char* name;
        std::string in;
        size_t maxChars;
        std::string out;
    };
    // The limit counts characters, not bytes: two of "\xC3\xA9" keep four bytes. An invalid byte
    // counts as one and is passed through unrepaired, so "ab\xE2\x82" cut to 3 ends in a lone
    // \xE2.
    const Case cases[] = {
        {"shorter than the limit", "abc", 5, "abc"},
        {"ascii cut", "abcdef", 4, "abcd"},
        {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"a four-byte character kept whole", "a\xF0\x9F\x8E\x82z", 2, "a\xF0\x9F\x8E\x82"},
        {"an invalid byte counts as one", "\x80\x80xyz", 3, "\x80\x80x"},
        {"a cut-short sequence is not completed", "ab\xE2\x82", 3, "ab\xE2"},
        {"zero", "abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(truncated(c.in, c.maxChars), c.out);
    }
}

}  // namespace
}  // namespace eng::utf8
