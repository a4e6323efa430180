// The decorating level (its play is built with the baking levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class CupCake_Level6 : public BackgroundOnlyScene<CupCake_Level6> {
public:
    static constexpr const char* kBackground = "scene_bg.png";
    const char* typeName() const override { return "CupCake_Level6"; }
};
