// The opener's side of the pop-up hand-shake, written once for every scene that opens pop-ups:
// TouchStatus switches the scene's all-at-once touch listener and its button menu together, and
// the per-frame poller takes the "a pop-up has closed" signal (RingIndex 20) and gives touch back.
// The pop-up's side: a modal pop-up draws over everything in its scene.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Node.h"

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

    // The global z of a modal pop-up: above the scene's nodes that carry a global z of their own
    // (celebration particles, dust).
    static constexpr float kPopUpGlobalZ = 10;
    // Gives `popUp` and everything under it the pop-up's global z. Run again after building more
    // nodes into it.
    static void drawOverScene(eng::Node* popUp);

private:
    eng::EventListener* listener_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
