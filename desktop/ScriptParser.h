// Parses a headless-runner script: one command a line, words separated by blanks, '#' to the
// end of the line is a comment, blank lines are skipped. Any thread (pure functions).
//
//   wait SECONDS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS | key back
//   shot FILE | dump FILE | state FILE | log FILE | java METHOD true|false | export NAME
//   background | foreground
//
// FILE is a relative path under the output folder (no "..", not absolute, no control bytes,
// parts of at most 245 bytes). METHOD is a Java-layer method whose answer a script may fix
// (ScriptedJavaBackend::canAnswer); NAME one of the native exports. Numbers are finite:
// SECONDS at most kMaxScriptSeconds, coordinates within +-kMaxScriptCoordinate. A UTF-8
// byte-order mark at the start is skipped. Errors read "line N: message".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace host {

// A few screens in any direction, and a few hours: anything beyond is a broken script.
constexpr double kMaxScriptCoordinate = 16384;
constexpr double kMaxScriptSeconds = 4 * 3600;
// A script file larger than this is refused unread.
constexpr size_t kMaxScriptBytes = 4u << 20;

struct ScriptParseResult {
    bool ok = false;
    std::string error;  // "line N: message" when !ok
    std::vector<ScriptCommand> commands;
};

ScriptParseResult parseScript(const std::string& text);
// Reads and parses a script file; a file that is missing, not a regular file, unreadable or
// too large is an error ("cannot read the script PATH: reason"). Never throws.
ScriptParseResult parseScriptFile(const std::string& path);

}  // namespace host
