// ScaleTo and ScaleBy: scale tweens from the scale captured at start. Main thread only.
#include "engine/actions/ScaleActions.h"

#include "engine/scene/Node.h"

namespace eng {
namespace {
// t is not clamped, so a value outside 0..1 extrapolates: lerp(2, 6, 1.5) gives 8.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Writes the end values directly, because a + (b - a) * t can miss b by a float rounding error
    // and t above 1 would overshoot.
    if (t >= 1)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return make<ScaleBy>(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// The end value is worked out from the captured start, not from the node's present scale, so steps
// do not compound: start 2 with factor 3 gives 4 at t = 0.5 and 6 at t = 1.
void ScaleBy::update(float t) {
    if (!target_) return;
    target_->setScale(lerp(startX_, startX_ * factorX_, t), lerp(startY_, startY_ * factorY_, t));
}

}  // namespace eng
