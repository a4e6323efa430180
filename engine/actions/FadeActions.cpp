// FadeTo, FadeIn and FadeOut: opacity tweens with an exact 8-bit end value. Main thread only.
#include "engine/actions/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, int opacity) { return make<FadeTo>(duration, opacity); }

// Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would wrap it to
// 44.
FadeTo::FadeTo(float duration, int opacity)
    : ActionInterval(duration), end_(static_cast<uint8_t>(std::clamp(opacity, 0, 255))) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // stop() clears the target, so a late update does nothing.
    if (!target_) return;
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    // Going from 255 to 0, t = 0.5 gives 127.5, which lround takes to 128.
    const float v = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// Fades from the node's current opacity, not from 0.
RefPtr<FadeIn> FadeIn::create(float duration) { return make<FadeIn>(duration); }

RefPtr<FadeOut> FadeOut::create(float duration) { return make<FadeOut>(duration); }

}  // namespace eng
