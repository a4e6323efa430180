// Scene changes that play over time: the outgoing scene keeps running until the transition
// ends; the incoming scene starts running when the transition starts (its actions and timers
// begin while it plays). The director ignores input while a transition plays. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    enum class Kind { Fade, PageTurn };

    Kind getKind() const { return kind_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    const char* typeName() const override { return "TransitionScene"; }

    // Director use.
    void start(Scene* outgoing);
    void advance(float dt);
    bool isFinished() const;

protected:
    TransitionScene(Kind kind, float duration, Scene* in);

private:
    Kind kind_;
    float duration_;
    double elapsed_ = 0;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
};

// Fades the old scene out to a colour, then the new one in from it (first and second half).
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* scene, Color4B color = {0, 0, 0, 255});
    Color4B getColor() const { return color_; }

private:
    TransitionFade(float duration, Scene* scene, Color4B color);
    Color4B color_;
};

// A page turn: played forwards the old page lifts from the right edge; played backwards it
// rolls away from the left edge, uncovering the new scene beneath.
class TransitionPageTurn : public TransitionScene {
public:
    static RefPtr<TransitionPageTurn> create(float duration, Scene* scene, bool backwards);
    bool isBackwards() const { return backwards_; }

private:
    TransitionPageTurn(float duration, Scene* scene, bool backwards);
    bool backwards_;
};

}  // namespace eng
