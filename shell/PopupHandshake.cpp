/*
 * Clears the close signal before giving touch back, so only one poll takes it, and raises a
 * pop-up's nodes recursively.
 */
#include "shell/PopupHandshake.h"

#include "shell/GameGlobals.h"

bool PopupHandshake::takeClosedSignal() const {
    if (RingIndex != 20) return false;
    RingIndex = 0;
    TouchStatus(true);
    return true;
}

void PopupHandshake::drawOverScene(eng::Node* popUp) {
    if (!popUp) return;
    popUp->setGlobalZOrder(kPopUpGlobalZ);
    for (const auto& child : popUp->getChildren()) drawOverScene(child.get());
}
