// The frosting level: the chosen cupcake is frosted.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row; the level's own play is built with its level work. Main thread only.
#pragma once

#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level5 : public LevelScene<CupCake_Level5> {
public:
    CupCake_Level5() : LevelScene(level::kLevel5) {}

    // The level's own play (props, tools and timeline) is not built yet: addSprites adds
    // nothing and the first step does nothing.
};
