// A scroll view widget: a view rectangle (its content size) onto a larger inner container,
// scrolled horizontally or vertically by dragging. Main thread only.
//
// - Children added to the scroll view go into the inner container (origin at its bottom-left),
//   and what they draw is clipped to the view.
// - It opens at the start of its content: the left end (horizontal) or the top (vertical).
//   A new inner size keeps the same left end / top in view where it can and never leaves the
//   view outside the content.
// - Touch routing: the scroll view claims every touch that begins inside its view (while it
//   can be hit). The buttons inside it claim nothing themselves; the scroll view presses the
//   topmost hittable button under the touch and clicks it when the touch ends on it, unless
//   the touch has moved more than kDragThreshold pixels along the scroll axis first: then it
//   drags the content and the press is dropped. A disabled or touch-disabled scroll view thus
//   leaves its buttons inert too.
// - Release: the content glides on with the drag's speed and slows down; with bounce on, a
//   drag may pull past the ends (at half speed) and the content springs back after release;
//   with bounce off, it stops at the ends.
// - The scroll bar, when switched on, is a thin bar along the right (vertical) or bottom
//   (horizontal) edge; switched off, nothing is drawn.
// - Clipping: the view pushes its clip rectangle when it draws and an internal last child
//   pops it, so everything drawn in between (its subtree, in drawing order) is clipped.
//   Descendants with a global z above 0 draw later, outside the clip.
#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/Widget.h"

namespace eng {

class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr float kDragThreshold = 10;

    static RefPtr<ScrollView> create();
    bool init() override;

    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    // The view size.
    void setContentSize(const Size& s) override;
    void setInnerContainerSize(const Size& s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    bool isDragging() const { return dragging_; }

    // Children go into the inner container (and are removed from it).
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The button a touch at `worldPoint` would press, or null.
    Button* buttonAt(const Vec2& worldPoint) const;

    // Glide and spring back (the per-frame timer calls it).
    void update(float dt);

    void setEnabled(bool on) override;
    void setTouchEnabled(bool on) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "ScrollView"; }

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    class ClipEnd;
    friend class ClipEnd;

    bool horizontal() const { return direction_ == Direction::Horizontal; }
    // The inner container's offset along the scroll axis, and its allowed range.
    float offset() const;
    void setOffset(float v);
    float minOffset() const;
    float maxOffset() const { return 0; }
    float clampOffset(float v) const;
    float axisOf(Vec2 v) const { return horizontal() ? v.x : v.y; }
    void layoutInner(bool keepStart);
    void releasePress();
    void endTouch();
    void drawAfterChildren(Renderer& renderer);

    Direction direction_ = Direction::Horizontal;
    RefPtr<Node> inner_;
    RefPtr<Node> clipEnd_;
    Size innerSize_;
    bool bounce_ = false;
    bool scrollBar_ = true;

    int touchId_ = -1;
    bool dragging_ = false;
    Vec2 touchStart_;      // node space
    float offsetAtStart_ = 0;
    float lastAxis_ = 0;   // node-space axis position at the last move
    double lastTime_ = 0;  // game time of the last move
    float velocity_ = 0;   // pixels per second along the axis
    RefPtr<Button> pressed_;
    AffineTransform lastWorld_;
};

}  // namespace eng
