// The listeners every scene and pop-up registers in its init, written once: an all-at-once
// touch listener whose began, moved and ended events go to the layer's onTouchesBegan,
// onTouchesMoved and onTouchesEnded, and a key listener whose key-released event goes to its
// onKeyReleased; both at the layer's scene-graph priority.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace SceneListeners {

template <class Layer>
eng::RefPtr<eng::EventListenerTouchAllAtOnce> listenToTouches(Layer* layer) {
    auto listener = eng::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [layer](const auto& t, eng::Event* e) { layer->onTouchesBegan(t, e); };
    listener->onTouchesMoved = [layer](const auto& t, eng::Event* e) { layer->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [layer](const auto& t, eng::Event* e) { layer->onTouchesEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher().addListener(listener, layer);
    return listener;
}

template <class Layer>
eng::RefPtr<eng::EventListenerKeyboard> listenToKeys(Layer* layer) {
    auto listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [layer](eng::KeyCode key, eng::Event* e) { layer->onKeyReleased(key, e); };
    eng::Director::getInstance()->getEventDispatcher().addListener(listener, layer);
    return listener;
}

}  // namespace SceneListeners
