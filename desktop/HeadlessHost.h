// The headless runner's host: no window and no sound device. The engine draws into SDL's
// offscreen GL ES context (without one it runs with no renderer and shots are errors), sounds
// and Java-layer calls go into the run's event record, and the clock steps exactly 1/60 s a
// frame; each frame's drawing is finished before the next frame starts. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <string>

#include "desktop/EventRecorder.h"
#include "desktop/GameBoot.h"
#include "desktop/HostOptions.h"
#include "desktop/ScriptHost.h"

namespace eng {
class GLRenderer;
class OffscreenContext;
}

namespace host {

class ScriptedJavaBackend;

class HeadlessHost : public ScriptHost {
public:
    // Sets up the engine and calls the library entry; the game launches at launch().
    // ok() false (with error()) when the data folder cannot be made.
    explicit HeadlessHost(const HostOptions& options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& dataDir() const { return dataDir_; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    EventRecorder& recorder() { return recorder_; }

    void launch() override;
    void stepFrame() override;
    void queueTouch(eng::TouchPhase phase, eng::Vec2 screen) override;
    void queueBackKey(bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
    void setJavaAnswer(const std::string& method, bool answer) override;
    bool callExport(const std::string& name) override;
    bool ended() const override;
    bool requestShot(const std::string& fullPath, std::string& error) override;
    bool shotDone(std::string& error) override;
    std::string sceneJson() override;
    std::string stateJson() override;
    std::string logJsonLines() override;

private:
    struct Shot {
        bool pending = false;
        bool written = false;
        std::string error;
    };

    HostOptions options_;
    std::string error_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    EventRecorder recorder_;
    GameBoot boot_;
    std::shared_ptr<ScriptedJavaBackend> java_;
    std::unique_ptr<eng::OffscreenContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
    std::shared_ptr<Shot> shot_;
    bool firstFrameDrawn_ = false;
    // Rewarded videos end after game time, not wall time: each waits for its frame.
    struct PendingVideo {
        uint64_t dueFrame;
        std::function<void()> reward;
    };
    void runDueVideos();
    std::mutex videosMutex_;
    std::vector<PendingVideo> videos_;
};

}  // namespace host
