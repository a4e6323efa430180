// A tool held when the back key opens the exit prompt is let go as a release away from every
// target: it goes back to rest, its pour or stir stops, its loop sound stops, and what the level
// has made so far stays. After the prompt, a touch elsewhere drives nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/settings/Settings.h"
#include "finish/CupCake_Level4_1.h"
#include "finish/CupCake_Level5.h"
#include "levels/CupCake_Level1.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// Starts the level's scene directly, with no opener or fade, and gives it two frames before
// looking the level up by its type.
template <class L>
L* runLevel(GameDriver& game) {
    eng::Director::getInstance()->runWithScene(L::createScene());
    game.step(2);
    return game.findOfType<L>();
}

// The scale is read at each call, so one row gives the matching spot on both the portrait and the
// landscape screen. Calling it earlier, while the table is being built, would fix the wrong scale.
Vec2 designPoint(float x, float y) { return DesignScale::current().xMin(x, y); }

// One held tool: how the level is opened and the tool grabbed (the finger stays down), whether
// something is still held, where the tool rests, and the level state that must survive.
struct HeldRow {
    // Lets gtest name the row in a failure message instead of dumping the bytes of its
    // std::function members.
    friend void PrintTo(const HeldRow& r, std::ostream* os) { *os << r.name; }
    const char* name;
    std::function<LevelFrame*(GameDriver&)> open;
    std::function<void(GameDriver&, LevelFrame*)> grab;
    // Where a tool also pours or stirs, this stays true while the pour image shows or the stir
    // action runs. It turns false only when the tool is let go and its effect has ended too.
    std::function<bool(LevelFrame*)> holding;
    std::function<eng::Node*(LevelFrame*)> tool;
    std::function<Vec2(LevelFrame*)> restAt;
    // Read once while the tool is held and again after the release, so letting go may neither add
    // to it nor reset it.
    std::function<int(LevelFrame*)> state;  // what was poured, counted or filled
    bool loopSound;                         // the hold runs a looping effect
};

// These casts are unchecked. They hold because a row's lambdas are handed only the level which
// that same row's open returned.
CupCake_Level1* l1(LevelFrame* l) { return static_cast<CupCake_Level1*>(l); }
CupCake_Level3* l3(LevelFrame* l) { return static_cast<CupCake_Level3*>(l); }
CupCake_Level4* l4(LevelFrame* l) { return static_cast<CupCake_Level4*>(l); }
CupCake_Level4_1* l41(LevelFrame* l) { return static_cast<CupCake_Level4_1*>(l); }
CupCake_Level5* l5(LevelFrame* l) { return static_cast<CupCake_Level5*>(l); }

