// Interval actions that scale a node: ScaleTo (to an x and y scale) and ScaleBy (multiplies the
// scale the node has when the action starts). One factor sets both axes. Main thread only.
// The start scale is captured when the action (re)starts; ScaleTo ends exactly on its values.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

class ScaleBy : public ActionInterval {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float factorX_, factorY_;
};

}  // namespace eng
