// Interval actions that move a node in parabolic hops: JumpBy (by an offset) and JumpTo (to a
// point). Main thread only.
//
// The node travels start + delta * t in a straight line, and on top of that rises
// height * 4 * f * (1 - f) with f = fmod(t * jumps, 1): `jumps` hops of the given height, each
// landing back on the line, the last one exactly on the end point. The start is captured when
// the action (re)starts.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Position at progress t of a jump from start_ by delta.
    Vec2 positionAt(float t, const Vec2& delta) const;

    Vec2 start_;
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    JumpTo(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

}  // namespace eng
