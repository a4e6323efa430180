// Scene creation for a level class `Self` on the level frame: createScene() wraps a new layer
// in a new scene, create() builds the layer and runs its init (null when init fails).
#pragma once

#include "engine/scene/Scene.h"
#include "levels/LevelFrame.h"

template <class Self>
class LevelScene : public LevelFrame {
public:
    static eng::RefPtr<eng::Scene> createScene() {
        auto scene = eng::Scene::create();
        if (auto layer = Self::create()) scene->addChild(layer);
        return scene;
    }
    static eng::RefPtr<Self> create() { return eng::makeInit<Self>(); }

protected:
    using LevelFrame::LevelFrame;
};
