// The window's frame clock: seconds since the last frame, at most kMaxStep (a stall or a
// debugger stop never makes the game jump), and 0 for the first frame after a restart (coming
// back from the background causes no time jump). Main thread only.
#pragma once

#include <cstdint>

namespace host {

class FrameClock {
public:
    static constexpr double kMaxStep = 0.1;

    // The next frame's dt at `nowSeconds` (a monotonic clock).
    double tick(double nowSeconds);
    // The next tick answers 0.
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0;
};

}  // namespace host
