// The flavour level (its play is built with the batter levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class CupCake_Level3 : public BackgroundOnlyScene<CupCake_Level3> {
public:
    static constexpr const char* kBackground = "scene_bg2.png";
    const char* typeName() const override { return "CupCake_Level3"; }
};
