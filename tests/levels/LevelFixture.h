// Opens a level the way the game does (its ScreenManager opener, or the bowl level's fade for
// the mixer level) after the title scene has launched, and finds the frame's nodes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/GameGlobals.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "levels/CupCake_Level2.h"
#include "levels/LevelFrame.h"
#include "shell/DesignScale.h"
#include "shell/ScreenManager.h"
#include "tests/shell/GameDriver.h"

namespace levels_test {

using Opener = void (*)();

inline void openLevel2() {
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.25f, CupCake_Level2::createScene()));
}

// Launches, sets `debug` (the launch resets it), opens the level with `opener` and plays its
// transition to the end.
inline LevelFrame* openThroughGame(GameDriver& game, Opener opener, bool debug = false) {
    game.launch();
    isDebug = debug;
    game.clearRecords();
    game.java->clearCalls();
    opener();
    game.step();
    game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3);
    game.step();
    return game.findOfType<LevelFrame>();
}

// The centre of a node on the screen.
inline eng::Vec2 centreOf(const GameDriver& game, const eng::Node* node) {
    const eng::Rect box = game.worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

inline std::string sizeName(const eng::Size& s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

// The nine praise voices, one of which follows every successful step.
inline constexpr const char* kPraiseVoices[] = {"awesome.mp3",           "fabuslous.mp3",  "fantastic.mp3",
                                               "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                                               "perfect-04.mp3",        "thank_kindly.mp3", "woderful.mp3"};

inline bool inputOn(const LevelFrame* level) {
    return level->touchListener->isEnabled() && level->menu->isEnabled();
}

}  // namespace levels_test
