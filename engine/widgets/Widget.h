// Base of the touchable widgets (button, scroll view): the enabled and touch-enabled switches,
// the hit rules, and a swallowing one-by-one touch listener on the widget itself, so a touch a
// widget takes never reaches the scene's all-at-once listeners. Main thread only.
//
// Hit rules: a widget can be hit only when it is enabled and touch-enabled, no widget among
// its ancestors is disabled, and neither it nor any ancestor is hidden or scaled to 0 on
// either axis. Opacity does not matter. A widget that cannot be hit claims nothing, so the
// touch goes on to whatever lies under it (a touch-disabled badge on a button lets the
// button have it).
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace eng {

class Widget : public Node {
public:
    bool init() override;

    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    bool canBeHit() const;
    // Whether a point in world (GL) coordinates lies on the widget's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;

protected:
    // Touch handlers for subclasses; onTouchBegan returns true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}

private:
    bool enabled_ = true;
    bool touchEnabled_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace eng
