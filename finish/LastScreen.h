// The final screen (built with the baking levels).
#pragma once

#include "shell/BackgroundOnlyScene.h"

class LastScreen : public BackgroundOnlyScene<LastScreen> {
public:
    static constexpr const char* kBackground = "main_bg.png";
    const char* typeName() const override { return "LastScreen"; }
};
