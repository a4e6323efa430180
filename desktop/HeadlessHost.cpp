/*
 * Runs the game without a window, one fixed 1/60 s frame per call, and keeps what happens in an
 * event record. The constructor installs the log, audio, system and Java backends, which report
 * into that record, and then loads the library; launch() adds the GL context and renderer and
 * starts the first scene. Each stepFrame() numbers the record, pays out videos that are due, runs
 * the Director and finishes the drawing. A shot is asked for before a frame and looked at after
 * it. The destructor takes the global hooks away while the members they use still exist.
 */
#include "desktop/HeadlessHost.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "desktop/DataFolders.h"
#include "desktop/DesktopSystemBackend.h"
#include "desktop/EventAudioBackend.h"
#include "desktop/NativeExportTable.h"
#include "desktop/SceneDump.h"
#include "desktop/ScriptedJavaBackend.h"
#include "desktop/StateReport.h"
#include "engine/http/HttpClient.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/SystemServices.h"
#include "engine/texture/TexturePreloader.h"

namespace host {
namespace {

const char* priorityName(eng::LogPriority p) {
    switch (p) {
        case eng::LogPriority::Verbose: return "verbose";
        case eng::LogPriority::Debug: return "debug";
        case eng::LogPriority::Info: return "info";
        case eng::LogPriority::Warn: return "warn";
        case eng::LogPriority::Error: return "error";
    }
    return "unknown";
}

}  // namespace

HeadlessHost::HeadlessHost(const HostOptions& options) : options_(options) {
    GameBoot::traceStartup("host start");
    eng::markMainThread();
    // Seeded before the library loads, so random numbers drawn by the game's entry repeat from run
    // to run too.
    eng::seedRandom(options.seed.value_or(HostOptions::kRunnerSeed));
    // The sink holds this object and writes to its recorder, so the destructor has to remove it.
    // It goes in before the folders are prepared, which puts their log lines into the record.
    eng::setLogSink(
        [this](const eng::LogLine& line) {
            recorder_.record("log", {EventField::of("priority", priorityName(line.priority)),
                                     EventField::of("tag", line.tag), EventField::of("text", line.text)});
        },
        true);
    dataDir_ = options.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = freshTemporaryDir("cupcake-run-");
        // Ownership is noted only for a folder made here; a folder named in the options stays
        // after the run.
        ownsDataDir_ = !dataDir_.empty();
        if (dataDir_.empty()) {
            error_ = "cannot make a temporary data folder";
            return;
        }
    }
    // On failure error_ is already filled and ok() turns false; the backends and the library are
    // then not set up.
    if (!GameBoot::prepareFolders(dataDir_, resolveAssetsDir(options.assetsDir), error_)) return;
    GameBoot::traceStartup("folders and settings");
    eng::AudioEngine::instance().setBackend(std::make_unique<EventAudioBackend>(recorder_));
    eng::setSystemBackend(std::make_unique<DesktopSystemBackend>(DesktopSystemBackend::forHeadless(recorder_)));
    java_ = boot_.installJavaLayer(&recorder_, options.offline,
                                   [this](std::chrono::milliseconds length, std::function<void()> reward) {
                                       // Rounds up to whole frames at 60 a second, so a video
                                       // never ends early: 1000 ms gives 60 frames, and 17 ms
                                       // gives 2019 / 1000 = 2. A length of 0 gives 0 frames and
                                       // is due at the next step.
                                       const auto frames = static_cast<uint64_t>((length.count() * 60 + 999) / 1000);
                                       // Guards the queue because a video may be asked for on
                                       // another thread than the one stepping frames, such as the
                                       // thread of an export.
                                       std::lock_guard lock(videosMutex_);
                                       videos_.push_back({eng::Director::getInstance()->getFrameIndex() + frames,
                                                          std::move(reward)});
                                   });
    GameBoot::useWebService(options.webBase);
    boot_.loadLibrary();
    GameBoot::traceStartup("library loaded");
}

