// Interval actions that change a node's own opacity (0..255): FadeTo a value, FadeIn (to 255)
// and FadeOut (to 0). Main thread only. The start opacity is captured when the action
// (re)starts; in between the value is rounded, and the end value is exact.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace eng {

class FadeTo : public ActionInterval {
public:
    // opacity is clamped to 0..255.
    static RefPtr<FadeTo> create(float duration, int opacity);
    FadeTo(float duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
