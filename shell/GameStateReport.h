// The game's globals as one JSON object (name -> value), for the headless runner's state
// report. Main thread only (it reads the game's main-thread globals).
#pragma once

#include <string>

std::string gameGlobalsJson();
