// The desktop program's window host: an SDL2 window of the visible size (not resizable) with
// a GL ES 2.0 context, SDL2_mixer for sound and music, the mouse as the one touch (left button
// down, move, up), Escape or Backspace as the back key, minimise and restore as the app leaving
// and coming back, and a steady 60 Hz frame loop (vsync, else paced with SDL_Delay). The close
// button, or the game ending the director, ends the run. Main thread only.
#pragma once

#include "desktop/HostOptions.h"

namespace host {

// Runs the game in a window until it is closed (or SIGTERM / SIGINT stops it: 128 + the
// signal); the process's exit code.
int runWindow(const HostOptions& options);

}  // namespace host
