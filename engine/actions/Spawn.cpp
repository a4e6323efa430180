// Spawn: members stepped together until the longest ends. Main thread only.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

RefPtr<Spawn> Spawn::create(ActionList actions) { return make<Spawn>(std::move(actions)); }

Spawn::Spawn(ActionList actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
    for (const auto& a : actions_) duration_ = std::max(duration_, a->getDuration());
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
    active_.assign(actions_.size(), true);
    running_ = actions_.size();
    started_ = true;
    overflow_ = 0;
}

void Spawn::step(float dt) {
    if (running_ == 0) {
        overflow_ = dt;  // no members
        return;
    }
    // The members that end in this step ran past the spawn's end by the least.
    float overflow = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!active_[i]) continue;
        actions_[i]->step(dt);
        if (!target_) return;  // stopped from inside a member
        if (!actions_[i]->isDone()) continue;
        overflow = std::min(overflow, actions_[i]->getOverflow());
        actions_[i]->stop();
        active_[i] = false;
        --running_;
    }
    if (running_ == 0) overflow_ = overflow;
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < active_.size() && active_[i]) actions_[i]->stop();
    active_.assign(actions_.size(), false);
    running_ = 0;
    FiniteTimeAction::stop();
}

}  // namespace eng
