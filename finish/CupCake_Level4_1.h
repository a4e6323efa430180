// The oven level (its play is built with the baking levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class CupCake_Level4_1 : public BackgroundOnlyScene<CupCake_Level4_1> {
public:
    static constexpr const char* kBackground = "scene_bg2.png";
    const char* typeName() const override { return "CupCake_Level4_1"; }
};
