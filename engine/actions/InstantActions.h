// Instant actions: they do their work once, on the step in which their turn comes (inside a
// sequence: the step in which the time before them has passed). Main thread only.
//
// - Place puts the node at a point; Show and Hide set its visibility.
// - CallFunc calls a function; the game binds fixed arguments with a lambda. The function may
//   remove the node or stop its actions: the rest of an enclosing sequence then does not run.
// - RemoveSelf removes the node from its parent with cleanup (its actions, timers and listeners
//   stop). The action manager keeps the node alive until the end of the step, so this is safe
//   when the parent held the last other reference.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position) { return make<Place>(position); }
    explicit Place(const Vec2& position) : position_(position) {}
    void update(float t) override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return make<Show>(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return make<Hide>(); }
    void update(float t) override;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return make<RemoveSelf>(); }
    void update(float t) override;
};

}  // namespace eng
