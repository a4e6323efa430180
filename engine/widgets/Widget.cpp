// Widget switches, hit rules and touch listener. Main thread only.
#include "engine/widgets/Widget.h"

#include "engine/scene/Director.h"

namespace eng {

bool Widget::init() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The dispatcher drops the listener at this node's cleanup (or destruction), so `this`
    // outlives every call.
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        RefPtr<Widget> keep(this);
        return onTouchBegan(t);
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        RefPtr<Widget> keep(this);
        onTouchMoved(t);
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        RefPtr<Widget> keep(this);
        onTouchEnded(t);
    };
    listener_->onTouchCancelled = [this](Touch* t, Event*) {
        RefPtr<Widget> keep(this);
        onTouchCancelled(t);
    };
    Director::getInstance()->getEventDispatcher().addListener(listener_.get(), this);
    return true;
}

bool Widget::canBeHit() const {
    if (!enabled_ || !touchEnabled_) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace eng
