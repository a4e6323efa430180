// Runs finite actions at the same time, all stepped with the same time, in the order given.
// Main thread only. The duration is the longest member's; the spawn is done when every member
// is. A member that stops its node's actions or removes its node ends the spawn at once.
#pragma once

#include "engine/actions/ActionList.h"

namespace eng {

class Spawn : public FiniteTimeAction {
public:
    static RefPtr<Spawn> create(ActionList actions);
    template <class... A>
    static RefPtr<Spawn> create(const RefPtr<A>&... actions) {
        return create(makeActionList(actions...));
    }
    explicit Spawn(ActionList actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return running_ == 0 && started_; }
    float getOverflow() const override { return overflow_; }

private:
    ActionList actions_;
    std::vector<bool> active_;
    size_t running_ = 0;
    bool started_ = false;
    float overflow_ = 0;
};

}  // namespace eng
