// ProgressFromTo: percentage tween on a ProgressTarget node. Main thread only.
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return make<ProgressFromTo>(duration, fromPercent, toPercent);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Gives null when the node is not a ProgressTarget, and update then does nothing.
    progress_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t) {
    // Starts from from_ whatever percentage the node had before.
    if (progress_) progress_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

void ProgressFromTo::stop() {
    // This plain pointer holds no reference to the node, so it is dropped along with target_.
    progress_ = nullptr;
    ActionInterval::stop();
}

}  // namespace eng
