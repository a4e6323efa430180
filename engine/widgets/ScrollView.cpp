// Scroll view layout, touch routing, gliding and clipping. Main thread only.
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"

namespace eng {
namespace {

constexpr const char* kTimerKey = "ScrollView.update";
constexpr float kOverscrollResistance = 0.5f;  // past an end, content moves at half the finger's speed
constexpr float kGlideDecay = 4;               // per second (exponential)
constexpr float kGlideStop = 10;               // pixels per second
constexpr float kMaxSpeed = 5000;
constexpr float kSpringRate = 12;              // per second
constexpr double kStaleMove = 0.1;             // a last move older than this gives no glide
constexpr float kBarThickness = 4;
constexpr Color4B kBarColor{128, 128, 128, 160};

double now() { return Director::getInstance()->getTotalTime(); }

}  // namespace

// Last child of the scroll view: drawn after everything else in the view, it ends the clip.
class ScrollView::ClipEnd : public Node {
public:
    void draw(Renderer& renderer, const AffineTransform& world) override {
        if (auto* view = dynamic_cast<ScrollView*>(getParent())) {
            view->lastWorld_ = world;  // the clip end sits at the view's origin
            view->drawAfterChildren(renderer);
        }
    }
    const char* typeName() const override { return "ScrollViewClipEnd"; }
};

RefPtr<ScrollView> ScrollView::create() { return makeInit<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    inner_ = Node::create();
    inner_->setAnchorPoint({0, 0});
    // The three-argument form: the shorter ones dispatch to our own (inner-container) overloads.
    Node::addChild(inner_.get(), 0, kNodeDefaultTag);
    clipEnd_ = make<ClipEnd>();
    Node::addChild(clipEnd_.get(), INT_MAX, kNodeDefaultTag);
    layoutInner(false);
    return true;
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    layoutInner(false);
}

void ScrollView::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    if (inner_) layoutInner(true);
}

