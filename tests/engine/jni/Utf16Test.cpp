#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Utf16Test, wellFormedTextConvertsIncludingCharactersOutsideTheBmp) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"closeApp", u"closeApp"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8D\xB0", u"\U0001F370"},  // shortcake: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf16Test, malformedSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},              // stray continuation byte
        {"\xC3", u"\uFFFD"},                  // cut short at the end
        {"\xE2\x82z", u"\uFFFDz"},            // cut short before an ASCII byte
        {"\xC0\xAF", u"\uFFFD"},              // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"},          // a surrogate code point
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
}

}  // namespace
}  // namespace eng
