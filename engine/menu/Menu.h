// A menu: a screen-sized node at the origin (anchor 0, 0) whose children are menu items placed
// in its own space. It claims the touches that press one of its items through a swallowing
// one-by-one listener, so such a tap does not reach the scene's all-at-once listeners.
// Main thread only.
//
// Press and release: a touch that begins on an item presses it (the topmost hit item when they
// overlap, in drawing order); the item shows its pressed state while the touch is inside it
// and fires its callback when the touch ends inside it. Only one touch at a time is tracked.
//
// Hit rules: an item can be hit when it and the menu are enabled and visible, neither is scaled
// to 0, the item has a size, and no ancestor of the menu is hidden or scaled to 0. Opacity does
// not matter. A touch that hits nothing is not claimed and goes on to the other listeners.
#pragma once

#include <initializer_list>

#include "engine/input/EventListener.h"
#include "engine/menu/MenuItem.h"

namespace eng {

class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    bool init() override;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // The item a touch at `worldPoint` (GL coordinates) would press, or null.
    MenuItem* itemAt(const Vec2& worldPoint) const;

    void onExit() override;
    const char* typeName() const override { return "Menu"; }

private:
    bool canBeHit() const;
    bool itemCanBeHit(const MenuItem* item) const;
    bool contains(const MenuItem* item, const Vec2& worldPoint) const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    bool enabled_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;
    int touchId_ = -1;
};

}  // namespace eng
