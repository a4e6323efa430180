/*
 * Waiting and pressing start the game; Move and Up do not.
 */
#include "desktop/ScriptCommand.h"

namespace host {

bool ScriptCommand::launchesGame() const {
    return op == ScriptOp::Wait || op == ScriptOp::Tap || op == ScriptOp::Down || op == ScriptOp::Drag;
}

}  // namespace host
