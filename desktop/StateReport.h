// The headless runner's state report: {"globals": {...}, "settings": {...}}, the game's globals
// (shell/GameStateReport) and every entry of the settings store. Main thread only.
#pragma once

#include <string>

namespace host {

// Builds the report from the two JSON objects; a part that is not a JSON object becomes {}
// with an "error" member saying so, so a broken part never hides the other.
std::string stateReportJson(const std::string& globalsJson, const std::string& settingsJson);
// The report of the running game.
std::string currentStateReportJson();

}  // namespace host
