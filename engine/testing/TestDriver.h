// The test driver: a clean engine for one test, with a chosen visible size, a fresh writable
// folder, recording audio and system backends and a captured log; then frames stepped at a
// fixed 1/60 s, touches and keys at screen points, and look-ups of nodes. Main thread only.
//
// Screen points are GL coordinates (origin bottom-left), the space the game's positions are
// given in; the driver turns them into view coordinates for the host queue.
#pragma once

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/system/Log.h"
#include "engine/system/RecordingSystemBackend.h"

namespace eng {

class Scene;

// Readable parameter names in test listings.
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

class TestDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Common screen sizes for tests that run on several.
    static const std::vector<Size>& screenSizes();

    explicit TestDriver(Size visibleSize = {768, 1024}, uint64_t randomSeed = 1);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Size visibleSize() const { return size_; }
    const std::string& writablePath() const { return writable_; }

    // Makes `scene` the running scene and steps one frame so it has entered.
    void runScene(Scene* scene);
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed; returns the frames stepped.
    int stepFor(double seconds);
    // Steps until pred() is true or maxSeconds pass; returns whether pred() became true.
    bool stepUntil(const std::function<bool()>& pred, double maxSeconds = 30);

    // Input at screen points; each call steps one frame so the event is delivered.
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void tap(Vec2 p);
    void drag(Vec2 from, Vec2 to, double seconds = 0.25);
    void pressKey(KeyCode key = KeyCode::Back);

    // Look-ups in the running scene (both scenes of a playing transition) or under `root`, in
    // drawing order.
    Node* findByTag(int tag, Node* root = nullptr) const;
    Node* findByImage(const std::string& file, Node* root = nullptr) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAllOfType(Node* root = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAll([](Node* x) { return dynamic_cast<T*>(x) != nullptr; }, root))
            out.push_back(static_cast<T*>(n));
        return out;
    }
    template <class T>
    T* findOfType(Node* root = nullptr) const {
        auto all = findAllOfType<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    Rect worldBox(const Node* node) const;

    // What was recorded.
    RecordingAudioBackend& audio() { return *audio_; }
    RecordingSystemBackend& system() { return *system_; }
    std::vector<LogLine> logs() const;  // a copy: lines may come from any thread
    bool logged(const std::string& text) const;
    // Keys written to the settings store since the start, in order (any thread).
    std::vector<std::string> settingsWrites() const;
    // File names of the effects played since the start (or the last clearRecords()).
    std::vector<std::string> effectsPlayed() const;
    void clearRecords();

private:
    Node* root(Node* given) const;

    Size size_;
    std::string writable_;
    RecordingAudioBackend* audio_ = nullptr;
    RecordingSystemBackend* system_ = nullptr;
    std::vector<LogLine> logs_;
    mutable std::mutex writesMutex_;
    std::vector<std::string> settingsWrites_;
};

}  // namespace eng
