// Menu touch handling and hit rules. Main thread only.
#include "engine/menu/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"

namespace eng {
namespace {

bool shownAndScaled(const Node* n) { return n->isVisible() && n->getScaleX() != 0 && n->getScaleY() != 0; }

}  // namespace

RefPtr<Menu> Menu::create() { return makeInit<Menu>(); }

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    auto menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Director::getInstance()->getVisibleSize());

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The listener lives in the dispatcher while this menu does (it is removed at cleanup or
    // destruction), so capturing `this` is safe.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher().addListener(listener_.get(), this);
    return true;
}

bool Menu::canBeHit() const {
    if (!enabled_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!shownAndScaled(n)) return false;
    return true;
}

bool Menu::itemCanBeHit(const MenuItem* item) const {
    // An item with no size (its image failed to load) has no area to hit.
    const Size& size = item->getContentSize();
    return item->getParent() == this && item->isEnabled() && shownAndScaled(item) && size.width > 0 &&
           size.height > 0;
}

bool Menu::contains(const MenuItem* item, const Vec2& worldPoint) const {
    return item->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    if (!canBeHit()) return nullptr;
    // Topmost first: the reverse of drawing order (global z included).
    const auto order = nodesInDrawOrder(const_cast<Menu*>(this), true);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->getParent() != this) continue;
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && itemCanBeHit(item) && contains(item, worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A new touch with the id of the tracked one means its end never came (input dropped
    // during a transition): let the old press go.
    if (pressed_ && touch->getId() == touchId_) onTouchCancelled();
    if (pressed_) return false;  // one touch at a time
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    touchId_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_ || touch->getId() != touchId_) return;
    const bool inside = canBeHit() && itemCanBeHit(pressed_.get()) && contains(pressed_.get(), touch->getLocation());
    if (inside && !pressed_->isSelected()) pressed_->selected();
    if (!inside && pressed_->isSelected()) pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!pressed_ || touch->getId() != touchId_) return;
    RefPtr<MenuItem> item = std::move(pressed_);
    pressed_ = nullptr;
    touchId_ = -1;
    // Rules are checked again at release: a menu switched off (or an item hidden) while the
    // finger was down does not fire.
    const bool fire = canBeHit() && itemCanBeHit(item.get()) && contains(item.get(), touch->getLocation());
    item->unselected();
    if (fire) {
        RefPtr<Menu> keep(this);  // the callback may remove the menu
        item->activate();
    }
}

void Menu::onTouchCancelled() {
    if (!pressed_) return;
    RefPtr<MenuItem> item = std::move(pressed_);
    pressed_ = nullptr;
    touchId_ = -1;
    item->unselected();
}

void Menu::onExit() {
    // A press does not survive leaving the scene.
    onTouchCancelled();
    Node::onExit();
}

}  // namespace eng
