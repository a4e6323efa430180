#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry e{action, target, frame_};
    (updating_ ? added_ : entries_).push_back(std::move(e));
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    // Tells a started action (and a composite, its running members) that it is over, so one
    // stopped from inside its own step runs nothing more.
    if (e.started) e.action->stop();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.target.get() == target) kill(e);
    if (!updating_) {
        // Drop references now so that a node removed with cleanup can be freed at once.
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    }
}

void ActionManager::removeAction(const Action* action) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.action.get() == action) kill(e);
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.dead && e.target.get() == target) ++n;
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const uint64_t frame = frame_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].createdFrame >= frame) continue;
        Node* target = entries_[i].target.get();
        if (!target->isRunning()) continue;
        RefPtr<Action> action = entries_[i].action;  // the step may stop it
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->startWithTarget(target);
        }
        action->step(dt);
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    updating_ = false;
    std::vector<Entry> finished;
    for (Entry& e : entries_)
        if (e.dead) finished.push_back(std::move(e));
    std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    // Released last: freeing a target may run destructors that touch the manager.
    finished.clear();
}

void ActionManager::clear() {
    if (updating_) {
        for (auto* list : {&entries_, &added_})
            for (Entry& e : *list) kill(e);
        return;
    }
    for (Entry& e : entries_) kill(e);
    std::vector<Entry> old;
    old.swap(entries_);
    added_.clear();
}

}  // namespace eng
