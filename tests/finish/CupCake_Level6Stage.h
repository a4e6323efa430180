// The decorating level opened straight after launch with a known cupcake (cup 2, layers of four
// flavours) and frosting, and the moves that play it: category buttons, thumbnails, points on
// the cupcake, the next button.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Director.h"
#include "finish/CupCake_Level6.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "tests/levels/LevelFixture.h"

namespace level6_test {

using eng::Vec2;

class DecoratingStage {
public:
    explicit DecoratingStage(eng::Size size = {768, 1024}, int frost = 4)
        : game({size}), s(DesignScale::fromVisibleSize(size)), frost(frost) {}

    CupCake_Level6* open() {
        game.launch();
        const int layers[4] = {1, 2, 3, 4};
        std::copy(layers, layers + 4, cupcake2_color);
        SelctedCupCake = 2;
        SelectedFrost = frost;
        eng::Director::getInstance()->runWithScene(CupCake_Level6::createScene());
        game.step();
        level = game.findOfType<CupCake_Level6>();
        EXPECT_NE(level, nullptr);
        game.clearRecords();
        return level;
    }
    // The panel has landed and input is on.
    void waitForPanel() { ASSERT_TRUE(game.stepUntil([&] { return levels_test::inputOn(level); }, 3)); }
    CupCake_Level6* openReady() {
        open();
        waitForPanel();
        game.clearRecords();
        return level;
    }

    float slack() const { return (s.scaleY - s.scaleMin) * 383; }
    Vec2 centreOf(const eng::Node* n) const { return levels_test::centreOf(game, n); }
    // A point of the cup's space on the screen.
    Vec2 onCup(Vec2 p) const { return level->cup->convertToWorldSpace(p); }
    bool touchOn() const { return level->touchListener->isEnabled(); }

    void pressCategory(int c) { game.tap(centreOf(level->categoryButtons[c - 1])); }
    eng::Button* thumb(int c, int tag) const {
        for (eng::Button* b : level->thumbnails[c - 1])
            if (b->getTag() == tag) return b;
        return nullptr;
    }
    void tapThumb(int c, int tag) { game.tap(centreOf(thumb(c, tag))); }
    // A free item picked through the game, waiting for its flight and placement.
    void pick(int c, int tag) {
        if (c != level->currentCategory) pressCategory(c);
        tapThumb(c, tag);
        game.stepFor(0.6);
    }
    int played(const std::string& file) const {
        const auto p = game.effectsPlayed();
        return static_cast<int>(std::count(p.begin(), p.end(), file));
    }

    GameDriver game;
    DesignScale s;
    int frost;
    CupCake_Level6* level = nullptr;
};

}  // namespace level6_test
