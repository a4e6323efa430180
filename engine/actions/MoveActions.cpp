// MoveTo and MoveBy: straight-line moves between captured start and end points. Main thread only.
#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The last update assigns end_ directly, so float rounding in the interpolation cannot leave
    // the node slightly off.
    target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the captured start, not added to the current position, so a position set by
    // other code during the move is overwritten on the next step.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

}  // namespace eng
