// What a node must offer to be driven by ProgressFromTo: a percentage (0..100) to set and read.
// The progress timer node implements it. Main thread only.
#pragma once

namespace eng {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace eng
