// Opens the title scene and the levels reached through the loading hand-off or a plain
// hand-over: builds the new scene, purges unused textures and replaces the running scene with
// the transition that belongs to the target. Only static operations; never instantiated.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class ScreenManager : public eng::Layer {
public:
    static void onSplash();
    static void onCupCake_Level1();
    static void onCupCake_Level3();
    static void onCupCake_Level4();
    static void onCupCake_Level4_1();
    static void onCupCake_Level5();
    static void onCupCake_Level6();
    // Purges unused textures, then runs the scene as the first one or replaces the running one
    // at once (no transition).
    static void goToScene(eng::Scene* scene);

private:
    ScreenManager() = default;
};
