// An interval action that does nothing for its duration: the gaps in a sequence. Main thread only.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration) { return make<DelayTime>(duration); }
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace eng
