/*
 * Turns frame time into update(t) calls for instant and interval actions, and reports the time
 * left past the end so that a composite can pass it on.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    overflow_ = 0;
}

void ActionInstant::step(float dt) {
    overflow_ = dt;
    update(1);
    done_ = true;
}

ActionInterval::ActionInterval(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double t = duration_ <= 0 ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    // Uses the same test as isDone, so the last update gets exactly 1: with duration 2, an elapsed
    // 1.9999995 already counts as the end.
    update(elapsed_ + kTimeEpsilon >= duration_ ? 1.0f : static_cast<float>(t));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

float ActionInterval::getOverflow() const {
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

}  // namespace eng
