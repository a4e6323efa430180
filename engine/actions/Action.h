// Base classes of timed actions. An action is started on a target node by the action manager,
// stepped once a frame with the frame's time, and removed when done. Main thread only.
//
// Instant actions (duration 0) do their work on their first step. Interval actions map the
// elapsed time to a progress t in [0, 1] and call update(t); they capture their start values
// in startWithTarget, so an action restarted by a repeat starts from where the node is then.
// Composite actions (sequence, repeat) carry time left over by a finished member into the next
// one, so a chain of delays adds up in seconds, not frames.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Progress 0..1 (interval actions) or the moment of an instant action (t = 1).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    virtual float getDuration() const { return 0; }
    // Time this action ran past its end on its last step (for carrying into the next action).
    virtual float getOverflow() const { return 0; }
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// An action with a fixed duration (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const override { return duration_; }

protected:
    float duration_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getOverflow() const override { return overflow_; }

private:
    bool done_ = false;
    float overflow_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getOverflow() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration = 0);
    void setDuration(float d) { duration_ = d; }

private:
    double elapsed_ = 0;
};

}  // namespace eng