HeadlessHost::~HeadlessHost() {
    // Order matters from here on: requests stop first, the Director lets go of the renderer before
    // the renderer is freed, and the renderer goes before the context it was built on.
    eng::HttpClient::getInstance()->shutdown();  // nothing in flight outlives the run
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::destroyInstance();
    renderer_.reset();
    context_.reset();
    // The audio and system backends were built on recorder_, so they are dropped while it still
    // exists.
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::setSystemBackend(nullptr);
    eng::setLogSink(nullptr);
    eng::flushRepeatedLogLines();
    SDL_Quit();
    if (ownsDataDir_) {
        std::error_code ec;
        // The error code overload keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void HeadlessHost::launch() {
    boot_.prepareGLView("cupcake");
    context_ = eng::OffscreenContext::create(options_.width, options_.height);
    GameBoot::traceStartup("GL context");
    // The renderer is kept only if the context becomes current and the renderer reports itself
    // ready; any other outcome leads to the run without drawing below.
    if (context_ && context_->makeCurrent()) {
        renderer_ = std::make_unique<eng::GLRenderer>(*context_);
        if (!renderer_->isReady()) renderer_.reset();
    }
    GameBoot::traceStartup("renderer");
    if (!renderer_) {
        context_.reset();
        eng::log("headless: no GL context; running without drawing (shots are errors)");
    }
    // Passes null when there is no renderer, and the Director then runs without drawing.
    eng::Director::getInstance()->setRenderer(renderer_.get());
    // Events during launch count as frame 0; the first stepped frame follows with the next number.
    recorder_.setFrame(0);
    boot_.launch(eng::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    GameBoot::traceStartup("first scene");
}

void HeadlessHost::stepFrame() {
    eng::Director* director = eng::Director::getInstance();
    // The Director's index still names the last frame here, so one is added to label events with
    // the frame about to run.
    recorder_.setFrame(director->getFrameIndex() + 1);
    // Rewards run before the main loop, so their effects can show in this same frame.
    runDueVideos();
    director->mainLoop(1.0f / 60.0f);
    // Each frame is finished before the next: unfinished frames would pile up in the driver.
    if (context_) context_->swapBuffers();
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        GameBoot::traceStartup("first frame");
        // What the first scene did not take from the preloader is not kept.
        eng::TexturePreloader::instance().stop();
    }
}

// Takes the due videos out of the queue under the lock, then runs their rewards without it. A
// reward may ask for another video, which locks the same mutex and would hang if it were still
// held.
void HeadlessHost::runDueVideos() {
    std::vector<PendingVideo> due;
    {
        std::lock_guard lock(videosMutex_);
        const uint64_t now = eng::Director::getInstance()->getFrameIndex();
        // Waiting videos move to the front and due ones to the back, both in the order they were
        // asked for. At frame 60, due frames 60, 70, 60 leave 70 queued and pay out the two
        // others, first come first.
        auto split = std::stable_partition(videos_.begin(), videos_.end(),
                                           [now](const PendingVideo& v) { return v.dueFrame > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(videos_.end()));
        videos_.erase(split, videos_.end());
    }
    // The phone reports the reward from a Java thread; so does the runner, one at a time.
    for (auto& video : due) std::thread(std::move(video.reward)).join();
}

void HeadlessHost::queueTouch(eng::TouchPhase phase, eng::Vec2 screen) {
    eng::Director* d = eng::Director::getInstance();
    // Touches arrive in screen pixels, while the dispatcher is given UI coordinates. The finger id
    // is fixed at 0, so a script has a single finger.
    d->getEventDispatcher().queueTouch(phase, 0, d->convertToUI(screen));
}

void HeadlessHost::queueBackKey(bool pressed) {
    eng::Director::getInstance()->getEventDispatcher().queueKey(eng::KeyCode::Back, pressed);
}

void HeadlessHost::enterBackground() { boot_.enterBackground(); }
void HeadlessHost::enterForeground() { boot_.enterForeground(); }

void HeadlessHost::setJavaAnswer(const std::string& method, bool answer) { java_->setAnswer(method, answer); }

bool HeadlessHost::callExport(const std::string& name) {
    // Recorded before the lookup, so a call to an unknown name shows up in the log as well.
    recorder_.record("export", {EventField::of("name", name)});
    return callNativeExportAsJava(name);
}

bool HeadlessHost::ended() const { return eng::Director::getInstance()->isEnded(); }

bool HeadlessHost::requestShot(const std::string& fullPath, std::string& error) {
    if (!renderer_) {
        error = "no GL context here: shots need one";
        return false;
    }
    // Each request gets a Shot of its own, shared with the callback. A later request replaces
    // shot_ without touching the earlier result, and the callback stays valid even if the host has
    // let go of it.
    auto shot = std::make_shared<Shot>();
    shot->pending = true;
    shot_ = shot;
    renderer_->readNextFrame([shot, fullPath](int width, int height, std::vector<uint8_t> rgba) {
        shot->pending = false;
        shot->written = eng::writeImageFile(fullPath, width, height, rgba, eng::ImageFormat::PNG);
        if (!shot->written) shot->error = "cannot write " + fullPath;
    });
    return true;
}

bool HeadlessHost::shotDone(std::string& error) {
    // False with `error` untouched means no shot was asked for or its frame has not been read back
    // yet; a failed write also gives false, but sets the text.
    if (!shot_ || shot_->pending) return false;
    error = shot_->error;
    return shot_->written;
}

std::string HeadlessHost::sceneJson() { return dumpSceneJson(eng::Director::getInstance()->getRunningScene()); }

std::string HeadlessHost::stateJson() { return currentStateReportJson(); }

std::string HeadlessHost::logJsonLines() { return recorder_.jsonLines(); }

}  // namespace host
