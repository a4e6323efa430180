/*
 * Plays the oven level from start to finish against the clock: the tray slides in and is dragged
 * into the oven, the door is closed, the button starts an eight second bake, and one of four
 * cupcakes is chosen. OvenStage launches the game and holds the moves, which must run in that
 * order; the oven moves assert the ovenStep they lead to. The tests step simulated time, often to
 * just before and just after an event. The cases built on OvenLevel run on three screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TransitionScene.h"
#include "finish/CupCake_Level4_1.h"
#include "finish/CupCake_Level5.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/Splash.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// Cup n's layers, bottom first; every cup and every layer differs.
constexpr int kCups[4][4] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {6, 5, 4, 1}, {3, 1, 6, 2}};

// The game launched on one screen size with the tray filled, the oven level opened directly,
// and the moves that play it.
class OvenStage {
public:
    explicit OvenStage(eng::Size size) : game({size}), s(DesignScale::fromVisibleSize(size)) {}

    // Opens the level with known cups. The colour arrays are filled before createScene, because
    // the level picks its images from them. The records are cleared at the end so that later
    // counts of sounds leave out the launch. The pointer is returned so that the test can stop
    // itself with ASSERT_NE; the check in here does not end the test.
    CupCake_Level4_1* open() {
        game.launch();
        int* arrays[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
        // The last of a cup's four numbers is its top layer: cup 1 gets 1, 2, 3, 4 and so shows
        // colour 4 on the tray.
        for (int c = 0; c < 4; ++c) std::copy(kCups[c], kCups[c] + 4, arrays[c]);
        SelctedCupCake = 1;  // its load value
        eng::Director::getInstance()->runWithScene(CupCake_Level4_1::createScene());
        game.step(2);
        level = game.findOfType<CupCake_Level4_1>();
        EXPECT_NE(level, nullptr);
        game.clearRecords();
        return level;
    }
    // Turns design coordinates into screen points: x goes by scaleX and y by scaleMin. The move
    // log test writes the same conversion out as 120 * scaleX and 110 * scaleMin.
    Vec2 design(float x, float y) const { return s.xMin(x, y); }
    eng::Sprite* tray() const { return level->trayBack; }
    // The tray is three sprites that have to move, scale and change z together, so tests loop over
    // this list.
    std::array<eng::Sprite*, 3> trayParts() const { return {level->trayBack, level->trayMiddle, level->trayFront}; }
    eng::Sprite* hand() const { return level->hintHand1; }
    // Counts what was recorded since the last clearRecords, so a test clears just before the
    // action it measures.
    int played(const std::string& file) const {
        const auto p = game.effectsPlayed();
        return static_cast<int>(std::count(p.begin(), p.end(), file));
    }
    // Adds up the plays of all praise clips, so a test need not know which one was played.
    int praised() const {
        int n = 0;
        for (const char* clip : levels_test::kPraiseVoices) n += played(clip);
        return n;
    }
    void expectNear(Vec2 got, Vec2 want) const {
        EXPECT_NEAR(got.x, want.x, 0.01);
        EXPECT_NEAR(got.y, want.y, 0.01);
    }
    // The hint hand bobs 10 around the spot it was given.
    void expectHandOver(Vec2 spot) const {
        EXPECT_TRUE(hand()->isVisible());
        EXPECT_FLOAT_EQ(hand()->getRotation(), 180);
        EXPECT_NEAR(hand()->getPositionX(), spot.x, 0.01);
        EXPECT_NEAR(hand()->getPositionY(), spot.y, 10.01);
    }
    // A point that holds the oven zone: the carried tray's probe lands on it.
    Vec2 intoTheOven() const { return centreOf(game, level->ovenZone); }
    // The centre of tray cup `cup`'s area on the screen.
    Vec2 cupPoint(int cup) const { return centreOf(game, level->cupAreas[cup - 1]); }

    // The start is over: the oven open, the hint over the tray, input on.
    void waitForTheTray() { ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 2)); }
    // Leaves the finger down; the caller goes on with touchMove or touchUp.
    void pickUp() { game.touchDown(centreOf(game, tray())); }
    // Carried straight into the oven and released; waits for the hint over the door.
    void trayIntoOven() {
        pickUp();
        // Reaching the oven during the move is what drops the tray. The release after it comes
        // when input is already off.
        game.touchMove(intoTheOven());
        game.touchUp(intoTheOven());
        ASSERT_EQ(level->ovenStep, 1);
        ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1.5));
    }
    // Needs ovenStep 1 with input on; a tap on the door at step 0 leaves the step at 0.
    void closeDoor() {
        game.tap(centreOf(game, level->openDoor));
        ASSERT_EQ(level->ovenStep, 2);
    }
    // Needs the door closed first: at step 1 the button lies on the open door, and the same tap
    // would close the door without starting the bake.
    void pressButton() {
        game.tap(centreOf(game, level->ovenButton));
        ASSERT_EQ(level->ovenStep, 3);
    }
    // From the start to the button pressed.
    void toTheBake() {
        waitForTheTray();
        trayIntoOven();
        closeDoor();
        // Gets past the half second after which the hint has moved over the button.
        game.stepFor(0.6);
        pressButton();
    }
    // From the start to the tray back on the table, choosable (t = 9 s of the bake).
    void toTheChoice() {
        toTheBake();
        // Input comes back 9 s after the button, so the limit leaves half a second to spare.
        ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 9.5));
    }

    GameDriver game;
    DesignScale s;
    // Null until open(). The running scene owns the level, so this must not be used once the game
    // has gone on to another scene.
    CupCake_Level4_1* level = nullptr;
};

// Joins the screen size parameter to an OvenStage, so that tests call the moves directly. The
// stage is a class of its own because one test needs four separate launches.
class OvenLevel : public ::testing::TestWithParam<eng::Size>, public OvenStage {
protected:
    OvenLevel() : OvenStage(GetParam()) {}
};

TEST_P(OvenLevel, theTraySlidesInWhileTheOvenOpensAndThenTheHintPointsAtIt) {
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(level->ovenStep, 0);
    // The tray starts left of the screen, already at its normal scale.
    for (eng::Sprite* part : trayParts()) {
        EXPECT_LT(part->getPositionX(), 0);
        EXPECT_FLOAT_EQ(part->getScale(), s.scaleMin);
    }
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(level->openDoor->isVisible());
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FLOAT_EQ(level->chooseNote->getScale(), 0);

    // Just over a second in, the tray has arrived but the oven is still shut and input is off. The
    // next 0.2 s brings the open door, the hint and input.
    game.stepFor(1.05);
    for (eng::Sprite* part : trayParts()) expectNear(part->getPosition(), design(384, 355));
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(inputOn(level));

    game.stepFor(0.2);
    EXPECT_FALSE(level->closedDoor->isVisible());
    EXPECT_TRUE(level->openDoor->isVisible());
    expectHandOver(design(384, 500));
    EXPECT_TRUE(inputOn(level));
}

TEST_P(OvenLevel, eachTrayCupShowsItsTopLayerAsBatterAndLaterAsCake) {
    ASSERT_NE(open(), nullptr);
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        eng::Sprite* cup = level->cups[c - 1];
        EXPECT_EQ(cup->getParent(), level->trayMiddle);
        EXPECT_EQ(cup->getTag(), c);
        EXPECT_EQ(level->liquids[c - 1]->getParent(), cup);
        EXPECT_EQ(level->liquids[c - 1]->getTag(), c);
        EXPECT_EQ(level->liquids[c - 1]->getFileName(), "cup_liquid" + std::to_string(kCups[c - 1][3]) + ".png");
        // The batter and the cake are the same child sprite with its image swapped, which is why
        // the cup has a single child.
        EXPECT_EQ(cup->getChildrenCount(), 1u);  // one image only
    }
    // Cup numbering: 1 upper left, 2 upper right, 3 lower left, 4 lower right.
    const auto at = [&](int c) { return level->cups[c - 1]->getPosition(); };
    EXPECT_LT(at(1).x, at(2).x);
    EXPECT_LT(at(3).x, at(4).x);
    EXPECT_GT(at(1).y, at(3).y);
    EXPECT_GT(at(2).y, at(4).y);

    toTheBake();
    // About two seconds into the bake the cake stands at 0.7 of its size, and when the eight
    // seconds are over it is full size.
    game.stepFor(2.05);
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        eng::Sprite* cake = level->liquids[c - 1];
        EXPECT_EQ(cake->getFileName(), "cupcake" + std::to_string(kCups[c - 1][3]) + ".png");
        EXPECT_NEAR(cake->getScale(), 0.7, 0.01);
    }
    game.stepFor(6.0);
    for (eng::Sprite* cake : level->liquids) EXPECT_FLOAT_EQ(cake->getScale(), 1.0f);
}

TEST_P(OvenLevel, theTrayDraggedIntoTheOvenJumpsInsideBehindTheDoors) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    pickUp();
    EXPECT_EQ(level->heldTool, 1);
    EXPECT_EQ(played("tool_pick_up.mp3"), 1);
    expectHandOver(design(384, 820));
    // While carried, the tray is in front of the oven and its door, 5 against 1.
    for (eng::Sprite* part : trayParts()) EXPECT_EQ(part->getLocalZOrder(), 5);
    EXPECT_EQ(level->ovenBase->getLocalZOrder(), 1);
    EXPECT_EQ(level->openDoor->getLocalZOrder(), 1);

    // A point short of the oven: all three parts and the probe follow the finger, and the step
    // stays at 0.
    const Vec2 carried = design(300, 420);
    game.touchMove(carried);
    for (eng::Sprite* part : trayParts()) expectNear(part->getPosition(), carried);
    expectNear(level->trayProbe->getPosition(), carried);
    EXPECT_EQ(level->ovenStep, 0);

    // No release is needed here: moving the probe into the oven zone ends the drag, turns input
    // off and praises the player.
    game.touchMove(intoTheOven());
    EXPECT_EQ(level->heldTool, 0);
    EXPECT_EQ(level->ovenStep, 1);
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_EQ(praised(), 1);
    game.touchUp(intoTheOven());
    EXPECT_EQ(level->heldTool, 0);  // touch is off: this end is not delivered

    // During the jump the z order is changed so that the tray lies between the oven at 1 and the
    // doors at 3. Input is still off, as the tray has not landed.
    game.stepFor(0.72);
    EXPECT_EQ(level->ovenBase->getLocalZOrder(), 1);
    for (eng::Sprite* part : trayParts()) EXPECT_EQ(part->getLocalZOrder(), 2);
    EXPECT_EQ(level->openDoor->getLocalZOrder(), 3);
    EXPECT_EQ(level->closedDoor->getLocalZOrder(), 3);
    EXPECT_FALSE(inputOn(level));

    game.stepFor(0.3);
    for (eng::Sprite* part : trayParts()) {
        expectNear(part->getPosition(), design(384, 700));
        // Inside the oven the tray is squashed unevenly, to 0.45 of its width and 0.3 of its
        // height.
        EXPECT_FLOAT_EQ(part->getScaleX(), 0.45f * s.scaleMin);
        EXPECT_FLOAT_EQ(part->getScaleY(), 0.3f * s.scaleMin);
    }
    expectHandOver(design(384, 650));
    EXPECT_TRUE(inputOn(level));
}

TEST_P(OvenLevel, aTrayReleasedShortOfTheOvenFliesBackAndTheNextDragStartsThere) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    pickUp();
    game.touchMove(design(200, 300));
    game.touchUp(design(200, 300));
    // A release outside the oven leaves -1 here, while a drop into the oven leaves 0.
    EXPECT_EQ(level->heldTool, -1);
    EXPECT_EQ(level->ovenStep, 0);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
    EXPECT_FALSE(inputOn(level));

    // The flight home takes about a quarter of a second, with input off until it ends.
    game.stepFor(0.27);
    for (eng::Sprite* part : trayParts()) {
        expectNear(part->getPosition(), design(384, 355));
        EXPECT_EQ(part->getLocalZOrder(), 5);  // the pick-up's z stays
    }
    expectHandOver(design(384, 500));
    EXPECT_TRUE(inputOn(level));

    // Picks the tray up at its present centre, so this shows that it can be dragged again after
    // flying back.
    trayIntoOven();
    EXPECT_EQ(level->ovenStep, 1);
}

// Each step accepts one action. The test tries the others at steps 0, 1 and 2 and looks for side
// effects in the tags, the bar, the sounds and the global choice.
TEST_P(OvenLevel, tapsOutOfTurnDoNothing) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    // Step 0: the door, the button and a cup.
    for (eng::Node* n : {static_cast<eng::Node*>(level->openDoor), static_cast<eng::Node*>(level->ovenButton)}) {
        game.tap(centreOf(game, n));
        EXPECT_EQ(level->ovenStep, 0);
    }
    game.tap(cupPoint(1));  // on the tray: picked up and put back
    EXPECT_EQ(level->ovenStep, 0);
    EXPECT_EQ(SelctedCupCake, 1);
    // Even a short tap on the tray makes it fly back with input off, so the next drag has to wait.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_EQ(level->openDoor->getTag(), 0);

    trayIntoOven();
    // Step 1: the button lies on the door; the tap closes the door and nothing more.
    game.tap(centreOf(game, level->ovenButton));
    EXPECT_EQ(level->ovenStep, 2);
    EXPECT_EQ(level->openDoor->getTag(), 1);
    EXPECT_FALSE(level->ovenWindow->isVisible());
    // The bar is not created until the bake starts, so null proves that the button did not act.
    EXPECT_EQ(level->barFrame, nullptr);
    EXPECT_EQ(played("button.mp3"), 0);

    // Step 2: a second tap on the door does nothing.
    game.clearRecords();
    const eng::Rect door = game.worldBox(level->closedDoor);
    // Taps 20 in from the lower left corner and not at the centre, to keep clear of the button
    // lying on the door, which would start the bake at step 2.
    game.tap({door.getMinX() + 20, door.getMinY() + 20});
    EXPECT_EQ(level->ovenStep, 2);
    EXPECT_EQ(praised(), 0);
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(level->openDoor->isVisible());
}

TEST_P(OvenLevel, closingTheDoorMovesTheHintOverTheButtonHalfASecondLater) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    trayIntoOven();
    game.clearRecords();
    closeDoor();
    EXPECT_EQ(level->heldTool, -1);  // 3 during the touch, -1 after its end
    EXPECT_EQ(praised(), 1);
    EXPECT_FALSE(level->openDoor->isVisible());
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(hand()->isVisible());
    // Unlike the other moves, closing the door leaves input on, so the button can be pressed
    // before the hint has reached it.
    EXPECT_TRUE(inputOn(level));
    game.stepFor(0.52);
    expectHandOver(design(480, 950));
}

TEST_P(OvenLevel, theBakeTakesEightSecondsWithTheBarTheWindowAndTheKnob) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    trayIntoOven();
    closeDoor();
    game.stepFor(0.6);
    game.clearRecords();
    // A touch down without the release, because the bake must start at the press. The checks up to
    // touchUp see the state with the finger still down.
    game.touchDown(centreOf(game, level->ovenButton));
    EXPECT_EQ(level->ovenStep, 3);
    EXPECT_EQ(played("button.mp3"), 1);
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_TRUE(level->ovenWindow->isVisible());
    EXPECT_EQ(level->ovenWindow->getParent(), level->closedDoor);
    EXPECT_EQ(level->ovenWindow->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(level->ovenButton->getRotation(), 180);
    ASSERT_NE(level->barFrame, nullptr);
    ASSERT_NE(level->bakeBar, nullptr);
    EXPECT_EQ(level->barFrame->getParent(), level);
    expectNear(level->barFrame->getPosition(), design(50, 370));
    EXPECT_FLOAT_EQ(level->barFrame->getScale(), s.scaleMin);
    EXPECT_EQ(level->bakeBar->getParent(), level->barFrame);
    EXPECT_EQ(level->bakeBar->getPosition(), Vec2(20, 183));
    EXPECT_EQ(level->bakeBar->getSprite()->getFileName(), "progress_line_fill.png");
    EXPECT_EQ(level->bakeBar->getBarChangeRate(), Vec2(0, 1));
    EXPECT_EQ(level->bakeBar->getMidpoint(), Vec2(1, 0));
    game.touchUp(centreOf(game, level->ovenButton));

    // Two samples 0.3 s apart find two different images, so the window changes while the oven is
    // on.
    game.stepFor(0.3);
    EXPECT_EQ(level->ovenWindow->getFileName(), "oven_door2.png");
    game.stepFor(0.3);
    EXPECT_EQ(level->ovenWindow->getFileName(), "oven_door1.png");

    game.stepFor(3.4);  // t = 4 s
    // Halfway through the eight seconds the bar is at 50 and the knob, turning from 180 back to 0,
    // is at 90. The tolerances allow for time moving in whole frames.
    EXPECT_NEAR(level->bakeBar->getPercentage(), 50, 1.5);
    EXPECT_NEAR(level->ovenButton->getRotation(), 90, 2);
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(inputOn(level));

    // 0.3 + 0.3 + 3.4 + 3.95 makes 7.95 s, with everything still running; the next 0.1 s crosses
    // the end at 8 s.
    game.stepFor(3.95);  // just before 8 s
    EXPECT_TRUE(level->barFrame->isVisible());
    EXPECT_TRUE(level->closedDoor->isVisible());
    game.stepFor(0.1);
    EXPECT_FLOAT_EQ(level->bakeBar->getPercentage(), 100);
    EXPECT_FLOAT_EQ(level->ovenButton->getRotation(), 0);
    EXPECT_FALSE(level->barFrame->isVisible());
    EXPECT_FALSE(level->ovenWindow->isVisible());
    EXPECT_FALSE(level->closedDoor->isVisible());
    EXPECT_TRUE(level->openDoor->isVisible());
    // The tray goes back in front of the oven before it jumps out.
    for (eng::Sprite* part : trayParts()) EXPECT_EQ(part->getLocalZOrder(), 5);
    EXPECT_EQ(level->ovenBase->getLocalZOrder(), 1);
    EXPECT_FALSE(inputOn(level));
}

TEST_P(OvenLevel, afterTheBakeTheTrayComesBackTheOvenLeavesAndTheNoteAppears) {
    ASSERT_NE(open(), nullptr);
    toTheBake();
    game.stepFor(8.05);
    game.stepFor(0.5);
    EXPECT_GT(tray()->getPositionY(), design(384, 355).y);  // on its way out, still high
    game.stepFor(0.5);  // t = 9 s
    for (eng::Sprite* part : trayParts()) {
        expectNear(part->getPosition(), design(384, 355));
        EXPECT_FLOAT_EQ(part->getScale(), s.scaleMin);
    }
    // Input returns as soon as the tray has landed, before the oven has left and the note has come
    // up.
    EXPECT_TRUE(inputOn(level));
    EXPECT_TRUE(level->openDoor->isVisible());

    game.stepFor(0.25);  // t = 9.25 s: the oven closes
    EXPECT_TRUE(level->closedDoor->isVisible());
    EXPECT_FALSE(level->openDoor->isVisible());
    expectNear(level->ovenBase->getPosition(), design(384, 750));

    game.stepFor(1.3);  // t = 10.55 s: gone to the right with its door
    expectNear(level->ovenBase->getPosition(), design(1500, 750));
    expectNear(level->closedDoor->getPosition(), design(1500, 750));
    // The button is a child of the oven base and so leaves with it; the door is checked on its own
    // because it is a separate sprite.
    EXPECT_EQ(level->ovenButton->getParent(), level->ovenBase);

    game.stepFor(0.5);  // t = 11.05 s
    EXPECT_FLOAT_EQ(level->chooseNote->getScale(), s.scaleMin);
    EXPECT_TRUE(level->chooseNote->isVisible());
    // Still bobbing between its two heights.
    float low = 1e9f, high = -1e9f;
    // Follows the lowest and highest position over 70 frames, as a single sample could not show
    // both ends of the swing.
    for (int f = 0; f < 70; ++f) {
        game.step();
        low = std::min(low, level->chooseNote->getPositionY());
        high = std::max(high, level->chooseNote->getPositionY());
    }
    // The note's height goes by scaleY and not by scaleMin as design() does. The tolerance of 1 is
    // there because a frame need not fall exactly on a turning point.
    EXPECT_NEAR(low, 880 * s.scaleY, 1);
    EXPECT_NEAR(high, 900 * s.scaleY, 1);
    EXPECT_EQ(level->ovenStep, 3);
    EXPECT_FALSE(level->nextItem->isVisible());
}

TEST_P(OvenLevel, eachCupTappedIsTheChosenCupcakeWithItsFourLayers) {
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        // A fresh launch for each cup, since a level accepts one choice and ignores later taps.
        OvenStage stage(GetParam());
        ASSERT_NE(stage.open(), nullptr);
        stage.toTheChoice();
        stage.game.stepFor(2.1);  // the note is up
        CupCake_Level4_1* lv = stage.level;
        // Taken before the tap, to compare with where the chosen cupcake starts its jump.
        const Vec2 cupAt = lv->cups[c - 1]->getPosition();
        stage.game.clearRecords();
        stage.game.touchDown(stage.cupPoint(c));

        // The choice is made on touch down. The burst has not started yet, so its sound is still
        // at 0 and one praise has been played.
        EXPECT_EQ(SelctedCupCake, c);
        EXPECT_EQ(lv->ovenStep, 4);
        EXPECT_FALSE(lv->chooseNote->isVisible());
        EXPECT_FALSE(lv->cups[c - 1]->isVisible());
        for (int other = 1; other <= 4; ++other) {
            if (other != c) {
                EXPECT_TRUE(lv->cups[other - 1]->isVisible());
            }
        }
        EXPECT_EQ(stage.praised(), 1);
        EXPECT_EQ(stage.played("particle.mp3"), 0);

        eng::Sprite* chosen = lv->chosenCup;
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->getFileName(), "cup1.png");
        EXPECT_EQ(chosen->getParent(), lv->trayMiddle);
        // Cups 1 and 2, the upper row, put the chosen cupcake at -1; the lower row puts it at 0.
        EXPECT_EQ(chosen->getLocalZOrder(), c <= 2 ? -1 : 0);
        for (int j = 0; j < 4; ++j) {
            ASSERT_NE(lv->cupcakeLayers[j], nullptr);
            EXPECT_EQ(lv->cupcakeLayers[j]->getParent(), chosen);
            // The layers run from the bottom up in the order of the colour array: for cup 2 they
            // are cupcake2, cupcake3, cupcake4 and cupcake5.
            EXPECT_EQ(lv->cupcakeLayers[j]->getSprite()->getFileName(),
                      "cupcake" + std::to_string(kCups[c - 1][j]) + ".png");
        }
        ASSERT_NE(lv->cupcakeRim, nullptr);
        EXPECT_EQ(lv->cupcakeRim->getParent(), chosen);

        // It grows and jumps forward from the cup's place, with a burst on its rim.
        stage.game.touchUp(stage.cupPoint(c));
        EXPECT_LT(chosen->getScale(), 0.6f);
        // The jump is already under way by the release, so the position is near the cup's and not
        // equal to it.
        EXPECT_NEAR(chosen->getPositionX(), cupAt.x, 10);
        EXPECT_EQ(stage.played("particle.mp3"), 1);
        EXPECT_NE(stage.game.findOfType<eng::ParticleSystem>(lv->cupcakeRim), nullptr);
        stage.game.stepFor(0.5);
        EXPECT_FLOAT_EQ(chosen->getScale(), 1.0f);
        EXPECT_EQ(chosen->getPosition(), Vec2(308, 480));
        EXPECT_EQ(stage.praised(), 2);  // the burst's praise as well

        // Further taps choose nothing more.
        stage.game.tap(stage.cupPoint(c == 1 ? 2 : 1));
        EXPECT_EQ(SelctedCupCake, c);
    }
}

TEST_P(OvenLevel, twoSecondsAfterTheChoiceTheFrostingLevelFadesIn) {
    ASSERT_NE(open(), nullptr);
    toTheChoice();
    game.stepFor(2.1);
    game.tap(cupPoint(2));
    ASSERT_EQ(SelctedCupCake, 2);
    // Brackets the two second delay: nothing has started at 1.9 s, and by 2.1 s the fade is the
    // running scene.
    game.stepFor(1.9);
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_EQ(game.findOfType<CupCake_Level5>(), nullptr);
    game.stepFor(0.2);
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(indexScene, 1);
    ASSERT_TRUE(game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 1));
    // The new level is looked up after two more steps, when the fade has handed over to it.
    game.step(2);
    EXPECT_NE(game.findOfType<CupCake_Level5>(), nullptr);
    EXPECT_EQ(game.findOfType<CupCake_Level4_1>(), nullptr);
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_EQ(SelctedCupCake, 2);
}

TEST_P(OvenLevel, aCupTappedAtNineSecondsBeforeTheNoteIsUpIsChosen) {
    ASSERT_NE(open(), nullptr);
    toTheChoice();
    // Input is on from 9 s, but the note is still at scale 0, so the tap comes before its
    // entrance.
    EXPECT_FLOAT_EQ(level->chooseNote->getScale(), 0);
    game.tap(cupPoint(4));
    EXPECT_EQ(SelctedCupCake, 4);
    EXPECT_FALSE(level->chooseNote->isVisible());
    game.stepFor(1.9);  // the note's own timeline runs on, hidden, until the level leaves
    EXPECT_GT(level->chooseNote->getScale(), 0);
    EXPECT_FALSE(level->chooseNote->isVisible());
}

TEST_P(OvenLevel, aPointInsideTwoCupAreasChoosesTheLowerNumberedCup) {
    ASSERT_NE(open(), nullptr);
    toTheChoice();
    // Cup 3's area laid over cup 2's.
    level->cupAreas[2]->setPosition(level->cupAreas[1]->getPosition());
    // This point now lies in the areas of both cup 2 and cup 3.
    game.tap(cupPoint(2));
    EXPECT_EQ(SelctedCupCake, 2);
    EXPECT_FALSE(level->cups[1]->isVisible());
    EXPECT_TRUE(level->cups[2]->isVisible());
}

TEST_P(OvenLevel, aTapOffEveryCupChoosesNothing) {
    ASSERT_NE(open(), nullptr);
    toTheChoice();
    game.tap(design(384, 80));
    game.tap(design(700, 600));
    EXPECT_EQ(level->ovenStep, 3);
    // The load value of the choice is 1, so the number alone cannot tell cup 1 from no choice; the
    // null cupcake can.
    EXPECT_EQ(level->chosenCup, nullptr);
    EXPECT_EQ(SelctedCupCake, 1);
}

TEST_P(OvenLevel, homeDuringTheTwoSecondsAfterTheChoiceLeavesToTheTitleAndKeepsTheChoice) {
    ASSERT_NE(open(), nullptr);
    toTheChoice();
    game.tap(cupPoint(3));
    ASSERT_EQ(SelctedCupCake, 3);
    game.tap(centreOf(game, level->menuButton));
    // Gives the menu time to open before its home item is tapped.
    game.stepFor(0.3);
    game.tap(centreOf(game, level->homeItem));
    game.step(2);
    EXPECT_NE(game.findOfType<Splash>(), nullptr);
    EXPECT_EQ(game.findOfType<CupCake_Level4_1>(), nullptr);
    // Runs past the two seconds after the choice: the pending change to the frosting level must
    // end with the level and not pull the player away from the title.
    game.stepFor(2.5);
    EXPECT_EQ(game.findOfType<CupCake_Level5>(), nullptr);
    EXPECT_EQ(SelctedCupCake, 3);
}

TEST_P(OvenLevel, theBackKeyIsIgnoredWhileTheLevelHasInputOff) {
    ASSERT_NE(open(), nullptr);
    game.pressKey();  // during the start
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    toTheBake();
    game.stepFor(4);
    game.pressKey();  // during the bake
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    // From 4 s into the bake, input is back about 5 s later. The same key then opens the alert,
    // which shows that input was what held it back.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 6));
    game.pressKey();
    EXPECT_NE(game.findOfType<RingAlertExtra>(), nullptr);
}

TEST_P(OvenLevel, touchesLogTheirPointsInTheOvenAndTheTray) {
    ASSERT_NE(open(), nullptr);
    waitForTheTray();
    const Vec2 p = design(100, 100);
    game.touchDown(p);
    // The touch down logs the point in the oven's and the tray's own coordinates, while the move
    // below logs it in screen coordinates. The expected text is made with the same %f format, so
    // it has to match in every digit.
    const Vec2 inOven = level->ovenBase->convertToNodeSpace(p);
    const Vec2 inTray = level->trayMiddle->convertToNodeSpace(p);
    char line[160];
    std::snprintf(line, sizeof line, "nodeOven: X= %f  and  Y=%f", inOven.x, inOven.y);
    EXPECT_TRUE(game.logged(line)) << line;
    std::snprintf(line, sizeof line, "nodeMold2: X= %f  and  Y=%f", inTray.x, inTray.y);
    EXPECT_TRUE(game.logged(line)) << line;
    game.touchMove(design(120, 110));
    std::snprintf(line, sizeof line, "Move: X= %f  and  Y=%f", 120 * s.scaleX, 110 * s.scaleMin);
    EXPECT_TRUE(game.logged(line)) << line;
    game.touchUp(design(120, 110));
}

TEST(OvenLevelTest, withDebugTheNextButtonOpensTheFrostingLevelWithTheCurrentChoice) {
    GameDriver game;
    game.launch();
    // Set before the scene is created, because the level shows its next button from the start when
    // debug is on.
    isDebug = true;
    SelctedCupCake = 3;
    eng::Director::getInstance()->runWithScene(CupCake_Level4_1::createScene());
    game.step(2);
    auto* level = game.findOfType<CupCake_Level4_1>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->nextItem->isVisible());
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 2));
    game.tap(centreOf(game, level->nextItem));
    // Waits for the transition to start and then for it to end. The second wait alone would pass
    // at once, before anything had begun.
    ASSERT_TRUE(game.stepUntil([] { return eng::Director::getInstance()->isTransitionRunning(); }, 1));
    ASSERT_TRUE(game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 1));
    game.step(2);
    EXPECT_NE(game.findOfType<CupCake_Level5>(), nullptr);
    EXPECT_EQ(SelctedCupCake, 3);
}

// A portrait, a landscape and a taller portrait screen, so that a position scaled by the wrong
// factor shows up on at least some of them.
INSTANTIATE_TEST_SUITE_P(Screens, OvenLevel,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

}  // namespace
