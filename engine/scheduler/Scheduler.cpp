/*
 * Runs node callbacks from two lists: timers_, which update() walks by index, and added_, which
 * takes timers registered during that walk. Cancelling only marks a timer dead, so indices stay
 * valid while callbacks run, and update() erases the dead ones afterwards. A timer is identified
 * by its target and key, looked up in both lists. setFrame() has to advance between updates,
 * because timers created under the current frame number are passed over.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {
// Tolerance for comparing accumulated frame times with intervals (frames are float steps).
constexpr double kTimeEpsilon = 1e-6;
constexpr unsigned kForever = 0xFFFFFFFFu;
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(Node* target, const std::string& key, Callback cb, float interval,
                         unsigned repeat, float delay) {
    // A live timer under this key keeps its place, elapsed time, fired count, repeat and delay;
    // only the callback and interval are taken over.
    if (Timer* existing = find(target, key)) {
        existing->callback = std::move(cb);
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Timer t{target, key, std::move(cb), std::max(0.0f, interval), repeat, std::max(0.0f, delay)};
    t.delayDone = delay <= 0;
    t.createdFrame = frame_;
    (updating_ ? added_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        t->dead = true;
        t->callback = nullptr;
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (t.target == target) {
                t.dead = true;
                t.callback = nullptr;
            }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::tick(size_t index, float dt) {
    // Callbacks may schedule (into added_) or mark timers dead, but never move timers_.
    auto fire = [&](float arg) {
        Callback cb = timers_[index].callback;  // keep it alive if the callback replaces it
        cb(arg);
        Timer& t = timers_[index];
        ++t.fired;
        // repeat counts the calls after the first, so with repeat 2 the timer dies once fired
        // reaches 3.
        if (!t.dead && t.repeat != kForever && t.fired > t.repeat) t.dead = true;
    };
    Timer& t = timers_[index];
    t.elapsed += dt;
    if (!t.delayDone) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        t.elapsed -= t.delay;
        t.delayDone = true;
        fire(static_cast<float>(t.delay));
        if (timers_[index].dead) return;
    }
    if (timers_[index].interval <= 0) {
        const float arg = static_cast<float>(timers_[index].elapsed);
        timers_[index].elapsed = 0;
        fire(arg);
        return;
    }
    // Time is taken off before each call and the rest carries over: 0.035 s at an interval of 0.01
    // fires three times and keeps 0.005.
    while (!timers_[index].dead &&
           timers_[index].elapsed + kTimeEpsilon >= timers_[index].interval) {
        Timer& cur = timers_[index];
        cur.elapsed -= cur.interval;
        fire(static_cast<float>(cur.interval));
    }
}

void Scheduler::update(float dt) {
    const uint64_t frame = frame_;
    updating_ = true;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        // The dead test comes before target is dereferenced: a node must unschedule its timers
        // before it is destroyed.
        if (t.dead || t.createdFrame >= frame) continue;
        if (!t.target || !t.target->isRunning()) continue;
        tick(i, dt);
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    for (Timer& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    // Drops timers that were cancelled while still waiting in added_.
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Scheduler::clear() {
    // update() holds an index into timers_ here, so entries are marked now and erased when its
    // walk ends.
    if (updating_) {
        for (auto* list : {&timers_, &added_})
            for (Timer& t : *list) t.dead = true;
        return;
    }
    timers_.clear();
    added_.clear();
}

}  // namespace eng
