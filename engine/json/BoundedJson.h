// RapidJSON parsing for text from outside the game (web-service documents, files in the
// writable folder, skeleton files): iterative, so the parser's own call stack stays flat however
// the text nests, and with a nesting limit, so a document that is too deep does not parse at all
// and nothing that walks the tree later meets one. Safe on any thread.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace eng {

// Far deeper than any document the game reads (the web lists nest three levels, a skeleton
// eight), far shallower than a stack could mind.
inline constexpr int kMaxJsonDepth = 64;

// Parses the NUL-terminated `text` (as RapidJSON's default flags do: nothing may follow the
// value) into `document`. False, with `document` left null, when it does not parse or nests
// arrays and objects more than `maxDepth` levels deep.
bool parseBoundedJson(rapidjson::Document& document, const std::string& text, int maxDepth = kMaxJsonDepth);

}  // namespace eng
