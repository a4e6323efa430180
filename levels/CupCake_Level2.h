// The mixer level (its play is built with the batter levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class CupCake_Level2 : public BackgroundOnlyScene<CupCake_Level2> {
public:
    static constexpr const char* kBackground = "scene_bg.png";
    const char* typeName() const override { return "CupCake_Level2"; }
};
