// Place, Show, Hide, CallFunc and RemoveSelf: one-shot work on the target. Main thread only.
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

void CallFunc::update(float t) {
    if (!fn_) return;
    // Held for the call: the callback may drop the last other reference to this action.
    RefPtr<CallFunc> keep(this);
    fn_();
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace eng
