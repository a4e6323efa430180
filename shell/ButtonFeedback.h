// Button feedback shared by every scene and pop-up: a button scales to a factor of its size and
// back (two steps of `step` seconds) and the click sound plays.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace ButtonFeedback {

inline constexpr const char* kClickSound = "button.mp3";

// Scales `node` to factor * baseScale and back to baseScale, `step` seconds each way.
void pop(eng::Node* node, float factor, float baseScale, float step = 0.2f);
// pop() plus the sound.
void press(eng::Node* node, float factor, float baseScale, const std::string& sound = kClickSound,
           float step = 0.2f);

}  // namespace ButtonFeedback
