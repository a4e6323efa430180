// Repeats one action: Repeat a number of times, RepeatForever until stopped. Main thread only.
//
// The inner action is restarted each time it ends (so it captures its start values afresh)
// and the time it ran past its end is carried into the next round. Repeat runs all rounds of
// a zero-length inner action in one step; RepeatForever runs a zero-length inner action (a
// lone callback, say) once per step, so it never spins within a step. An inner action that
// stops its node's actions or removes its node ends the repeat at once.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return done_ >= times_; }
    float getOverflow() const override { return overflow_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
    float overflow_ = 0;
};

// Never done; not a finite action, so it cannot be a member of a sequence or spawn.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : inner_(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
