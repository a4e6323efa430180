// A scene layer that shows only its background: the stand-in for scenes whose own content is
// built elsewhere. `Self` names the class; `background` is its full-screen image.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/texture/Sprite.h"
#include "shell/DesignScale.h"
#include "engine/scene/Layer.h"

template <class Self>
class BackgroundOnlyScene : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> createScene() {
        auto scene = eng::Scene::create();
        if (auto layer = Self::create()) scene->addChild(layer);
        return scene;
    }
    static eng::RefPtr<Self> create() { return eng::makeInit<Self>(); }

    bool init() override {
        if (!eng::Layer::init()) return false;
        const DesignScale s = DesignScale::current();
        if (auto bg = eng::Sprite::create(Self::kBackground)) {
            bg->setPosition(s.xy(384, 512));
            bg->setScale(s.scaleX, s.scaleY);
            addChild(bg, 0);
        }
        return true;
    }
};
