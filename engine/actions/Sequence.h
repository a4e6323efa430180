// Runs finite actions strictly one after another. Main thread only.
//
// - Each member starts (capturing its start values) when the one before it ends.
// - Time a finished member ran past its end is carried into the next one, so a chain of delays
//   adds up in seconds, not frames; instant members whose moment has come all run in the same
//   step, in order.
// - The duration is the sum of the members'. A member that stops its node's actions or removes
//   its node (with cleanup) ends the sequence there: no later member runs.
#pragma once

#include "engine/actions/ActionList.h"

namespace eng {

class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(ActionList actions);
    template <class... A>
    static RefPtr<Sequence> create(const RefPtr<A>&... actions) {
        return create(makeActionList(actions...));
    }
    explicit Sequence(ActionList actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return index_ >= actions_.size(); }
    float getOverflow() const override { return overflow_; }

private:
    ActionList actions_;
    size_t index_ = 0;
    bool memberStarted_ = false;
    float overflow_ = 0;
};

}  // namespace eng
