/*
 * Drives the frame loop and moves scenes through their states. A requested scene waits in pending_
 * until applyPendingScene, early in a frame, makes it running_; a transition goes to transition_
 * instead, and running_ stays null until finishTransition puts the incoming scene there. end only
 * sets a flag, and a later mainLoop call does the teardown through purge.
 */
#include "engine/scene/Director.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() { return g_director != nullptr; }

void Director::destroyInstance() {
    if (!g_director) return;
    g_director->purge();
    delete g_director;
    g_director = nullptr;
}

Director::~Director() = default;

void Director::purge() {
    // Scenes go first, while the managers still exist for their nodes' cleanup.
    auto endScene = [](RefPtr<Scene>& s) {
        if (!s) return;
        // A scene that was not entered, such as one still pending, skips onExit but still gets
        // cleanup.
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s = nullptr;
    };
    // While a transition plays running_ is null, so both scenes are fetched from the transition
    // before it is released.
    if (transition_) {
        RefPtr<Scene> in = transition_->getInScene();
        RefPtr<Scene> out = transition_->getOutScene();
        transition_ = nullptr;
        endScene(out);
        endScene(in);
    }
    endScene(pending_);
    endScene(running_);
    actionManager_.clear();
    scheduler_.clear();
    eventDispatcher_.clear();
    afterFrame_.clear();
    MainThreadQueue::instance().clear();
}

void Director::runWithScene(Scene* scene) {
    if (running_ || !scene) {
        replaceScene(scene);
        return;
    }
    pending_ = scene;
}

void Director::replaceScene(Scene* scene) {
    // The latest request before the next frame wins; null leaves an earlier request in place.
    if (scene) pending_ = scene;
}

Scene* Director::getRunningScene() const {
    if (transition_) return transition_.get();
    return running_ ? running_.get() : pending_.get();
}

bool Director::isTransitionRunning() const { return transition_ != nullptr; }

void Director::end() { ended_ = true; }

void Director::runAfterNextFrame(std::function<void()> work) { afterFrame_.push_back(std::move(work)); }

void Director::finishTransition() {
    RefPtr<TransitionScene> t = std::move(transition_);
    transition_ = nullptr;
    RefPtr<Scene> out = t->getOutScene();
    if (out) {
        // start already sent onExitTransitionDidStart to this scene, so just the last two steps
        // remain.
        out->onExit();
        out->cleanup();
    }
    running_ = t->getInScene();
    if (running_) running_->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // pending_ is emptied before any lifecycle call, so a scene change requested from onEnter or
    // onExit is kept for the next frame.
    RefPtr<Scene> next = std::move(pending_);
    pending_ = nullptr;
    if (transition_) finishTransition();  // a change during a transition ends it first
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        transition_ = t;
        RefPtr<Scene> out = running_;
        running_ = nullptr;
        t->start(out);
        return;
    }
    RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (ended_) {
        if (running_ || transition_ || pending_) purge();
        return;
    }
    if (!animating_) return;
    ++frame_;
    scheduler_.setFrame(frame_);
    actionManager_.setFrame(frame_);
    totalTime_ += dt;

    applyPendingScene();
    eventDispatcher_.dispatchQueued(transition_ != nullptr);
    MainThreadQueue::instance().drain();
    // Pausing holds back these two managers only; a transition below still advances.
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    if (transition_) {
        transition_->advance(dt);
        if (transition_->isFinished()) finishTransition();
    }
    if (renderer_) renderer_->renderFrame(getRunningScene());
    if (!afterFrame_.empty()) {
        std::vector<std::function<void()>> work;
        // Work queued by these callbacks lands in the emptied member and waits a frame, and the
        // list being iterated does not change.
        work.swap(afterFrame_);
        for (auto& w : work) w();
    }
}

}  // namespace eng
