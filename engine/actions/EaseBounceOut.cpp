// Bounce-out easing curve applied to an inner tween. Main thread only.
#include "engine/actions/EaseBounceOut.h"

namespace eng {

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> inner) {
    if (!inner) return nullptr;
    return make<EaseBounceOut>(std::move(inner));
}

EaseBounceOut::EaseBounceOut(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void EaseBounceOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBounceOut::update(float t) { inner_->update(curve(t)); }

void EaseBounceOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float EaseBounceOut::curve(float t) {
    // Four parabolic arcs of the same curvature: one rise, then bounces of 1/4, 1/16 and 1/64.
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

}  // namespace eng
