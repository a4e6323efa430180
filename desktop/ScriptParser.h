// Parses a headless-runner script: one command a line, words separated by blanks, '#' to the
// end of the line is a comment, blank lines are skipped. Any thread (pure functions).
//
//   wait SECONDS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS | key back
//   shot FILE | dump FILE | state FILE | log FILE | java METHOD true|false | export NAME
//   background | foreground
//
// FILE is a relative path under the output folder (no "..", not absolute). METHOD is one of the
// Java layer's boolean methods; NAME one of the native exports. Errors read "line N: message".
#pragma once

#include <string>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace host {

struct ScriptParseResult {
    bool ok = false;
    std::string error;  // "line N: message" when !ok
    std::vector<ScriptCommand> commands;
};

ScriptParseResult parseScript(const std::string& text);
// Reads and parses a script file; a missing file is an error.
ScriptParseResult parseScriptFile(const std::string& path);

}  // namespace host
