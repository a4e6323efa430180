// One command of a headless-runner script, as parsed from its line. Plain value type.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace host {

enum class ScriptOp {
    Wait, Tap, Down, Move, Up, Drag, KeyBack,
    Shot, Dump, State, Log,
    Java, Export, Background, Foreground,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;            // 1-based line of the script
    double seconds = 0;      // wait, drag
    eng::Vec2 point;         // tap, down, move, up; drag's start (screen pixels, origin bottom-left)
    eng::Vec2 to;            // drag's end
    std::string name;        // shot/dump/state/log: file under the output folder;
                             // java: method; export: native export
    bool answer = false;     // java

    // wait, tap, down and drag: the first of these starts the game.
    bool launchesGame() const;
};

}  // namespace host
