// RotateTo (shortest way) and RotateBy. Main thread only.
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes 20, a short turn forward. Exactly 180
    // or -180 is kept and turns in its own direction.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    // Ends on the requested angle, so that example finishes at 10, not 370.
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The offset is not wrapped: 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace eng
