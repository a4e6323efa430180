/*
 * Sets up the engine's singletons for one test, feeds them input and steps the director by fixed
 * frames. The constructor points settings, audio, system calls and log at recorders and a fresh
 * temporary directory, and the destructor detaches them. Input helpers queue an event and then run
 * a frame, so its effects can be checked on return. Because the singletons are shared, only one
 * driver may exist at a time.
 */
#include "engine/testing/TestDriver.h"

#include <filesystem>
#include <memory>
#include <random>

#include "engine/audio/AudioEngine.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/settings/Settings.h"
#include "engine/system/SystemServices.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/TextureCache.h"

namespace eng {
namespace {

std::string makeTempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("cupcake-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // True only for a directory created just now, so a name already taken leads to another
        // draw and no two drivers share one. The trailing slash lets callers append a file name
        // directly.
        if (std::filesystem::create_directory(dir, ec)) return dir.string() + "/";
    }
}

}  // namespace

const std::vector<Size>& TestDriver::screenSizes() {
    static const std::vector<Size> sizes{{768, 1024}, {1024, 768}, {1536, 2048}, {720, 1280}};
    return sizes;
}

TestDriver::TestDriver(Size visibleSize, uint64_t randomSeed) : size_(visibleSize) {
    // Drops the director and queued work left from before, so nothing of an earlier test runs in
    // this one.
    Director::destroyInstance();
    MainThreadQueue::instance().clear();
    // The thread that builds the driver counts as the main thread from here on.
    markMainThread();
    Director::getInstance()->setVisibleSize(size_);
    writable_ = makeTempDir();
    FileUtils::instance().setWritablePath(writable_);
#ifdef CUPCAKE_ASSET_DIR
    FileUtils::instance().setSearchPaths({CUPCAKE_ASSET_DIR});
#endif
    Settings::instance().open(writable_ + "settings.json");
    Settings::instance().setWriteObserver([this](const std::string& key) {
        std::lock_guard lock(writesMutex_);
        settingsWrites_.push_back(key);
    });
    auto audio = std::make_unique<RecordingAudioBackend>();
    // The audio engine takes ownership; audio_ is a plain pointer for reading the records and is
    // valid only while this backend stays installed. The same goes for system_ below.
    audio_ = audio.get();
    AudioEngine::instance().setBackend(std::move(audio));
    auto sys = std::make_unique<RecordingSystemBackend>();
    system_ = sys.get();
    setSystemBackend(std::move(sys));
    seedRandom(randomSeed);
    setLogSink(
        [this](const LogLine& line) {
            // Runs on whichever thread logs, with the log's own mutex held. Code holding
            // writesMutex_ must therefore not log, or it would deadlock.
            std::lock_guard lock(writesMutex_);
            logs_.push_back(line);
        },
        false);
}

TestDriver::~TestDriver() {
    Director::destroyInstance();
    TextureCache::instance().removeAllTextures();
    // The observer and the log sink capture this, so both must be gone before the members are
    // destroyed.
    Settings::instance().setWriteObserver(nullptr);
    setLogSink(nullptr);
    AudioEngine::instance().setBackend(nullptr);
    setSystemBackend(nullptr);
    std::error_code ec;
    // With an error code, a directory that can't be removed doesn't throw out of the destructor.
    std::filesystem::remove_all(writable_, ec);
}

void TestDriver::runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

void TestDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

int TestDriver::stepFor(double seconds) {
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    // With 0 seconds no frame runs.
    const double end = Director::getInstance()->getTotalTime() + seconds - 1e-6;
    int n = 0;
    while (Director::getInstance()->getTotalTime() < end) {
        step();
        ++n;
    }
    return n;
}

