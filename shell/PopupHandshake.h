// The opener's side of the pop-up hand-shake, written once for every scene that opens pop-ups:
// TouchStatus switches the scene's all-at-once touch listener and its button menu together, and
// the per-frame poller takes the "a pop-up has closed" signal (RingIndex 20) and gives touch back.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"

class PopupHandshake {
public:
    void bind(eng::EventListener* touchListener, eng::Menu* menu) {
        listener_ = touchListener;
        menu_ = menu;
    }
    void setMenu(eng::Menu* menu) { menu_ = menu; }

    // The scene's TouchStatus: both on or both off.
    void TouchStatus(bool on) const {
        if (listener_) listener_->setEnabled(on);
        if (menu_) menu_->setEnabled(on);
    }
    bool isMenuEnabled() const { return menu_ && menu_->isEnabled(); }

    // Poller rule: RingIndex 20 → reset it to 0 and switch touch back on. True when it did.
    bool takeClosedSignal() const;

private:
    eng::EventListener* listener_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
