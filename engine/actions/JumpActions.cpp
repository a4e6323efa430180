// JumpBy and JumpTo: a straight move plus parabolic hops. Main thread only.
#include "engine/actions/JumpActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

// A negative jump count becomes 0, which makes the hop fraction 0 and leaves a plain straight
// move.
JumpBy::JumpBy(float duration, const Vec2& delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(std::max(0, jumps)) {}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

Vec2 JumpBy::positionAt(float t, const Vec2& delta) const {
    Vec2 p = start_ + delta * t;
    // With 2 jumps and height 40, t = 0.25 gives frac 0.5 and the full rise of 40; t = 0.5 gives
    // frac 0, back on the line between hops.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    p.y += height_ * 4 * frac * (1 - frac);
    return p;
}

void JumpBy::update(float t) {
    if (target_) target_->setPosition(positionAt(t, delta_));
}

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}

// The offset stays empty here because it depends on where the node stands at the start.
JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), end_(position) {}

void JumpTo::startWithTarget(Node* target) {
    // Must run first: it captures start_, which the offset is worked out from.
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // Sets the end point itself, as start plus offset could miss it by rounding.
    if (target_) target_->setPosition(t >= 1 ? end_ : positionAt(t, delta_));
}

}  // namespace eng
