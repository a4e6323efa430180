// SIGTERM and SIGINT as a request to stop: the handler only notes the signal, and the runner
// and the window loop look at it between frames and commands, so they stop at once without
// leaving a file half-written, and exit with 128 + the signal (143 for SIGTERM, 130 for
// SIGINT). A second signal while the first is pending ends the program the default way.
// SDL is kept from installing its own handlers (which would turn the signal into a quit event
// that the runner never polls).
#pragma once

namespace host {

class StopSignal {
public:
    // Installs the handlers; calling it again changes nothing. Main thread, before SDL starts.
    static void install();
    // The signal that asked to stop; 0 while none has. Any thread.
    static int received();
    // 128 + received(), or 0 while no signal has asked to stop.
    static int exitCode();
    // Forgets a signal received (tests).
    static void clear();
};

}  // namespace host
