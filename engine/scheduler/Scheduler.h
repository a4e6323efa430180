// Timers owned by nodes: every frame, fixed interval (with repeat count and first delay) and
// one-shot. Main thread only.
//
// Rules:
// - Timers tick in the order they were registered, once per frame, in the frame's timer step.
// - A timer never fires in the frame in which it was scheduled; its first tick comes the next
//   frame. Timers of a node that is not running do not tick (and their time does not pass).
// - An interval shorter than the frame fires as many times as whole intervals fit in the time
//   that has passed (1000 ticks of 0.01 s take 10 s at any frame rate).
// - Unscheduling a timer from inside its own callback stops it at once, including the calls
//   still due in that frame. Scheduling a key that exists replaces its interval and callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void schedule(Node* target, const std::string& key, Callback cb, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // The director numbers frames; work scheduled during frame N first ticks in frame N+1.
    void setFrame(uint64_t frame) { frame_ = frame; }
    void update(float dt);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        unsigned repeat;        // extra calls after the first; ~0u = forever
        double delay;
        double elapsed = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool dead = false;
        uint64_t createdFrame = 0;
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void tick(size_t index, float dt);

    std::vector<Timer> timers_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    std::vector<Timer> added_;  // scheduled while ticking; joined after the step
};

}  // namespace eng
