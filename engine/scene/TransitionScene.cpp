/*
 * Times the change from one scene to another. The director calls start, then advance once per
 * frame until isFinished; in between the outgoing scene is still running, and its onExit and
 * cleanup come from the director afterwards. The fade and page-turn classes add only a parameter
 * of their own.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

TransitionScene::TransitionScene(Kind kind, float duration, Scene* in)
    : kind_(kind), duration_(std::max(0.0f, duration)), in_(in) {
    setContentSize(Director::getInstance()->getVisibleSize());
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete and must not reach the division.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::start(Scene* outgoing) {
    out_ = outgoing;
    elapsed_ = 0;
    if (out_) out_->onExitTransitionDidStart();
    // The matching onEnterTransitionDidFinish follows from the director's finishTransition.
    if (in_) in_->onEnter();
}

void TransitionScene::advance(float dt) { elapsed_ += dt; }

// Summed frame times can round to just under the duration; the tolerance saves an extra frame.
bool TransitionScene::isFinished() const { return elapsed_ + kTimeEpsilon >= duration_; }

TransitionFade::TransitionFade(float duration, Scene* scene, Color4B color)
    : TransitionScene(Kind::Fade, duration, scene), color_(color) {}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene, Color4B color) {
    if (!scene) return nullptr;
    return RefPtr<TransitionFade>::adopt(new TransitionFade(duration, scene, color));
}

TransitionPageTurn::TransitionPageTurn(float duration, Scene* scene, bool backwards)
    : TransitionScene(Kind::PageTurn, duration, scene), backwards_(backwards) {}

RefPtr<TransitionPageTurn> TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    if (!scene) return nullptr;
    return RefPtr<TransitionPageTurn>::adopt(new TransitionPageTurn(duration, scene, backwards));
}

}  // namespace eng
