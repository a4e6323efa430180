/*
 * Turns successive clock readings into frame steps, where a reading that goes backwards gives 0.
 */
#include "desktop/FrameClock.h"

#include <algorithm>

namespace host {

double FrameClock::tick(double nowSeconds) {
    const double dt = started_ ? std::clamp(nowSeconds - last_, 0.0, kMaxStep) : 0.0;
    started_ = true;
    last_ = nowSeconds;
    return dt;
}

}  // namespace host
