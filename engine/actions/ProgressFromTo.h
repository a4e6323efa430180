// An interval action that runs a progress node's percentage from one value to another, ending
// exactly on the second. Main thread only. A target that is not a ProgressTarget is left as it is.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ProgressTarget;

class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    ProgressFromTo(float duration, float fromPercent, float toPercent)
        : ActionInterval(duration), from_(fromPercent), to_(toPercent) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ProgressTarget* progress_ = nullptr;
    float from_;
    float to_;
};

}  // namespace eng
