// The oven level: the tray is baked and one cupcake chosen.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row; the level's own play is built with its level work. Main thread only.
#pragma once

#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level4_1 : public LevelScene<CupCake_Level4_1> {
public:
    CupCake_Level4_1() : LevelScene(level::kLevel4_1) {}

    // The level's own play (props, tools and timeline) is not built yet: addSprites adds
    // nothing and the first step does nothing.
};
