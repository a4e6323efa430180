/*
 * Turns queued touches and keys into listener callbacks. queueTouch() and queueKey() only store
 * input; dispatchQueued() takes the batch and routes each entry to dispatchTouch() or
 * dispatchKey(), which ask activeListeners() for a new ranking, topmost node first. State kept by
 * touch id links the phases of one touch: Began records its start, claimer and swallow flag, later
 * phases read them, and Ended or Cancelled erases them.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->setNode(node);
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    // The node is cleared before the listener is erased because a dispatch in progress may still
    // hold the listener in its ranked copy; its getNode() checks then skip it.
    for (auto& l : listeners_)
        if (l->getNode() == node) l->setNode(nullptr);
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return l->getNode() == nullptr; });
}

void EventDispatcher::clear() {
    listeners_.clear();
    queue_.clear();
    touchStarts_.clear();
    claims_.clear();
    swallowed_.clear();
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 viewLocation) {
    queue_.push_back({false, phase, id, viewLocation, KeyCode::Other, false});
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
    queue_.push_back({true, TouchPhase::Began, 0, {}, key, pressed});
}

void EventDispatcher::dispatchQueued(bool blocked) {
    std::vector<QueuedInput> batch;
    // Handlers may queue more input while this loop runs; it lands in the emptied queue_ and waits
    // for the next call instead of changing the list being walked.
    batch.swap(queue_);
    for (const QueuedInput& in : batch) {
        if (blocked) {
            // Input during a transition is dropped; forget touches so none is left claimed.
            if (!in.isKey && (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Cancelled)) {
                claims_.erase(in.id);
                swallowed_.erase(in.id);
                touchStarts_.erase(in.id);
            }
            continue;
        }
        if (in.isKey)
            dispatchKey(in.key, in.pressed);
        else
            dispatchTouch(in.phase, in.id, in.view);
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::activeListeners(EventListener::Type type) const {
    Director* d = Director::getInstance();
    Scene* shown = d->getRunningScene();
    // While a transition is showing, listeners are ranked within the incoming scene.
    if (auto* t = dynamic_cast<TransitionScene*>(shown)) shown = t->getInScene();
    std::unordered_map<const Node*, size_t> order;
    const auto nodes = nodesInDrawOrder(shown, true);
    // A node's rank is its place in draw order, so a higher number is drawn later and lies on top.
    for (size_t i = 0; i < nodes.size(); ++i) order[nodes[i]] = i;

    std::vector<std::pair<size_t, RefPtr<EventListener>>> ranked;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        Node* n = l->getNode();
        if (l->getType() != type || !l->isEnabled() || !n || !n->isRunning()) continue;
        auto it = order.find(n);
        // The node is running but is not among those listed for the shown scene, so it gets no
        // input.
        if (it == order.end()) continue;
        // With listeners A, B and C on nodes ranked 2, 5 and 2, the sort below gives B, A, C.
        ranked.emplace_back(it->second, l);
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The result holds references, so a handler may remove listeners, its own included, without
    // destroying one the caller has yet to visit.
    std::vector<RefPtr<EventListener>> out;
    for (auto& r : ranked) out.push_back(r.second);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 view) {
    if (phase == TouchPhase::Began) touchStarts_[id] = view;
    // A later phase whose Began was never recorded, such as one dropped while blocked, uses its
    // current position as the start.
    const Vec2 start = touchStarts_.count(id) ? touchStarts_[id] : view;
    Touch touch(id, view, start);
    Event event;
    bool swallowed = false;

    if (phase == TouchPhase::Began) {
        // Ids can come round again, so anything left from an earlier touch is cleared before a new
        // claim is sought.
        claims_.erase(id);
        swallowed_.erase(id);
        for (auto& l : activeListeners(EventListener::Type::TouchOneByOne)) {
            auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
            // The first handler to return true claims the touch, and listeners below it are not
            // asked. One without onTouchBegan can never claim.
            if (one->onTouchBegan && one->onTouchBegan(&touch, &event)) {
                claims_[id] = WeakPtr<EventListener>(one);
                // Fixed for the whole touch at this point; changing the listener's setting later
                // affects only new touches.
                swallowed_[id] = one->isSwallowTouches();
                break;
            }
        }
        // With no claim the lookup creates a false entry, so the touch goes on to the all-at-once
        // listeners.
        swallowed = swallowed_[id];
    } else {
        auto it = claims_.find(id);
        if (it != claims_.end()) {
            // Read before the claimer is checked, so a swallowed touch stays hidden from the
            // others even after its claimer is gone.
            swallowed = swallowed_[id];
            auto* one = static_cast<EventListenerTouchOneByOne*>(it->second.get());
            // The claimer still gets the rest of its touch while its node is running.
            if (one && one->getNode() && one->getNode()->isRunning()) {
                // The handler may remove its own listener; this reference keeps it alive until the
                // calls below are done.
                RefPtr<EventListener> keep(one);
                if (phase == TouchPhase::Moved && one->onTouchMoved) one->onTouchMoved(&touch, &event);
                if (phase == TouchPhase::Ended && one->onTouchEnded) one->onTouchEnded(&touch, &event);
                if (phase == TouchPhase::Cancelled && one->onTouchCancelled) one->onTouchCancelled(&touch, &event);
            }
        }
    }

    // Reached by touches nobody claimed and by those whose claimer does not swallow, so in the
    // second case both kinds of listener see the touch.
    if (!swallowed) {
        // Each touch is dispatched alone, so the list passed to these handlers holds exactly one
        // entry.
        std::vector<Touch*> list{&touch};
        for (auto& l : activeListeners(EventListener::Type::TouchAllAtOnce)) {
            auto* all = static_cast<EventListenerTouchAllAtOnce*>(l.get());
            // A listener switched off by an earlier handler of this same event gets nothing.
            if (!all->isEnabled() || !all->getNode()) continue;
            switch (phase) {
                case TouchPhase::Began: if (all->onTouchesBegan) all->onTouchesBegan(list, &event); break;
                case TouchPhase::Moved: if (all->onTouchesMoved) all->onTouchesMoved(list, &event); break;
                case TouchPhase::Ended: if (all->onTouchesEnded) all->onTouchesEnded(list, &event); break;
                case TouchPhase::Cancelled: if (all->onTouchesCancelled) all->onTouchesCancelled(list, &event); break;
            }
        }
    }

    // Comes last because the claim and the swallow flag are still needed above for the closing
    // phase.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        claims_.erase(id);
        swallowed_.erase(id);
        touchStarts_.erase(id);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Event event;
    // Keys have no claim or swallowing: every active keyboard listener gets each one, topmost
    // first.
    for (auto& l : activeListeners(EventListener::Type::Keyboard)) {
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        // Checked again because an earlier handler for this key may have disabled or detached the
        // listener since the ranking was made.
        if (!k->isEnabled() || !k->getNode()) continue;
        if (pressed && k->onKeyPressed) k->onKeyPressed(key, &event);
        if (!pressed && k->onKeyReleased) k->onKeyReleased(key, &event);
    }
}

}  // namespace eng