const HeldRow kRows[] = {
    {"bowlLevelFlourBag",
     [](GameDriver& game) -> LevelFrame* {
         auto* level = runLevel<CupCake_Level1>(game);
         game.stepUntil([&] { return inputOn(level); }, 2);
         return level;
     },
     [](GameDriver& game, LevelFrame* level) {
         const Vec2 at = centreOf(game, l1(level)->flourBag);
         game.touchDown(at);
         // The small move takes the bag off its home, so finding it there later proves that it
         // travelled back.
         game.touchMove(at + Vec2(30, -20));
     },
     [](LevelFrame* l) { return l->draggingFlag == 1; }, [](LevelFrame* l) { return l1(l)->flourBag; },
     [](LevelFrame* l) { return l1(l)->homeOf(l1(l)->flourBag); }, [](LevelFrame* l) { return l1(l)->toolStep; },
     false},
    {"flavourLevelBottle",
     [](GameDriver& game) -> LevelFrame* { return runLevel<CupCake_Level3>(game); },
     [](GameDriver& game, LevelFrame* level) {
         const Vec2 at = centreOf(game, l3(level)->bottles[1]);
         game.touchDown(at);
         // The state read for this row is the recorded fruit choice. A bottle that is merely
         // lifted and put back must leave that global as it was.
         game.touchMove(at + Vec2(0, -40));
     },
     [](LevelFrame* l) { return l3(l)->heldTool == 1; }, [](LevelFrame* l) { return l3(l)->bottles[1]; },
     [](LevelFrame* l) { return l3(l)->bottleHome; },
     [](LevelFrame*) { return var_Fruits_Pop_Selected_Fruits[0]; }, false},
    {"flavourLevelSpoonStirring",
     [](GameDriver& game) -> LevelFrame* {
         auto* level = runLevel<CupCake_Level3>(game);
         // The spoon comes after a pour, so the opening first drags a bottle to the pour zone,
         // releases it there and waits for input to return. Only then can the grab pick up the
         // spoon.
         game.touchDown(centreOf(game, level->bottles[1]));
         game.touchMove(centreOf(game, level->pourZone));
         game.touchUp(centreOf(game, level->pourZone));
         game.stepUntil([&] { return inputOn(level); }, 6);
         return level;
     },
     [](GameDriver& game, LevelFrame* level) {
         const DesignScale s = DesignScale::current();
         const Vec2 zone = centreOf(game, l3(level)->stirZone);
         game.touchDown(centreOf(game, l3(level)->spoon));
         game.touchMove({zone.x + 70 * s.scaleX, zone.y + 230 * s.scaleMin});
         // Even frames go 4 to the left and odd frames 4 to the right, so each move differs from
         // the one before by 8 and the spoon keeps moving inside the zone.
         for (int frame = 0; frame < 40; ++frame)
             game.touchMove({zone.x + 110 * s.scaleX + (frame % 2 ? 4.0f : -4.0f), zone.y + 200 * s.scaleMin});
         // A failed ASSERT leaves only this lambda, not the test; the test's own holding check
         // comes next. Both checks make sure that the prompt interrupts a stir that has been
         // counted and is still running.
         ASSERT_GT(l3(level)->stirCount, 0);
         ASSERT_GT(l3(level)->gridNode->getNumberOfRunningActions(), 0u);
     },
     [](LevelFrame* l) { return l3(l)->heldTool == 2 || l3(l)->gridNode->getNumberOfRunningActions() > 0; },
     [](LevelFrame* l) { return l3(l)->spoon; }, [](LevelFrame*) { return designPoint(500, 733); },
     [](LevelFrame* l) { return l3(l)->stirCount; }, false},
    {"cupLevelConePouring",
     [](GameDriver& game) -> LevelFrame* {
         // The choice is a global, so it is set before the scene is created and the level finds it
         // in place from its first moment.
         var_Fruits_Pop_Selected_Fruits[0] = 2;
         return runLevel<CupCake_Level4>(game);
     },
     [](GameDriver& game, LevelFrame* level) {
         const DesignScale s = DesignScale::current();
         game.touchDown(centreOf(game, l4(level)->cones[0]));
         const Vec2 cup = centreOf(game, l4(level)->cupAreas[0]);
         game.touchMove({cup.x + 95 * s.scaleX, cup.y + 210 * s.scaleMin});
         // The cone must be caught in the middle of its work: the pour image shows while Count1 is
         // still 0. The cup's colour, this row's state, must then outlive the release.
         ASSERT_EQ(l4(level)->Count1, 0);
         ASSERT_TRUE(l4(level)->pourImages[0]->isVisible());
     },
     [](LevelFrame* l) { return l4(l)->heldCone >= 0 || l4(l)->pourImages[0]->isVisible(); },
     [](LevelFrame* l) { return l4(l)->cones[0]; }, [](LevelFrame* l) { return l4(l)->coneHome; },
     [](LevelFrame*) { return cupcake1_color[0]; }, true},
    {"ovenLevelTray",
     [](GameDriver& game) -> LevelFrame* {
         auto* level = runLevel<CupCake_Level4_1>(game);
         game.stepUntil([&] { return inputOn(level); }, 3);
         return level;
     },
     [](GameDriver& game, LevelFrame* level) {
         game.touchDown(centreOf(game, l41(level)->trayBack));
         // The target is 184 design units across and 55 down from the tray's rest at (384, 355),
         // far beyond the half-unit tolerance of the final check.
         game.touchMove(designPoint(200, 300));
     },
     [](LevelFrame* l) { return l41(l)->heldTool == 1; }, [](LevelFrame* l) { return l41(l)->trayBack; },
     [](LevelFrame*) { return designPoint(384, 355); }, [](LevelFrame* l) { return l41(l)->ovenStep; }, false},
    {"frostingLevelMachineFilling",
     [](GameDriver& game) -> LevelFrame* {
         auto* level = runLevel<CupCake_Level5>(game);
         game.stepUntil([&] { return inputOn(level); }, 1);
         level->btnaction(level->frostingButtons[1]);
         // One frame passes before the wait below, since a machine that has not yet begun its
         // action would count as finished and end that wait at once.
         game.step();
         game.stepUntil([&] { return level->frostingMachine->getNumberOfRunningActions() == 0; }, 1);
         game.stepUntil([&] { return inputOn(level); }, 1);
         return level;
     },
     [](GameDriver& game, LevelFrame* level) {
         const DesignScale s = DesignScale::current();
         game.touchDown(centreOf(game, l5(level)->frostingMachine));
         const Vec2 target = centreOf(game, l5(level)->frostingTarget);
         game.touchMove({target.x + 50 * s.scaleX, target.y + 70 * s.scaleY});
         game.step(4);
         // The fill must have begun, or an unchanged state would prove nothing. The state is kept
         // in tenths of a percent: 12.34 becomes 123, so even a small further fill shows up.
         ASSERT_GT(l5(level)->frosting->getPercentage(), 0);
     },
     [](LevelFrame* l) { return l->draggingFlag == 1; }, [](LevelFrame* l) { return l5(l)->frostingMachine; },
     [](LevelFrame*) { return designPoint(612, 716); },
     [](LevelFrame* l) { return static_cast<int>(l5(l)->frosting->getPercentage() * 10); }, false},
};

