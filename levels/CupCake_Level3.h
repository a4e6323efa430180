// The flavour level: flavours poured and stirred into batter bowls; opening it starts a new
// cupcake (the frame empties the recipe).
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row; the level's own play is built with its level work. Main thread only.
#pragma once

#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level3 : public LevelScene<CupCake_Level3> {
public:
    CupCake_Level3() : LevelScene(level::kLevel3) {}

    // The level's own play (props, tools and timeline) is not built yet: addSprites adds
    // nothing and the first step does nothing.
};