bool TestDriver::stepUntil(const std::function<bool()>& pred, double maxSeconds) {
    // Rounds down and adds one, so a limit worth 2.5 frames allows 3, and a limit of 0 still
    // allows one. The condition is tested before each frame and once after the last.
    const int maxFrames = static_cast<int>(maxSeconds / kFrame) + 1;
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

void TestDriver::touchDown(Vec2 p, int id) {
    Director* d = Director::getInstance();
    d->getEventDispatcher().queueTouch(TouchPhase::Began, id, d->convertToUI(p));
    step();
}

void TestDriver::touchMove(Vec2 p, int id) {
    Director* d = Director::getInstance();
    d->getEventDispatcher().queueTouch(TouchPhase::Moved, id, d->convertToUI(p));
    step();
}

void TestDriver::touchUp(Vec2 p, int id) {
    Director* d = Director::getInstance();
    d->getEventDispatcher().queueTouch(TouchPhase::Ended, id, d->convertToUI(p));
    step();
}

void TestDriver::tap(Vec2 p) {
    touchDown(p);
    touchUp(p);
}

void TestDriver::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(from);
    // At least one move is sent, even for 0 seconds. Each takes a frame, and the press and release
    // add two more.
    const int moves = std::max(1, static_cast<int>(seconds / kFrame));
    for (int i = 1; i <= moves; ++i) {
        // Counting from 1 makes the last move land on the target: four moves over 100 units go to
        // 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void TestDriver::pressKey(KeyCode key) {
    Director* d = Director::getInstance();
    // Press and release are queued together, ahead of the single frame that follows.
    d->getEventDispatcher().queueKey(key, true);
    d->getEventDispatcher().queueKey(key, false);
    step();
}

Node* TestDriver::root(Node* given) const {
    return given ? given : Director::getInstance()->getRunningScene();
}

std::vector<Node*> TestDriver::findAll(const std::function<bool(Node*)>& pred, Node* r) const {
    // While a transition plays, both of its scenes are searched: the incoming one first.
    std::vector<Node*> roots{root(r)};
    // Applies only when no root was given; a transition passed in explicitly is searched as an
    // ordinary node.
    if (auto* t = dynamic_cast<TransitionScene*>(roots.front()); t && !r)
        roots = {t->getInScene(), t->getOutScene()};
    std::vector<Node*> out;
    for (Node* top : roots)
        for (Node* n : nodesInDrawOrder(top, true))
            if (pred(n)) out.push_back(n);
    return out;
}

Node* TestDriver::findByTag(int tag, Node* r) const {
    auto all = findAll([tag](Node* n) { return n->getTag() == tag; }, r);
    // The first match in draw order, so during a transition one in the incoming scene wins.
    return all.empty() ? nullptr : all.front();
}

Node* TestDriver::findByImage(const std::string& file, Node* r) const {
    auto all = findAll(
        [&file](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            if (!s) return false;
            const std::string& f = s->getFileName();
            // Accepts the exact name or a path ending in it after a slash: "star.png" matches
            // "ui/star.png" but not "bigstar.png".
            return f == file || (f.size() > file.size() && f.compare(f.size() - file.size(), file.size(), file) == 0 &&
                                 f[f.size() - file.size() - 1] == '/');
        },
        r);
    return all.empty() ? nullptr : all.front();
}

Rect TestDriver::worldBox(const Node* node) const {
    const Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

std::vector<LogLine> TestDriver::logs() const {
    std::lock_guard lock(writesMutex_);
    return logs_;
}

bool TestDriver::logged(const std::string& text) const {
    // Searches a copy, so the lock isn't held during the scan and other threads can go on logging.
    for (const LogLine& l : logs())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> TestDriver::effectsPlayed() const {
    std::vector<std::string> out;
    for (const AudioRecord& r : audio_->records())
        if (r.op == AudioOp::PlayEffect) out.push_back(r.fileName());
    return out;
}

std::vector<std::string> TestDriver::settingsWrites() const {
    std::lock_guard lock(writesMutex_);
    return settingsWrites_;
}

// Empties the records only; the recorders stay installed and the scene keeps its state.
void TestDriver::clearRecords() {
    audio_->clear();
    system_->clear();
    std::lock_guard lock(writesMutex_);
    logs_.clear();
    settingsWrites_.clear();
}

}  // namespace eng