// Six rows on two screen sizes give twelve tests, each with its own GameDriver.
class HeldToolReleaseTest : public ::testing::TestWithParam<std::tuple<HeldRow, eng::Size>> {};

TEST_P(HeldToolReleaseTest, theExitPromptLetsGoOfTheHeldToolAndTheNextTouchDrivesNothing) {
    const HeldRow& row = std::get<0>(GetParam());
    GameDriver game({std::get<1>(GetParam())});
    game.launch();
    LevelFrame* level = row.open(game);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(inputOn(level));
    row.grab(game, level);
    ASSERT_TRUE(row.holding(level));
    // Taken after the grab, so whatever the hold itself has poured, stirred or filled belongs to
    // the value that must survive.
    const int before = row.state(level);
    // Drops the sounds of the opening and the grab, so the search below sees only what the back
    // key caused.
    game.clearRecords();

    game.pressKey();
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    // Checked before any time is let pass: the release belongs to the opening of the prompt, and
    // only the way back to rest may take longer.
    EXPECT_FALSE(row.holding(level));
    if (row.loopSound) {
        // The loop stops before the key's click, which is not cut.
        const auto& records = game.audio().records();
        auto stop = std::find_if(records.begin(), records.end(),
                                 [](const auto& r) { return r.op == eng::AudioOp::StopAllEffects; });
        ASSERT_NE(stop, records.end());
        // The search starts at the stop, so a click recorded only before it does not count.
        EXPECT_TRUE(std::any_of(stop, records.end(), [](const auto& r) { return r.fileName() == "button.mp3"; }));
    }
    // The tool travels home while the prompt is still up, so the level's actions must keep running
    // beneath it. One second is enough for the way back.
    game.stepFor(1.0);
    const Vec2 rest = row.restAt(level);
    EXPECT_NEAR(row.tool(level)->getPositionX(), rest.x, 0.5);
    EXPECT_NEAR(row.tool(level)->getPositionY(), rest.y, 0.5);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(row.state(level), before);

    // The finger lifts under the prompt; the prompt closes; a drag elsewhere moves nothing.
    game.touchUp(designPoint(384, 512));
    auto* prompt = game.findOfType<RingAlertExtra>();
    game.tap(centreOf(game, prompt->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    // This drag starts near the corner, away from the tools. If the level still believed that
    // something was held, the tool would follow the finger and miss its rest position below.
    game.touchDown(designPoint(60, 60));
    game.touchMove(designPoint(80, 80));
    game.touchUp(designPoint(80, 80));
    game.step();
    EXPECT_NEAR(row.tool(level)->getPositionX(), rest.x, 0.5);
    EXPECT_NEAR(row.tool(level)->getPositionY(), rest.y, 0.5);
    EXPECT_FALSE(row.holding(level));
    EXPECT_EQ(row.state(level), before);
}

INSTANTIATE_TEST_SUITE_P(Tools, HeldToolReleaseTest,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
                         [](const auto& p) {
                             // Gives names such as ovenLevelTray_1024x768; gtest needs each name
                             // in the suite to be unique.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    levels_test::sizeName(std::get<1>(p.param));
                         });

}  // namespace
