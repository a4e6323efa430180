// The cup-pouring level (its play is built with the batter levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class CupCake_Level4 : public BackgroundOnlyScene<CupCake_Level4> {
public:
    static constexpr const char* kBackground = "scene_bg2.png";
    const char* typeName() const override { return "CupCake_Level4"; }
};
