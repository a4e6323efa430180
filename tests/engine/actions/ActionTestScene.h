// A running scene with one node in it, stepped at a fixed frame time, for the action tests.
// Each test starts from a fresh director.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::test {

constexpr float kFrame = 1 / 60.f;

class ActionTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop(kFrame);  // the scene enters
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::destroyInstance(); }

    // Runs frames; `steps` counts them from the start of the test body.
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            Director::getInstance()->mainLoop(dt);
        }
    }

    // A callback that notes the step it ran in.
    RefPtr<CallFunc> note(std::vector<int>& log) {
        return CallFunc::create([this, &log] { log.push_back(steps); });
    }

    RefPtr<Scene> scene;
    RefPtr<Node> node;
    int steps = 0;
};

}  // namespace eng::test
