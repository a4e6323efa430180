// Test fixture part: a scene whose one layer has an all-at-once touch listener that counts what
// reaches it, to show which touches a menu or widget above it has taken.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"

namespace eng::test {

struct TouchCountingLayer {
    TestDriver d;  // first: a clean engine before anything is built
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = nullptr;
    int layerBegan = 0, layerMoved = 0, layerEnded = 0;

    TouchCountingLayer() {
        auto l = Layer::create();
        layer = l.get();
        scene->addChild(layer);
        auto listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++layerBegan; };
        listener->onTouchesMoved = [this](const std::vector<Touch*>&, Event*) { ++layerMoved; };
        listener->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { ++layerEnded; };
        Director::getInstance()->getEventDispatcher().addListener(listener.get(), layer);
    }
};

}  // namespace eng::test
