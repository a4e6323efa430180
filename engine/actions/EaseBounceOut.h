// Bounce-out easing around an interval action: the inner action's progress follows a curve that
// reaches the end early and bounces back to it three times, landing exactly on it at the end.
// Main thread only. The inner action must be a single tween (move, jump, scale, rotate, fade,
// progress): easing maps its progress, so a sequence, spawn or repeat inside has no meaning.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class EaseBounceOut : public ActionInterval {
public:
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> inner);
    explicit EaseBounceOut(RefPtr<ActionInterval> inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // The easing curve: 0 at 0, 1 at 1.
    static float curve(float t);

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
