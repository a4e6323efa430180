// Runs the actions of all nodes. Main thread only.
//
// Actions are stepped once a frame, in the order they were started (across all nodes), after
// the timers. An action started during frame N takes its first step in frame N+1, so running
// an action never does anything synchronously and a one-callback sequence runs on the next
// frame. Actions of a node that is not running wait, and their time does not pass. A running
// action holds a reference to its target. Removing a started action calls its stop(), also
// from inside its own step (a callback that removes its node ends the rest of its sequence).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(const Action* action);
    size_t numberOfRunningActions(const Node* target) const;

    void setFrame(uint64_t frame) { frame_ = frame; }
    void update(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        uint64_t createdFrame;
        bool started = false;
        bool dead = false;
    };
    void kill(Entry& e);

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    uint64_t frame_ = 0;
    bool updating_ = false;
};

}  // namespace eng
