// Interval actions that move a node: MoveTo (to a point in the parent's space) and MoveBy (by
// an offset from where the node stands when the action starts). Main thread only.
//
// Both capture the start position when they (re)start, so a repeat moves from wherever the
// node is then. MoveTo ends exactly on its point.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 delta_;
};

}  // namespace eng
