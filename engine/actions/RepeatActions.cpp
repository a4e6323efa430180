// Repeat and RepeatForever: restart the inner action, carrying time over. Main thread only.
#include "engine/actions/RepeatActions.h"

namespace eng {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    return make<Repeat>(std::move(action), times);
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : inner_(std::move(action)), times_(inner_ ? times : 0) {
    if (inner_) duration_ = inner_->getDuration() * static_cast<float>(times_);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
    overflow_ = 0;
}

void Repeat::step(float dt) {
    float remaining = dt;
    while (done_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        inner_->step(remaining);
        if (!target_) return;  // stopped from inside the inner action
        if (!inner_->isDone()) return;
        remaining = inner_->getOverflow();
        inner_->stop();
        innerStarted_ = false;
        ++done_;
    }
    overflow_ = remaining;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    FiniteTimeAction::stop();
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return make<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    float remaining = dt;
    for (;;) {
        inner_->step(remaining);
        if (!target_) return;  // stopped from inside the inner action
        if (!inner_->isDone()) return;
        const float over = inner_->getOverflow();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round that took no time (zero length, or too short to register) waits for the next
        // step; otherwise the time left over goes into the next round.
        if (inner_->getDuration() <= 0 || over >= remaining) return;
        remaining = over;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace eng
