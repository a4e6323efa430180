// Listeners for touches and keys, registered for a node with EventDispatcher::addListener.
// A listener gets events only while it is enabled and its node is running; it is removed when
// its node is cleaned up. Main thread only.
//
// - EventListenerTouchAllAtOnce: the scene's own handlers; gets every unclaimed touch of each
//   phase as a list. All-at-once listeners never take touches from each other.
// - EventListenerTouchOneByOne: menus and widgets. onTouchBegan returns true to claim the touch;
//   a claimed touch's moves and end go to the claimer, and, when it swallows, the touch no
//   longer reaches any all-at-once listener.
// - EventListenerKeyboard: key released (and pressed).
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchAllAtOnce, TouchOneByOne, Keyboard };
    explicit EventListener(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    void setNode(Node* node) { node_ = node; }

private:
    Type type_;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    static RefPtr<EventListenerTouchAllAtOnce> create() { return make<EventListenerTouchAllAtOnce>(); }
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved, onTouchEnded, onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = true;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    std::function<void(KeyCode, Event*)> onKeyPressed, onKeyReleased;
};

}  // namespace eng
