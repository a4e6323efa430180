// Plays a parsed script against a ScriptHost. Commands before the first wait, tap, down or
// drag apply before the game launches (e.g. "java isConnected false" starts it offline); any
// other command that needs a frame launches it too. Time advances only in frames of 1/60 s.
// Output files go under the output folder. Main thread only.
//
// Frames: wait S runs ceil(S * 60) frames; tap is down, a frame, up, a frame; down, move, up
// and key back queue their input and run one frame; drag presses at the start, moves in a
// straight line over ceil(S * 60) frames (at least one) and releases at the end; shot runs the
// frame it captures. dump, state, log, java, export, background and foreground run no frame.
// Once the game has ended no frame runs; a shot is then an error. A stop signal (StopSignal)
// ends the run before the next frame or command.
#pragma once

#include <string>
#include <vector>

#include "desktop/ScriptCommand.h"

namespace host {

class ScriptHost;

struct ScriptRunResult {
    bool ok = false;
    std::string error;   // "line N: message"
    int stopSignal = 0;  // the signal that stopped the run; 0: none
};

class ScriptRunner {
public:
    static constexpr double kFramesPerSecond = 60.0;

    ScriptRunner(ScriptHost& host, std::string outDir);

    ScriptRunResult run(const std::vector<ScriptCommand>& commands);
    // Frames a wait or drag of that length runs (0 for a negative or NaN length, at most
    // INT_MAX).
    static int framesFor(double seconds);

private:
    bool execute(const ScriptCommand& cmd, std::string& error);
    // True (with the result filled in) once a stop signal has arrived.
    bool stopped(ScriptRunResult& result) const;
    void ensureLaunched();
    void frame();
    bool writeOutput(const std::string& name, const std::string& bytes, std::string& error);
    std::string outputPath(const std::string& name) const;

    ScriptHost& host_;
    std::string outDir_;
    bool launched_ = false;
};

}  // namespace host
