// Delivers the host's touches and keys to listeners, once a frame. Main thread only (the host
// queues its input on the main thread between frames).
//
// Priority is the scene graph's: the node drawn on top gets a touch first (drawing order with
// global z). One-by-one listeners (menus, widgets) see a touch before all-at-once listeners.
// While a transition plays, queued input is dropped.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void clear();

    // Host input, in view coordinates; delivered at the next dispatchQueued().
    void queueTouch(TouchPhase phase, int id, Vec2 viewLocation);
    void queueKey(KeyCode key, bool pressed);
    void dispatchQueued(bool blocked);

    size_t listenerCount() const { return listeners_.size(); }

private:
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 view;
        KeyCode key;
        bool pressed;
    };
    void dispatchTouch(TouchPhase phase, int id, Vec2 view);
    void dispatchKey(KeyCode key, bool pressed);
    // Listeners in delivery order (topmost node first) that may receive events now.
    std::vector<RefPtr<EventListener>> activeListeners(EventListener::Type type) const;

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<QueuedInput> queue_;
    std::map<int, Vec2> touchStarts_;
    std::map<int, WeakPtr<EventListener>> claims_;  // touch id -> one-by-one claimer
    std::map<int, bool> swallowed_;
};

}  // namespace eng
