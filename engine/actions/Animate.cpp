// Animate: frame-by-frame image changes through a frame setter. Main thread only.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/texture/Sprite.h"

namespace eng {

RefPtr<Animate> Animate::create(std::vector<std::string> frames, float delay, unsigned loops) {
    return create(std::move(frames), delay, loops, &Animate::setSpriteFrame);
}

RefPtr<Animate> Animate::create(std::vector<std::string> frames, float delay, unsigned loops,
                                FrameSetter setter) {
    return make<Animate>(std::move(frames), delay, loops, std::move(setter));
}

Animate::Animate(std::vector<std::string> frames, float delay, unsigned loops, FrameSetter setter)
    : ActionInterval(static_cast<float>(frames.size() * loops) * delay),
      frames_(std::move(frames)),
      totalFrames_(frames_.size() * loops),
      setter_(std::move(setter)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    if (!target_ || totalFrames_ == 0 || !setter_) return;
    // The small bias keeps a frame change that falls exactly on a step from slipping a frame
    // through rounding.
    const long last = static_cast<long>(totalFrames_) - 1;
    const long index =
        t >= 1 ? last : std::min(last, static_cast<long>(std::floor(t * static_cast<float>(totalFrames_) + 1e-4f)));
    if (index == shown_) return;
    shown_ = index;
    setter_(target_, frames_[static_cast<size_t>(index) % frames_.size()]);
}

void Animate::setSpriteFrame(Node* target, const std::string& file) {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setTexture(file);
}

}  // namespace eng
