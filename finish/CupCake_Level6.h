// The decorating level: horns, ears, candies and sprinkles on the frosted cupcake, then the
// photograph and eating. The frame (its menu variant with the replay button, sound, back key,
// pop-up polling) comes from LevelFrame with this level's row; the level's own play is built
// with its level work. Main thread only.
#pragma once

#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level6 : public LevelScene<CupCake_Level6> {
public:
    CupCake_Level6() : LevelScene(level::kLevel6) {}

    // The next button ends decorating and later becomes the camera button; that belongs to the
    // level's own play, which is not built yet, so a press does nothing for now.
    void onNextLevel(eng::Ref*) override {}

    // The entrance (DelayTask(2)) and the rest of the level's play are not built yet.
};
