/*
 * Animates a pressed button with two chained scalings and starts its sound alongside.
 */
#include "shell/ButtonFeedback.h"

#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"

namespace ButtonFeedback {

void pop(eng::Node* node, float factor, float baseScale, float step) {
    if (!node) return;
    // With factor 1.1 and baseScale 0.5 the node grows to 0.55, then returns to 0.5.
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(step, factor * baseScale),
                                          eng::ScaleTo::create(step, baseScale)));
}

void press(eng::Node* node, float factor, float baseScale, const std::string& sound, float step) {
    // A null node skips the animation, but the sound still plays.
    pop(node, factor, baseScale, step);
    eng::AudioEngine::instance().playEffect(sound);
}

}  // namespace ButtonFeedback
