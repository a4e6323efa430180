/*
 * Plays a list of parsed commands in order, turning each into calls on the host: input is queued
 * first and a frame then carries it into the game. The launch is put off until a command or the
 * end of the list needs it, and launched_ makes it happen once. Between commands and before each
 * frame the pending stop signal is looked at, so a long wait does not hold up the exit. The first
 * command that fails ends the run, and its message gets the script's line number in front.
 */
#include "desktop/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "desktop/ScriptHost.h"
#include "desktop/StopSignal.h"
#include "engine/files/FileUtils.h"

namespace host {

ScriptRunner::ScriptRunner(ScriptHost& host, std::string outDir) : host_(host), outDir_(std::move(outDir)) {
    // outputPath joins by plain concatenation, so "out" becomes "out/" here. An empty folder stays
    // empty, as a lone slash would make each name an absolute path.
    if (!outDir_.empty() && outDir_.back() != '/') outDir_ += '/';
}

// A part of a frame counts as a whole one: 0.51 s is 30.6 frames and gives 31.
int ScriptRunner::framesFor(double seconds) {
    // The small allowance keeps "wait 0.5" at 30 frames despite rounding in the product.
    const double frames = std::ceil(seconds * kFramesPerSecond - 1e-6);
    // Checked before the cast: a double beyond int's range (or NaN) has no int value.
    if (!(frames > 0)) return 0;
    // INT_MAX fits a double exactly, so the comparison is exact, and infinity ends here too.
    if (frames >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(frames);
}

ScriptRunResult ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    ScriptRunResult result;
    std::error_code ec;
    std::filesystem::create_directories(outDir_, ec);
    if (ec) {
        result.error = "cannot create the output folder " + outDir_ + ": " + ec.message();
        return result;
    }
    for (const ScriptCommand& cmd : commands) {
        if (stopped(result)) return result;
        if (cmd.launchesGame()) ensureLaunched();
        std::string error;
        const bool done = execute(cmd, error);
        // A command cut short by a stop signal is the signal's doing, not an error of its own.
        if (stopped(result)) return result;
        if (!done) {
            result.error = "line " + std::to_string(cmd.line) + ": " + error;
            return result;
        }
    }
    // A script of settings only still starts the game it set up.
    ensureLaunched();
    result.ok = true;
    return result;
}

void ScriptRunner::ensureLaunched() {
    if (launched_) return;
    launched_ = true;
    host_.launch();
}

bool ScriptRunner::stopped(ScriptRunResult& result) const {
    result.stopSignal = StopSignal::received();
    if (result.stopSignal == 0) return false;
    result.error = "stopped by signal " + std::to_string(result.stopSignal);
    return true;
}

void ScriptRunner::frame() {
    ensureLaunched();
    // Once a stop signal is pending no frame runs: the command ends at once.
    if (!host_.ended() && StopSignal::received() == 0) host_.stepFrame();
}

bool ScriptRunner::execute(const ScriptCommand& cmd, std::string& error) {
    switch (cmd.op) {
        case ScriptOp::Wait:
            for (int i = framesFor(cmd.seconds); i > 0; --i) frame();
            return true;
        case ScriptOp::Tap:
            host_.queueTouch(eng::TouchPhase::Began, cmd.point);
            frame();
            host_.queueTouch(eng::TouchPhase::Ended, cmd.point);
            frame();
            return true;
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up: {
            const auto phase = cmd.op == ScriptOp::Down   ? eng::TouchPhase::Began
                               : cmd.op == ScriptOp::Move ? eng::TouchPhase::Moved
                                                          : eng::TouchPhase::Ended;
            // Launches before the touch is queued; leaving it to frame() would queue input for a
            // game that has not started.
            ensureLaunched();
            host_.queueTouch(phase, cmd.point);
            frame();
            return true;
        }
        case ScriptOp::Drag: {
            host_.queueTouch(eng::TouchPhase::Began, cmd.point);
            frame();
            // A drag of no length still gets one move. For 0.05 s there are 3 steps with t at 1/3,
            // 2/3 and 1, so the press and release make 5 frames in all.
            const int steps = std::max(1, framesFor(cmd.seconds));
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                host_.queueTouch(eng::TouchPhase::Moved, cmd.point + (cmd.to - cmd.point) * t);
                frame();
            }
            host_.queueTouch(eng::TouchPhase::Ended, cmd.to);
            frame();
            return true;
        }
        case ScriptOp::KeyBack:
            ensureLaunched();
            // Press and release go into the same frame, where a tap spreads them over two.
            host_.queueBackKey(true);
            host_.queueBackKey(false);
            frame();
            return true;
        case ScriptOp::Shot: {
            ensureLaunched();
            if (host_.ended()) {
                error = "the game has ended: no frame to shoot";
                return false;
            }
            const std::string path = outputPath(cmd.name);
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            // The shot is asked for before the frame, as that frame is the one captured; shotDone
            // then tells whether it was drawn.
            if (!host_.requestShot(path, error)) return false;
            frame();
            if (host_.shotDone(error)) return true;
            if (error.empty()) error = "no frame was drawn (is the game in the background?)";
            return false;
        }
        case ScriptOp::Dump: return writeOutput(cmd.name, host_.sceneJson(), error);
        case ScriptOp::State: return writeOutput(cmd.name, host_.stateJson(), error);
        case ScriptOp::Log: return writeOutput(cmd.name, host_.logJsonLines(), error);
        case ScriptOp::Java: host_.setJavaAnswer(cmd.name, cmd.answer); return true;
        case ScriptOp::Export:
            if (host_.callExport(cmd.name)) return true;
            error = "no native export named " + cmd.name;
            return false;
        case ScriptOp::Background: host_.enterBackground(); return true;
        case ScriptOp::Foreground: host_.enterForeground(); return true;
    }
    // Reached only by an op that has no case above; there is no default, so a compiler can warn
    // about one.
    error = "unhandled command";
    return false;
}

std::string ScriptRunner::outputPath(const std::string& name) const { return outDir_ + name; }

bool ScriptRunner::writeOutput(const std::string& name, const std::string& bytes, std::string& error) {
    const std::string path = outputPath(name);
    std::error_code ec;
    // A name such as "a/b.json" gets its subfolder made first. ec is not looked at, because a
    // missing folder shows up as a failed write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (eng::FileUtils::writeFileAtomically(path, bytes)) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace host
