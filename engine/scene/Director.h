// The director runs the frame loop: one running scene, scene changes with or without a
// transition, the frame clock, and the engine's managers. Main thread only, except end(),
// which may be called from any thread.
//
// One frame, mainLoop(dt), in this fixed order:
//   1. a scene change asked for since the last frame takes effect;
//   2. input queued by the host (touches and keys) is delivered (nothing while a transition
//      plays);
//   3. work handed over from other threads (MainThreadQueue) runs;
//   4. timers tick (Scheduler), then 5. actions step (ActionManager) — so a pop-up that closes
//      from either is seen by its opener's per-frame timer on the next frame;
//   6. a playing transition advances and, when it is over, ends;
//   7. the frame is drawn (when a renderer is attached), then post-render work runs.
// Work scheduled or actions started during frame N first run in frame N+1.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

class Scene;
class TransitionScene;
class Renderer;

class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    // Ends the running scene and drops every manager's state (tests start from a clean engine).
    static void destroyInstance();

    // Scenes. runWithScene makes the first scene; replaceScene swaps the running one at the start
    // of the next frame (a transition scene plays from then on).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene being shown: the running scene, or the transition while one plays.
    Scene* getRunningScene() const;
    bool isTransitionRunning() const;

    // The host sets the visible size once, before launch.
    void setVisibleSize(const Size& size) { visibleSize_ = size; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visibleSize_; }
    // View coordinates (origin top-left, y down) to GL coordinates (origin bottom-left) and back.
    Vec2 convertToGL(const Vec2& view) const { return {view.x, visibleSize_.height - view.y}; }
    Vec2 convertToUI(const Vec2& gl) const { return {gl.x, visibleSize_.height - gl.y}; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Frame loop: while stopped, mainLoop does nothing (no time passes for the game).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Pause: timers and actions stop; input and drawing go on. resume() when not paused is a no-op.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Ends the application: the host leaves its loop after the current frame. Any thread.
    void end();
    bool isEnded() const { return ended_.load(); }

    void mainLoop(float dt);
    uint64_t getFrameIndex() const { return frame_; }
    // Seconds of game time that have passed in frames (for tests and the runner).
    double getTotalTime() const { return totalTime_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Runs once after the next drawn frame (or at the end of the next frame without renderer).
    void runAfterNextFrame(std::function<void()> work);

private:
    Director() = default;
    ~Director();
    void applyPendingScene();
    void finishTransition();
    void purge();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<TransitionScene> transition_;
    Size visibleSize_{768, 1024};
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    std::atomic<bool> ended_{false};
    uint64_t frame_ = 0;
    double totalTime_ = 0;
    Renderer* renderer_ = nullptr;
    std::vector<std::function<void()>> afterFrame_;
};

}  // namespace eng
