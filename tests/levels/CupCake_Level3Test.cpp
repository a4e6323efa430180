/*
 * Plays the flavour level through simulated touches and stepped frames, then compares level
 * members, played sounds, logs and the shared selection globals with expected values. FlavourStage
 * holds the launched game, the screen scale and a pointer to the running level, and its moves
 * build on one another: open the level, pour a bottle, carry the spoon in, stir, then lift the
 * finger. Both fixture families inherit these moves and take the screen size as a parameter. The
 * timed checks count from the start of a pour or from the twelfth stirring step, so an extra frame
 * or changed wait in a helper shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Waves3D.h"
#include "engine/settings/Settings.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"
#include "shell/NativeExports.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// Names are compared exactly, so the odd spellings must stay as the level plays them.
const char* const kPraise[] = {"awesome.mp3",    "fabuslous.mp3", "fantastic.mp3",
                               "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                               "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3"};

// Tests ask whether a sound belongs to the list, which keeps them independent of the clip the
// level picks.
bool isPraise(const std::string& file) {
    return std::find(std::begin(kPraise), std::end(kPraise), file) != std::end(kPraise);
}

// Called after launch and before the scene is created, so bottles 1, 3 and 5 can be poured without
// going through the video offer.
void unlockAllFlavours() {
    for (int item = 1; item <= 3; ++item) eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, item), true);
}

// The game launched on one screen size, the flavour level and the moves that play it.
class FlavourStage {
public:
    // The game and the scale come from the same size, so expected positions are scaled for the
    // screen the level really runs on.
    explicit FlavourStage(eng::Size size) : game({size}), s(DesignScale::fromVisibleSize(size)) {}

    // Launches the game and opens the level directly.
    CupCake_Level3* open() {
        game.launch();
        eng::Director::getInstance()->runWithScene(CupCake_Level3::createScene());
        // The new scene has to run before the level can be found in it.
        game.step(2);
        level = game.findOfType<CupCake_Level3>();
        // An ASSERT cannot be used in a function that returns a value, so callers assert on the
        // returned pointer themselves.
        EXPECT_NE(level, nullptr);
        // Drops the sounds and logs of launching, so later checks see just what the test itself
        // caused.
        game.clearRecords();
        return level;
    }
    Vec2 design(float x, float y) const { return s.xMin(x, y); }
    // Flavours count from 1 and the array from 0, so flavour 6 is bottles[5]; callers must pass 1
    // to 6.
    eng::Sprite* bottle(int flavour) const { return level->bottles[flavour - 1]; }
    std::vector<std::string> played() { return game.effectsPlayed(); }
    // Counts since the last clearRecords(); a sound played twice fails as surely as a missing one.
    bool playedOnce(const std::string& file) {
        auto p = played();
        return std::count(p.begin(), p.end(), file) == 1;
    }

    // Drags bottle `flavour` onto the bowl (one move, straight onto the pour zone).
    void dragBottleOntoBowl(int flavour) {
        // The pour starts during the move, as soon as the bottle reaches the zone, so the final
        // touchUp happens with the bottle already out of the hand.
        game.touchDown(centreOf(game, bottle(flavour)));
        game.touchMove(centreOf(game, level->pourZone));
        game.touchUp(centreOf(game, level->pourZone));
    }
    // A whole pour, until the spoon waits and touch is back.
    void pour(int flavour) {
        dragBottleOntoBowl(flavour);
        // Input goes off when the pour starts and returns about 5.05 s later, so 6 s leaves a
        // margin. The bottle must be pourable: if no pour began, input would still be on and the
        // wait would succeed at once.
        ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 6));
    }
    // Finger point whose probe lands on the stir zone while carrying and while stirring.
    Vec2 carryPoint() const {
        // The level tests a probe offset from the finger, so the finger has to aim away from the
        // zone. With both scales at 1 and the zone centred on (300, 400), the finger goes to (370,
        // 630).
        const Vec2 zone = centreOf(game, level->stirZone);
        return {zone.x + 70 * s.scaleX, zone.y + 230 * s.scaleMin};
    }
    Vec2 stirPoint(float dx = 0) const {
        // The offset differs from the one in carryPoint() because the probe sits elsewhere once
        // stirring. The same zone centre (300, 400) gives (410, 600), with dx shifting it sideways
        // for the wiggle.
        const Vec2 zone = centreOf(game, level->stirZone);
        return {zone.x + 110 * s.scaleX + dx, zone.y + 200 * s.scaleMin};
    }
    // Picks the spoon and carries it into the bowl (the touch stays down).
    void spoonIntoBowl() {
        game.touchDown(centreOf(game, level->spoon));
        // heldTool is 1 for a bottle and 2 for the spoon. It is 0 once a pour or a finished bowl
        // has taken the tool, and -1 after one is let go early.
        ASSERT_EQ(level->heldTool, 2);
        game.touchMove(carryPoint());
        // Tag 1 marks the spoon as being in the bowl; the bowl reset puts it back to 0.
        ASSERT_EQ(level->spoon->getTag(), 1);
    }
    // Keeps stirring with a wiggle until `steps` counted steps or `seconds` pass.
    int stirUntil(int steps, double seconds) {
        int frames = 0;
        // `steps` is the total stirCount to reach, not an addition to it. Each move is taken as
        // one frame at 60 per second, so 3 seconds allow 180 moves. Running out of time is not a
        // failure here, so callers check stirCount afterwards.
        while (level->stirCount < steps && frames < seconds * 60) {
            // Alternating between -4 and +4 makes consecutive points differ by 8, so the finger
            // keeps moving while staying near the same spot.
            game.touchMove(stirPoint(frames % 2 ? 4.0f : -4.0f));
            ++frames;
        }
        return frames;
    }
    // A whole bowl: the pour, twelve steps, the release, and the new bowl in place.
    void makeBowl(int flavour) {
        pour(flavour);
        spoonIntoBowl();
        stirUntil(12, 5);
        ASSERT_EQ(level->bowlsDone > 0, true);
        game.touchUp(stirPoint());
        // The bowl exchange ends 1.5 s after the last step, so this wait passes it by about 0.1 s.
        game.stepFor(1.6);
    }

    GameDriver game;
    DesignScale s;
    // Null until open() or the test itself sets it. The helpers use it unchecked, and it points
    // into the running scene, so it must not be used after the scene is replaced.
    CupCake_Level3* level = nullptr;
};

class FlavourLevel : public ::testing::TestWithParam<eng::Size>, public FlavourStage {
protected:
    FlavourLevel() : FlavourStage(GetParam()) {}
};

TEST_P(FlavourLevel, openingEmptiesTheFlavourListAndTheCupArraysAndKeepsTheChoices) {
    game.launch();
    // Fills the arrays with non-zero values first; otherwise the zeros checked below could simply
    // be their starting state.
    for (int& f : var_Fruits_Pop_Selected_Fruits) f = 3;
    for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color}) std::fill(cup, cup + 4, 5);
    // These two choices must survive the opening, so they get values that a reset would visibly
    // change.
    SelctedCupCake = 3;
    SelectedFrost = 7;
    eng::Director::getInstance()->runWithScene(CupCake_Level3::createScene());
    game.step(2);
    ASSERT_NE(game.findOfType<CupCake_Level3>(), nullptr);
    for (int f : var_Fruits_Pop_Selected_Fruits) EXPECT_EQ(f, 0);
    for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cup[i], 0);
    EXPECT_EQ(SelctedCupCake, 3);
    EXPECT_EQ(SelectedFrost, 7);
}

TEST_P(FlavourLevel, startsWithSixBottlesInARowAnEmptyBowlTheSpoonAwayAndTheHandSwinging) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(inputOn(level));
    // Unscaled design positions; the loop multiplies them by the horizontal scale.
    const float xs[] = {68, 194, 317, 442, 566, 688};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bottle(i)->getTag(), i);
        EXPECT_NEAR(bottle(i)->getPositionX(), xs[i - 1] * s.scaleX, 0.01);
        EXPECT_NEAR(bottle(i)->getPositionY(), 750 * s.scaleMin, 0.01);
        EXPECT_FALSE(level->openOverlays[i - 1]->isVisible());
        EXPECT_FALSE(level->blackCovers[i - 1]->isVisible());
        EXPECT_EQ(level->blackCovers[i - 1]->getOpacity(), 200);
    }
    // Items 0, 1 and 2 sit on bottles 1, 3 and 5, so the even bottles are free from the start.
    for (int item = 0; item < 3; ++item) {
        eng::Button* badge = level->lockBadges[item];
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getParent(), bottle(2 * item + 1));
        EXPECT_TRUE(badge->isVisible());
        EXPECT_FALSE(badge->isTouchEnabled());
    }
    EXPECT_FLOAT_EQ(level->batter->getScale(), 0);
    EXPECT_EQ(level->batter->getParent(), level->bowlInside);
    EXPECT_EQ(level->bowlInside->getParent(), level->gridNode);
    EXPECT_EQ(level->spoon->getPosition(), design(1500, 590));
    EXPECT_FLOAT_EQ(level->spoon->getRotation(), -30);
    // The bowl front covers the spoon's lower end.
    const auto& kids = level->getChildren();
    // Gives a node's place in the child list. A later child is drawn over an earlier one, so the
    // chain below reads from back to front: bottles, bowl, spoon, bowl front.
    auto at = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(at(bottle(6)), at(level->bowl));
    EXPECT_LT(at(level->bowl), at(level->spoon));
    EXPECT_LT(at(level->spoon), at(level->bowlFront));

    // The hand swings 150 to each side above the bottles, 0.4 s a leg (it has run two frames).
    const float perFrame = 150 * s.scaleX / 24;
    ASSERT_TRUE(level->hintHand1->isVisible());
    EXPECT_FLOAT_EQ(level->hintHand1->getRotation(), 180);
    EXPECT_FLOAT_EQ(level->hintHand1->getPositionY(), design(384, 920).y);
    // A leg of 0.4 s is 24 frames, so at scale 1 the hand moves 6.25 a frame. Three frames of
    // tolerance, 18.75, cover the two already run.
    EXPECT_NEAR(level->hintHand1->getPositionX(), design(384, 920).x, 3 * perFrame);
    game.stepFor(0.4);
    // One leg after the start the hand is at its left end, 384 - 150 = 234 in design units.
    EXPECT_NEAR(level->hintHand1->getPositionX(), (384 - 150) * s.scaleX, 3 * perFrame);
}

TEST_P(FlavourLevel, aBottleDraggedOverTheBowlPoursItsFlavourAndComesHomeDark) {
    ASSERT_NE(open(), nullptr);
    // Kept from before the touch, to check later that the bottle returns to exactly this place.
    const Vec2 home = bottle(2)->getPosition();
    game.touchDown(centreOf(game, bottle(2)));
    EXPECT_EQ(level->heldTool, 1);
    EXPECT_EQ(level->currentFlavour, 2);
    EXPECT_EQ(bottle(2)->getFileName(), "screen3_bottle_flavor2_1.png");
    EXPECT_TRUE(level->openOverlays[1]->isVisible());
    // The picked bottle is raised above the others, so it passes in front of them while dragged.
    EXPECT_EQ(bottle(2)->getLocalZOrder(), 10);
    EXPECT_EQ(bottle(5)->getLocalZOrder(), 9);
    EXPECT_TRUE(playedOnce("tool_pick_up.mp3"));
    EXPECT_EQ(level->hintHand1->getPosition(), design(340, 558));

    game.touchMove(centreOf(game, level->pourZone));
    EXPECT_TRUE(game.logged("Move: X="));
    EXPECT_TRUE(game.logged("nodeBottle: X="));
    // The finger is still down here: reaching the zone is enough to take the bottle from the hand
    // and turn input off.
    EXPECT_EQ(level->heldTool, 0);
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_TRUE(isPraise(played().back()));
    EXPECT_EQ(var_Fruits_Pop_Selected_Fruits[0], 2);
    EXPECT_EQ(level->bowlStage, 1);
    // Tag 99 replaces the flavour number and marks the bottle as used up.
    EXPECT_EQ(bottle(2)->getTag(), 99);
    EXPECT_EQ(bottle(2)->getPosition(), design(500, 620));
    // The bottle at 6 lies between the bowl at 5 and the bowl front at 7, so its neck appears
    // inside the bowl.
    EXPECT_EQ(bottle(2)->getLocalZOrder(), 6);
    EXPECT_EQ(level->bowl->getLocalZOrder(), 5);
    EXPECT_EQ(level->bowlFront->getLocalZOrder(), 7);
    EXPECT_FALSE(level->openOverlays[1]->isVisible());
    EXPECT_EQ(level->dropTexture->getFileName(), "dot2.png");
    EXPECT_EQ(level->batter->getFileName(), "screen3_flavor2_1.png");
    game.touchUp(centreOf(game, level->pourZone));

    // The bottle tips and the drops fall from its neck with the flavour's dot, to a looping sound.
    game.stepFor(0.55);
    EXPECT_NEAR(bottle(2)->getRotation(), -65, 0.01);
    auto drops = game.findAllOfType<eng::ParticleSystem>(bottle(2));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops.front()->getPosition(), Vec2(50, 207));
    // Comparing textures proves that the drops carry this flavour's dot and not one left from
    // another bottle.
    EXPECT_EQ(drops.front()->getTexture(), level->dropTexture->getTexture());
    const auto& rec = game.audio().records();
    EXPECT_TRUE(std::any_of(rec.begin(), rec.end(), [](const auto& r) { return r.fileName() == "drop2.mp3" && r.loop; }));
    EXPECT_FLOAT_EQ(level->batter->getScale(), 0);  // grows from 0.8 s

    // Back home closed at 4.55 s; the spoon slides in; the hand bobs by it and touch is back at 5.05 s.
    game.stepFor(4.05);
    // 0.55 + 4.05 = 4.6 s of the pour have passed: just beyond the return at 4.55 s but still
    // short of the 5.05 s at which input comes back.
    EXPECT_EQ(bottle(2)->getPosition(), home);
    EXPECT_FLOAT_EQ(bottle(2)->getRotation(), 0);
    EXPECT_EQ(bottle(2)->getFileName(), "screen3_bottle_flavor2.png");
    EXPECT_FLOAT_EQ(level->batter->getScale(), 1);
    EXPECT_FALSE(level->blackCovers[1]->isVisible());
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.5);
    // 5.1 s have now passed, so the bottle has been darkened, the spoon has arrived and input is
    // on.
    EXPECT_TRUE(level->blackCovers[1]->isVisible());
    EXPECT_EQ(level->spoon->getPosition(), design(700, 590));
    EXPECT_TRUE(inputOn(level));
    EXPECT_EQ(level->hintHand1->getPosition().x, design(650, 600).x);
}

TEST_P(FlavourLevel, aPouredBottleAndEveryBottleWhileTheBowlHoldsBatterCannotBePicked) {
    ASSERT_NE(open(), nullptr);
    pour(2);
    game.clearRecords();
    // Bottle 2 is refused because it has been poured, bottle 4 because the bowl is already filled;
    // both cases are needed.
    for (int f : {2, 4}) {
        const Vec2 home = bottle(f)->getPosition();
        game.touchDown(centreOf(game, bottle(f)));
        game.touchMove(centreOf(game, level->pourZone));
        game.touchUp(centreOf(game, level->pourZone));
        EXPECT_EQ(bottle(f)->getPosition(), home) << f;
    }
    EXPECT_TRUE(played().empty());
    // The second entry would hold 4 if the other bottle had been accepted.
    EXPECT_EQ(var_Fruits_Pop_Selected_Fruits[1], 0);
}

TEST_P(FlavourLevel, whileTheBottlePoursTheBackKeyAndTheSpoonDoNothing) {
    ASSERT_NE(open(), nullptr);
    dragBottleOntoBowl(2);
    game.stepFor(4.7);  // the spoon has arrived; touch comes back at 5.05 s
    game.pressKey();
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    game.touchDown(centreOf(game, level->spoon));
    EXPECT_NE(level->heldTool, 2);
    game.touchUp(centreOf(game, level->spoon));
    // 4.7 + 0.4 = 5.1 s, so the same touch that was ignored above is now accepted.
    game.stepFor(0.4);
    game.touchDown(centreOf(game, level->spoon));
    EXPECT_EQ(level->heldTool, 2);
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->spoon->getLocalZOrder(), 4);
}

TEST_P(FlavourLevel, aBottleLetGoShortOfTheBowlFliesHomeClosedAndTheHandSwingsAgain) {
    ASSERT_NE(open(), nullptr);
    const Vec2 home = bottle(4)->getPosition();
    game.touchDown(centreOf(game, bottle(4)));
    // Forty units down is enough to see the bottle follow the finger but stops short of the pour
    // zone.
    game.touchMove(home + Vec2(0, -40));
    EXPECT_EQ(bottle(4)->getPosition(), home + Vec2(0, -40));
    game.clearRecords();
    game.touchUp(home + Vec2(0, -40));
    EXPECT_EQ(level->heldTool, -1);
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    // Input stays off during the flight home, so no other tool can be picked until the bottle has
    // landed.
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.3);
    EXPECT_EQ(bottle(4)->getPosition(), home);
    EXPECT_EQ(bottle(4)->getFileName(), "screen3_bottle_flavor4.png");
    EXPECT_FALSE(level->openOverlays[3]->isVisible());
    EXPECT_EQ(bottle(4)->getTag(), 4);
    EXPECT_FLOAT_EQ(level->hintHand1->getPositionY(), design(384, 920).y);
    // The swing starts again from the middle, and the check accepts any point within its 150 units
    // to either side.
    EXPECT_NEAR(level->hintHand1->getPositionX(), design(384, 920).x, 150 * s.scaleX);
    EXPECT_TRUE(inputOn(level));
}

TEST_P(FlavourLevel, stirringCountsAtMostOneStepPerFifthOfASecondAndRipplesTheBatter) {
    ASSERT_NE(open(), nullptr);
    pour(4);
    spoonIntoBowl();
    EXPECT_EQ(level->spoon->getFileName(), "screen3_spoon1.png");
    EXPECT_EQ(level->stirCount, 0);  // entering the bowl counts nothing
    // The pour plays drop2.mp3 as well, so the records are cleared to make the later count belong
    // to stirring.
    game.clearRecords();

    const int frames = stirUntil(3, 3);
    EXPECT_EQ(level->stirCount, 3);
    // The first step counts at once; the other two each wait 0.2 s, which is 12 frames, so three
    // steps need at least 24 moves.
    EXPECT_GE(frames, 2 * 12);  // the two steps after the first wait out the throttle
    // The picture changes with every third step: 3 steps show number 2, 9 show number 4, and 12,
    // in the next test, show number 5.
    EXPECT_EQ(level->batter->getFileName(), "screen3_flavor4_2.png");
    EXPECT_TRUE(game.logged("count is 3"));
    // Each counted step adds one ripple action, and the first has not yet ended when the third
    // begins.
    EXPECT_EQ(level->gridNode->getNumberOfRunningActions(), 3u);
    game.step();  // the newest ripple starts on the next frame
    EXPECT_EQ(level->gridNode->effectCount(), 3u);
    // In the bowl the spoon drops to 3, below the bowl front at 4, which hides its lower end.
    EXPECT_EQ(level->spoon->getLocalZOrder(), 3);
    EXPECT_EQ(level->bowlFront->getLocalZOrder(), 4);
    auto p = played();
    EXPECT_GE(std::count(p.begin(), p.end(), "drop2.mp3"), 1);

    stirUntil(9, 3);
    EXPECT_EQ(level->batter->getFileName(), "screen3_flavor4_4.png");
}

TEST_P(FlavourLevel, twelveStepsFinishTheBowlShowNextASecondLaterAndBringAnEmptyBowl) {
    ASSERT_NE(open(), nullptr);
    pour(6);
    spoonIntoBowl();
    const int frames = stirUntil(12, 5);
    ASSERT_EQ(level->stirCount, 12);
    // Twelve steps have eleven waits of 0.2 s between them, which makes 2.2 s; the 0.05 s is slack
    // for three frames.
    EXPECT_GE(frames / 60.0, 2.2 - 0.05);  // twelve steps take at least 2.2 s of moving
    EXPECT_EQ(level->batter->getFileName(), "screen3_flavor6_5.png");
    EXPECT_EQ(level->bowlsDone, 1);
    // The level lets go of the spoon by itself, although the finger is still down.
    EXPECT_EQ(level->heldTool, 0);
    // Tag 1 on the probe lasts until the new bowl is in place, where it is checked to be 0 again.
    EXPECT_EQ(level->probe->getTag(), 1);
    EXPECT_EQ(level->gridNode->getNumberOfRunningActions(), 0u);
    // The flag is set at once, while the button itself appears about a second later, as checked
    // further down.
    EXPECT_TRUE(level->nextShown);
    game.clearRecords();

    // No more steps; the burst and its praise come on the next frame.
    game.touchMove(stirPoint(30));
    EXPECT_EQ(level->stirCount, 12);
    game.step();
    EXPECT_EQ(game.findAllOfType<eng::ParticleSystem>(level->bowl).size(), 1u);
    auto p = played();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0], "particle.mp3");
    EXPECT_TRUE(isPraise(p[1]));
    game.touchUp(stirPoint());

    EXPECT_FALSE(level->nextItem->isVisible());
    game.stepFor(1.05);
    EXPECT_EQ(level->bowlStage, 0);  // reset at 1 s, the bowl off-screen
    EXPECT_EQ(level->stirCount, 0);
    EXPECT_FLOAT_EQ(level->batter->getScale(), 0);
    EXPECT_EQ(level->spoon->getTag(), 0);
    EXPECT_EQ(level->spoon->getFileName(), "screen3_spoon.png");
    EXPECT_EQ(level->spoon->getPosition(), design(1500, 590));
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_TRUE(level->nextItem->isEnabled());
    // 1.05 + 0.45 = 1.5 s, the end of the exchange, when the new bowl has stopped and input
    // returns.
    game.stepFor(0.45);
    EXPECT_EQ(level->bowl->getPosition(), design(380, 410));
    EXPECT_EQ(level->bowlFront->getPosition(), design(380, 410));
    EXPECT_EQ(level->probe->getTag(), 0);
    EXPECT_TRUE(inputOn(level));
    EXPECT_EQ(level->hintHand1->getPosition().y, design(384, 920).y);
}

TEST_P(FlavourLevel, theSpoonLetGoOutsideTheBowlRestsAgainAndInsideItParksAndKeepsTheCount) {
    ASSERT_NE(open(), nullptr);
    pour(2);
    game.touchDown(centreOf(game, level->spoon));
    // Twenty units to the left keeps the spoon outside the bowl, so letting go sends it back to
    // its resting place.
    game.touchMove(centreOf(game, level->spoon) + Vec2(-20, 0));
    game.touchUp(centreOf(game, level->spoon));
    EXPECT_EQ(level->heldTool, -1);
    game.stepFor(0.3);
    EXPECT_EQ(level->spoon->getPosition(), design(700, 590));
    EXPECT_EQ(level->hintHand1->getPosition().x, design(650, 600).x);
    EXPECT_TRUE(inputOn(level));

    spoonIntoBowl();
    stirUntil(4, 3);
    ASSERT_EQ(level->stirCount, 4);
    game.clearRecords();
    game.touchUp(stirPoint());
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    EXPECT_EQ(level->spoon->getFileName(), "screen3_spoon.png");
    EXPECT_EQ(level->gridNode->getNumberOfRunningActions(), 0u);
    game.stepFor(0.3);
    // Let go inside the bowl, the spoon parks at (500, 733) and not at its rest at (700, 590). The
    // hand again waits 50 to the left and 10 above it.
    EXPECT_EQ(level->spoon->getPosition(), design(500, 733));
    EXPECT_EQ(level->hintHand1->getPosition().x, design(450, 743).x);
    EXPECT_TRUE(inputOn(level));

    // Picked up again, it stirs on from four.
    game.touchDown(centreOf(game, level->spoon));
    ASSERT_EQ(level->heldTool, 2);
    // No carry into the bowl is needed this time, since the parked spoon is still in it.
    stirUntil(5, 1);
    EXPECT_EQ(level->stirCount, 5);
}

TEST_P(FlavourLevel, outsideTheStirringRectangleTheSpoonStandsStillButStepsStillCount) {
    ASSERT_NE(open(), nullptr);
    pour(2);
    spoonIntoBowl();
    game.touchMove(stirPoint());
    const Vec2 spoonAt = level->spoon->getPosition();
    const int before = level->stirCount;
    const Vec2 outside = design(300, 500);  // left of and below the rectangle
    // Thirty moves last about 0.5 s, longer than the 0.2 s between steps, so at least one more
    // step must be counted.
    for (int i = 0; i < 30; ++i) game.touchMove(outside + Vec2(i % 2 ? 3 : -3, 0));
    EXPECT_EQ(level->spoon->getPosition(), spoonAt);
    EXPECT_GT(level->stirCount, before);
}

struct LockCase {
    // Gives googletest readable text for a failing case; without it the struct would be printed as
    // raw bytes.
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << "bottle" << c.bottle; }
    // Bottles 1, 3 and 5 belong to items 1, 2 and 3, so both numbers are stored and checked
    // separately.
    int bottle;
    int item;
};

class LockedBottle : public ::testing::TestWithParam<std::tuple<LockCase, eng::Size>>, public FlavourStage {
protected:
    LockedBottle() : FlavourStage(std::get<1>(GetParam())) {}
    const LockCase& lc() const { return std::get<0>(GetParam()); }
};

TEST_P(LockedBottle, opensTheVideoOfferAndAWatchedVideoDropsTheBadgeOnALaterFrame) {
    ASSERT_NE(open(), nullptr);
    eng::Sprite* b = bottle(lc().bottle);
    const Vec2 home = b->getPosition();

    game.touchDown(centreOf(game, b));
    EXPECT_EQ(played(), std::vector<std::string>{"tool_pick_up.mp3"});
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->videoItem, lc().item);
    EXPECT_EQ(requestVideoItemIndex.load(), lc().item);
    // 52 marks the video offer; the Next button's pop-up uses 199.
    EXPECT_EQ(AlertIndexEx, 52);
    EXPECT_EQ(level->heldTool, -1);
    EXPECT_FALSE(inputOn(level));
    auto* offer = game.findOfType<RingAlertExtra>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), level);
    EXPECT_EQ(offer->getLocalZOrder(), 101);
    game.touchUp(centreOf(game, b));
    EXPECT_EQ(b->getPosition(), home);

    // Calls the native export directly, in place of the Java side reporting a watched video. The
    // badge is still visible right afterwards, because the level takes the result over in one of
    // its own frames.
    Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    eng::Button* badge = level->lockBadges[lc().item - 1];
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(game.stepUntil([&] { return !badge->isVisible(); }, 0.1));
    // The unlock must reach the requested item alone, so the other two badges have to stay.
    for (eng::Button* other : level->lockBadges) {
        if (other != badge) {
            EXPECT_TRUE(other->isVisible());
        }
    }

    // The offer closes; touch comes back and the bottle is now picked like a free one.
    game.tap(centreOf(game, offer->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    game.touchDown(centreOf(game, b));
    EXPECT_EQ(level->heldTool, 1);
    EXPECT_EQ(level->currentFlavour, lc().bottle);
}

INSTANTIATE_TEST_SUITE_P(Items, LockedBottle,
                         ::testing::Combine(::testing::Values(LockCase{1, 1}, LockCase{3, 2}, LockCase{5, 3}),
                                            ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768},
                                                              eng::Size{720, 1280})),
                         [](const auto& p) {
                             // Test names must be unique and may hold just letters, digits and
                             // underscores, so bottle and screen size are joined into one word.
                             return "bottle" + std::to_string(std::get<0>(p.param).bottle) + "_" +
                                    levels_test::sizeName(std::get<1>(p.param));
                         });

TEST_P(FlavourLevel, closingTheOfferWithoutAVideoLeavesTheBottleLockedAndItOffersAgain) {
    ASSERT_NE(open(), nullptr);
    game.tap(centreOf(game, bottle(3)));
    auto* offer = game.findOfType<RingAlertExtra>();
    ASSERT_NE(offer, nullptr);
    game.tap(centreOf(game, offer->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_TRUE(level->lockBadges[1]->isVisible());
    game.tap(centreOf(game, bottle(3)));
    EXPECT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    // A locked bottle opens the offer without being picked up, so no tool is held.
    EXPECT_EQ(level->heldTool, -1);
}

TEST_P(FlavourLevel, anUnlockedFlavourOfAnEarlierRunHasNoBadgeFromTheFirstFrame) {
    game.launch();
    // Stored before the scene exists, which is why this test does not use open(): that would
    // launch and create the level in one go. Item 2 is bottle 3, whose badge is lockBadges[1].
    eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, 2), true);
    eng::Director::getInstance()->runWithScene(CupCake_Level3::createScene());
    game.step(2);
    level = game.findOfType<CupCake_Level3>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->lockBadges[0]->isVisible());
    EXPECT_FALSE(level->lockBadges[1]->isVisible());
    EXPECT_TRUE(level->lockBadges[2]->isVisible());
}

TEST_P(FlavourLevel, flavoursAreRecordedInPouringOrderAndAFullListTakesNoMore) {
    ASSERT_NE(open(), nullptr);
    makeBowl(4);
    pour(2);
    EXPECT_EQ(std::vector<int>(var_Fruits_Pop_Selected_Fruits, var_Fruits_Pop_Selected_Fruits + 6),
              (std::vector<int>{4, 2, 0, 0, 0, 0}));

    // With every entry taken, a pour writes nothing.
    spoonIntoBowl();
    // Finishes the second bowl and waits out its exchange, because the third pour needs an empty
    // bowl.
    stirUntil(12, 5);
    game.touchUp(stirPoint());
    game.stepFor(1.6);
    const int full[6] = {1, 1, 1, 1, 1, 1};
    // Overwrites the list by hand to reach the full state after two pours, while bottle 6 is still
    // free to be poured.
    std::copy(std::begin(full), std::end(full), var_Fruits_Pop_Selected_Fruits);
    pour(6);
    EXPECT_EQ(std::vector<int>(var_Fruits_Pop_Selected_Fruits, var_Fruits_Pop_Selected_Fruits + 6),
              std::vector<int>(6, 1));
}

TEST_P(FlavourLevel, sixBowlsUseEveryBottleOnceAndTheSixthShowsNextAtOnceWithNoNewBowl) {
    game.launch();
    unlockAllFlavours();
    eng::Director::getInstance()->runWithScene(CupCake_Level3::createScene());
    game.step(2);
    level = game.findOfType<CupCake_Level3>();
    ASSERT_NE(level, nullptr);
    // Deliberately not in rising order, so the recorded list shows the pouring order and not the
    // bottle numbers.
    const int order[6] = {5, 2, 6, 1, 3, 4};
    for (int i = 0; i < 5; ++i) makeBowl(order[i]);
    pour(order[5]);
    spoonIntoBowl();
    // Next has been shown since the first bowl and may already carry sparkles, so the test looks
    // for one more than before.
    const size_t sparkles = game.findAllOfType<eng::ParticleSystem>(level->nextItem).size();
    stirUntil(12, 5);
    ASSERT_EQ(level->bowlsDone, 6);
    game.clearRecords();
    // The Next sequence runs again at once: sparkle and praise on the next frame, with the burst.
    game.step();
    EXPECT_EQ(game.findAllOfType<eng::ParticleSystem>(level->nextItem).size(), sparkles + 1);
    auto p = played();
    // One sound belongs to the finished bowl's burst and one to the repeated Next sequence; the
    // two praises pair up in the same way.
    EXPECT_EQ(std::count(p.begin(), p.end(), "particle.mp3"), 2);
    EXPECT_EQ(std::count_if(p.begin(), p.end(), isPraise), 2);
    game.touchUp(stirPoint());
    // Longer than the 1.5 s an exchange takes, so a new bowl would have arrived by now.
    game.stepFor(2);
    EXPECT_EQ(level->bowl->getPosition(), design(380, 410));  // no bowl exchange
    EXPECT_EQ(level->bowlStage, 1);
    EXPECT_EQ(std::vector<int>(var_Fruits_Pop_Selected_Fruits, var_Fruits_Pop_Selected_Fruits + 6),
              std::vector<int>(order, order + 6));
    for (eng::Sprite* b : level->bottles) EXPECT_EQ(b->getTag(), 99);
}

TEST_P(FlavourLevel, nextWhileABowlIsStirredKeepsItsFlavourAndHandsOffToTheCupLevel) {
    ASSERT_NE(open(), nullptr);
    makeBowl(2);
    ASSERT_TRUE(level->nextItem->isVisible());
    pour(4);
    spoonIntoBowl();
    stirUntil(2, 1);
    game.touchUp(stirPoint());
    // The released spoon flies to its parking place with input off; the tap on Next has to wait
    // until that is over.
    game.stepFor(0.3);
    game.java->clearCalls();
    game.tap(centreOf(game, level->nextItem));
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.45);
    EXPECT_EQ(loadingScreenTag, 4);
    EXPECT_EQ(AlertIndexEx, 199);
    auto* popup = dynamic_cast<RingAlertExtra*>(level->getChildByTag(101));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 101);
    EXPECT_TRUE(game.stepUntil([&] { return game.findOfType<CupCake_Level4>() != nullptr; }, 2));
    EXPECT_GE(game.javaCallCount("loadAdmob"), 1u);
    // Flavour 4 is recorded at its pour, so it counts although its bowl got just 2 of the 12
    // steps.
    EXPECT_EQ(std::vector<int>(var_Fruits_Pop_Selected_Fruits, var_Fruits_Pop_Selected_Fruits + 6),
              (std::vector<int>{2, 4, 0, 0, 0, 0}));
    for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cup[i], 0);
}

// Finishes a bowl with `flavour` and lifts the finger; the exchange gives input back 1.5 s on.
void finishBowl(FlavourStage& st, int flavour) {
    st.pour(flavour);
    st.spoonIntoBowl();
    st.stirUntil(12, 5);
    ASSERT_EQ(st.level->stirCount, 12);
    // Returns without waiting, unlike makeBowl(), so the caller can act while the bowls are being
    // exchanged.
    st.game.touchUp(st.stirPoint());
}

// What is open when the bowl exchange turns input back on, 1.5 s after a finished bowl.
struct UnderPopUpCase {
    friend void PrintTo(const UnderPopUpCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the
    // stage as their argument.
    void (*open)(FlavourStage&);
};

const UnderPopUpCase kUnderPopUp[] = {
    {"exitPrompt", [](FlavourStage& st) { st.game.pressKey(); }},
    {"videoOfferForBottle1", [](FlavourStage& st) { st.game.tap(centreOf(st.game, st.bottle(1))); }},
};

class FlavourUnderPopUp : public ::testing::TestWithParam<std::tuple<UnderPopUpCase, eng::Size>>,
                          public FlavourStage {
protected:
    FlavourUnderPopUp() : FlavourStage(std::get<1>(GetParam())) {}
};

TEST_P(FlavourUnderPopUp, theBowlExchangeLeavesTheLevelDeadUnderThePopUpUntilItCloses) {
    ASSERT_NE(open(), nullptr);
    finishBowl(*this, 2);
    game.stepFor(1.2);  // the bowl is reset and sliding in; Next is up
    ASSERT_TRUE(inputOn(level));
    std::get<0>(GetParam()).open(*this);
    auto* popup = game.findOfType<RingAlertExtra>();
    ASSERT_NE(popup, nullptr);
    // The two cases open different pop-ups, so the value is remembered here instead of being
    // compared with a constant.
    const int kind = AlertIndexEx;
    game.stepFor(0.5);  // past the exchange's touch-on
    // 1.2 + 0.5 = 1.7 s have passed, so the exchange has ended, yet it must not turn input on
    // under an open pop-up.
    EXPECT_FALSE(inputOn(level));

    // Nothing under the pop-up answers: no pour, no second pop-up, no hand-off.
    dragBottleOntoBowl(4);
    EXPECT_EQ(level->bowlStage, 0);
    EXPECT_EQ(var_Fruits_Pop_Selected_Fruits[1], 0);
    game.tap(centreOf(game, bottle(3)));
    game.pressKey();
    game.tap(centreOf(game, level->nextItem));
    game.stepFor(0.5);
    EXPECT_EQ(game.findAllOfType<RingAlertExtra>().size(), 1u);
    EXPECT_EQ(AlertIndexEx, kind);
    // A tap on bottle 3 that got through would have requested item 2.
    EXPECT_EQ(requestVideoItemIndex, 1);
    // The Next pop-up carries tag 101, so finding none shows that the hand-off did not start.
    EXPECT_EQ(game.findByTag(101), nullptr);

    game.tap(centreOf(game, popup->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return game.findOfType<RingAlertExtra>() == nullptr; }, 1));
    // Input is still off when the pop-up is gone and comes back one frame later.
    EXPECT_FALSE(inputOn(level));
    game.step();
    EXPECT_TRUE(inputOn(level));
}

INSTANTIATE_TEST_SUITE_P(Cases, FlavourUnderPopUp,
                         ::testing::Combine(::testing::ValuesIn(kUnderPopUp),
                                            ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    levels_test::sizeName(std::get<1>(p.param));
                         });

TEST_P(FlavourLevel, nextPressedAsTheExchangeEndsHandsOffOnce) {
    ASSERT_NE(open(), nullptr);
    finishBowl(*this, 2);
    game.stepFor(1.2);
    game.java->clearCalls();
    game.tap(centreOf(game, level->nextItem));
    // 1.2 + 0.35 = 1.55 s, just past the exchange's end at 1.5 s; the pending hand-off must keep
    // input off there.
    game.stepFor(0.35);  // the exchange's touch-on falls inside the press
    EXPECT_FALSE(inputOn(level));
    game.tap(centreOf(game, level->nextItem));
    game.stepFor(0.2);
    game.tap(centreOf(game, level->nextItem));
    // Waiting for the transition to finish as well ensures that the counts below see the final
    // scene.
    ASSERT_TRUE(game.stepUntil([&] { return !eng::Director::getInstance()->isTransitionRunning() &&
                                            game.findOfType<CupCake_Level4>() != nullptr; }, 3));
    EXPECT_EQ(game.javaCallCount("loadAdmob"), 1u);
    EXPECT_EQ(game.findAllOfType<CupCake_Level4>().size(), 1u);
}

TEST_P(FlavourLevel, aBottlePouredWhileTheNewBowlSlidesInKeepsInputOffForItsWholePour) {
    ASSERT_NE(open(), nullptr);
    finishBowl(*this, 2);
    game.stepFor(1.1);  // reset done, the new bowl still sliding in
    dragBottleOntoBowl(4);
    ASSERT_EQ(level->bowlStage, 1);
    // 1.1 + 1.0 = 2.1 s after the finished bowl, so the exchange is over while the pour is just
    // about 1 s old.
    game.stepFor(1.0);  // past the exchange's end
    EXPECT_FALSE(inputOn(level));
    game.pressKey();
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    // Brings the pour to about 4.9 s, still before its 5.05 s; the wait below allows up to 0.3 s
    // more.
    game.stepFor(3.9);
    EXPECT_FALSE(inputOn(level));
    EXPECT_TRUE(game.stepUntil([&] { return inputOn(level); }, 0.3));
}

// Runs each FlavourLevel test on an upright, a wide and a tall screen, where the horizontal and
// vertical scales can differ.
INSTANTIATE_TEST_SUITE_P(Screens, FlavourLevel,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

}  // namespace