void ScrollView::setInnerContainerSize(const Size& s) {
    innerSize_ = s;
    layoutInner(true);
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

float ScrollView::offset() const { return axisOf(inner_->getPosition()); }

void ScrollView::setOffset(float v) {
    inner_->setPosition(horizontal() ? Vec2(v, 0) : Vec2(0, v));
}

float ScrollView::minOffset() const {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    return std::min(0.0f, horizontal() ? view.width - inner.width : view.height - inner.height);
}

float ScrollView::clampOffset(float v) const { return std::clamp(v, minOffset(), maxOffset()); }

void ScrollView::layoutInner(bool keepStart) {
    // The container is never smaller than the view.
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const float before = offset();
    inner_->setContentSize(Size(std::max(innerSize_.width, view.width), std::max(innerSize_.height, view.height)));
    if (!keepStart) {
        // Open at the left end, or with the top of the content at the top of the view.
        setOffset(horizontal() ? 0 : minOffset());
        return;
    }
    // Keep the left end (horizontal) or the top edge's place (vertical), then stay in bounds.
    const float kept = horizontal() ? before : before + old.height - inner_->getContentSize().height;
    setOffset(clampOffset(kept));
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZ) { inner_->addChild(child, localZ); }
void ScrollView::addChild(Node* child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container and the clip end are the view's own structure and stay.
    if (child == inner_.get() || child == clipEnd_.get()) return;
    if (child && child->getParent() == inner_.get())
        inner_->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

Button* ScrollView::buttonAt(const Vec2& worldPoint) const {
    // Topmost first: the reverse of drawing order. Buttons that cannot be hit (a touch-disabled
    // badge) let the one under them have the touch.
    const auto order = nodesInDrawOrder(inner_.get(), true);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* b = dynamic_cast<Button*>(*it);
        if (b && b->canBeHit() && b->hitTest(worldPoint)) return b;
    }
    return nullptr;
}

void ScrollView::setEnabled(bool on) {
    Widget::setEnabled(on);
    if (!on) releasePress();
}

void ScrollView::setTouchEnabled(bool on) {
    Widget::setTouchEnabled(on);
    if (!on) releasePress();
}

void ScrollView::releasePress() {
    if (pressed_) pressed_->setHighlighted(false);
    pressed_ = nullptr;
}

void ScrollView::endTouch() {
    releasePress();
    touchId_ = -1;
    dragging_ = false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A new touch with the id of the held one means its end never came.
    if (touchId_ == touch->getId()) endTouch();
    if (touchId_ >= 0) return false;
    if (!canBeHit() || !hitTest(touch->getLocation())) return false;
    touchId_ = touch->getId();
    dragging_ = false;
    velocity_ = 0;
    touchStart_ = convertToNodeSpace(touch->getLocation());
    offsetAtStart_ = offset();
    lastAxis_ = axisOf(touchStart_);
    lastTime_ = now();
    pressed_ = buttonAt(touch->getLocation());
    if (pressed_) pressed_->setHighlighted(true);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_ || !canBeHit()) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const float moved = axisOf(p - touchStart_);
    if (!dragging_) {
        if (std::fabs(moved) <= kDragThreshold) {
            if (pressed_) pressed_->setHighlighted(pressed_->canBeHit() && pressed_->hitTest(touch->getLocation()));
            return;
        }
        dragging_ = true;  // from here on the touch scrolls; the press is dropped
        releasePress();
    }
    float target = offsetAtStart_ + moved;
    const float inside = clampOffset(target);
    target = bounce_ ? inside + (target - inside) * kOverscrollResistance : inside;
    setOffset(target);

    const double t = now();
    if (t > lastTime_) {
        velocity_ = std::clamp(static_cast<float>((axisOf(p) - lastAxis_) / (t - lastTime_)), -kMaxSpeed, kMaxSpeed);
        lastAxis_ = axisOf(p);
        lastTime_ = t;
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    RefPtr<Button> button = pressed_;
    const bool tap = !dragging_;
    if (!dragging_ || now() - lastTime_ > kStaleMove) velocity_ = 0;
    endTouch();
    // Rules are checked again at release.
    if (tap && button && canBeHit() && button->canBeHit() && button->hitTest(touch->getLocation())) {
        RefPtr<ScrollView> keep(this);  // the click may remove the view
        button->click();
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    endTouch();
}

void ScrollView::update(float dt) {
    if (touchId_ >= 0 || dt <= 0) return;
    float o = offset();
    const float start = o;
    if (velocity_ != 0) {
        o += velocity_ * dt;
        velocity_ *= std::exp(-kGlideDecay * dt);
        if (std::fabs(velocity_) < kGlideStop) velocity_ = 0;
    }
    const float inside = clampOffset(o);
    if (o != inside) {
        if (!bounce_) {
            o = inside;
            velocity_ = 0;
        } else {
            // Past an end: the glide stops and the content springs back.
            velocity_ = 0;
            o += (inside - o) * std::min(1.0f, kSpringRate * dt);
            if (std::fabs(inside - o) < 0.5f) o = inside;
        }
    }
    if (o != start) setOffset(o);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    schedule([this](float dt) { update(dt); }, kTimerKey);
}

void ScrollView::onExit() {
    endTouch();
    velocity_ = 0;
    Widget::onExit();
}

void ScrollView::draw(Renderer& renderer, const AffineTransform& world) {
    const Size s = getContentSize();
    renderer.pushClip(world.applyToRect(Rect(0, 0, s.width, s.height)));
}

void ScrollView::drawAfterChildren(Renderer& renderer) {
    if (scrollBar_) {
        const Size view = getContentSize();
        const Size inner = inner_->getContentSize();
        const float viewLen = horizontal() ? view.width : view.height;
        const float innerLen = horizontal() ? inner.width : inner.height;
        if (innerLen > viewLen && viewLen > 0) {
            const float len = viewLen * viewLen / innerLen;
            const float range = minOffset();  // negative
            const float f = range < 0 ? std::clamp(offset() / range, 0.0f, 1.0f) : 0;
            QuadCommand q;
            q.color = kBarColor;
            AffineTransform at;
            if (horizontal()) {
                q.size = Size(len, kBarThickness);
                at.tx = f * (viewLen - len);
            } else {
                q.size = Size(kBarThickness, len);
                at.tx = view.width - kBarThickness;
                at.ty = f * (viewLen - len);  // content at its top = bar at the top
            }
            q.world = lastWorld_.after(at);
            renderer.drawQuad(q);
        }
    }
    renderer.popClip();
}

}  // namespace eng
