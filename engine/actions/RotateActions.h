// Interval actions that rotate a node (degrees, clockwise on screen). Main thread only.
//
// - RotateTo turns the short way to an angle: the difference from the start is brought into
//   [-180, 180], so 350 -> 10 turns +20 and 180 -> 0 turns -180. It ends with the rotation set
//   to exactly the given angle. A duration of 0 sets it at once on its first step.
// - RotateBy turns by a number of degrees from the start (360 = one full turn).
// The start angle is captured when the action (re)starts.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0;
    float diff_ = 0;
    float end_;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0;
    float delta_;
};

}  // namespace eng
