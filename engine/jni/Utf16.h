// UTF-8 to UTF-16, for handing text to Java as a real Java string (JNI's NewStringUTF wants
// "modified UTF-8", which differs for characters outside the BMP and for NUL). Malformed input
// (bad or overlong sequences, surrogate code points, values above U+10FFFF) becomes U+FFFD, one
// per bad sequence. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace eng
