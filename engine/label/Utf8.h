// UTF-8 text from outside the game (names from the web service, log lines) made safe to draw and
// to write as JSON: invalid bytes replaced, long texts cut between whole characters. A character
// here is one well-formed UTF-8 sequence, or one byte that does not start one. Any thread.
#pragma once

#include <cstddef>
#include <string>

namespace eng::utf8 {

// The length in bytes of the well-formed sequence at text[at] (1 to 4), or 0 when none starts
// there (a stray continuation byte, an overlong form, a surrogate, above U+10FFFF, cut short).
size_t sequenceLength(const std::string& text, size_t at);

// True when every byte belongs to a well-formed sequence.
bool isValid(const std::string& text);

// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string withInvalidReplaced(const std::string& text);

// The first `maxChars` characters of `text` (all of it when shorter); a multi-byte character is
// kept whole or left out, never split.
std::string truncated(const std::string& text, size_t maxChars);

}  // namespace eng::utf8
