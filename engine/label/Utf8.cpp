/*
 * Walks UTF-8 text one sequence at a time to check, repair or cut it, with sequenceLength as the
 * single judge of what is well formed and no state kept between calls.
 */
#include "engine/label/Utf8.h"

namespace eng::utf8 {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// `at` must be below text.size(), as the loops below ensure. For E2 82 AC the lead gives length 3,
// 82 lies in 80..BF and AC is a continuation, so the result is 3.
size_t sequenceLength(const std::string& text, size_t at) {
    const size_t left = text.size() - at;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the later bytes are read: a sequence cut short by the end of the text stops
    // here.
    if (left < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

bool isValid(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t n = sequenceLength(text, at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

std::string withInvalidReplaced(const std::string& text) {
    if (isValid(text)) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        const size_t n = sequenceLength(text, at);
        if (n == 0) {
            out += kReplacement;
            // Steps a single byte, so a good character after a bad one survives: E2 82 41 becomes
            // two U+FFFD and an 'A'.
            ++at;
        } else {
            out.append(text, at, n);
            at += n;
        }
    }
    return out;
}

std::string truncated(const std::string& text, size_t maxChars) {
    size_t at = 0;
    for (size_t chars = 0; chars < maxChars && at < text.size(); ++chars) {
        const size_t n = sequenceLength(text, at);
        // A bad byte counts as one character, which also keeps the loop advancing.
        at += n == 0 ? 1 : n;
    }
    return text.substr(0, at);
}

}  // namespace eng::utf8
