// What the script runner needs of its host: the launch, one frame at a time, input at screen
// points, the lifecycle hooks, the Java layer's answers, native exports, and the reports the
// output commands write. The headless host implements it; tests use a fake. Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace host {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Starts the game (or the demo scene); called once, before the first frame.
    virtual void launch() = 0;
    // Runs one frame of 1/60 s.
    virtual void stepFrame() = 0;
    // Queues input for the next frame; `screen` has its origin at the bottom left.
    virtual void queueTouch(eng::TouchPhase phase, eng::Vec2 screen) = 0;
    virtual void queueBackKey(bool pressed) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void setJavaAnswer(const std::string& method, bool answer) = 0;
    virtual bool callExport(const std::string& name) = 0;
    // True when the game has ended (no more frames will run).
    virtual bool ended() const = 0;

    // Asks for the next drawn frame to be written as a PNG at `fullPath`; false with `error`
    // when this host cannot draw.
    virtual bool requestShot(const std::string& fullPath, std::string& error) = 0;
    // After a frame: whether the shot asked for was written (error set when it failed).
    virtual bool shotDone(std::string& error) = 0;

    virtual std::string sceneJson() = 0;
    virtual std::string stateJson() = 0;
    virtual std::string logJsonLines() = 0;
};

}  // namespace host
