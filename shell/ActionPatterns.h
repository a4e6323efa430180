// Endless idle animations the scenes share, built from the engine's actions.
#pragma once

#include <initializer_list>

#include "engine/actions/Actions.h"

namespace ActionPatterns {

// For ever: rotate to each angle in turn, `step` seconds each.
inline eng::RefPtr<eng::RepeatForever> rotateThrough(std::initializer_list<float> angles, float step) {
    eng::ActionList list;
    for (float a : angles) list.emplace_back(eng::RotateTo::create(step, a));
    return eng::RepeatForever::create(eng::Sequence::create(std::move(list)));
}

// For ever: scale to `to`, back to `back`, `step` seconds each way.
inline eng::RefPtr<eng::RepeatForever> pulse(float to, float back, float step) {
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(step, to), eng::ScaleTo::create(step, back)));
}

// For ever: a full turn in `seconds`.
inline eng::RefPtr<eng::RepeatForever> spin(float seconds) {
    return eng::RepeatForever::create(eng::RotateBy::create(seconds, 360));
}

}  // namespace ActionPatterns
