/*
 * Decodes one UTF-8 sequence at a time: the lead byte gives the length and the smallest code point
 * allowed for it, continuation bytes fill in the rest, and the result is checked before it is
 * written.
 */
#include "engine/jni/Utf16.h"

namespace eng {

std::u16string utf8ToUtf16(std::string_view in) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    // No input byte yields more than one UTF-16 unit, so this is enough.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        size_t extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t n = 1;
        while (n <= extra && i + n < in.size() &&
               (static_cast<unsigned char>(in[i + n]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + n]) & 0x3F);
            ++n;
        }
        // Skips only the bytes that belonged to the sequence. For E2 41 the 41 is read again as a
        // lead byte, giving U+FFFD and then "A".
        i += n;
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
        if (n <= extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose top ten bits 0x3D and low ten bits 0x200 give D83D
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

}  // namespace eng
