/*
 * Drives the frosting level through a simulated game: each test opens the level, feeds it touches
 * and frames, then checks its nodes, globals, sounds and log lines. FrostingStage holds the
 * running game, the screen scale and the moves shared by three fixtures, one run on several screen
 * sizes, one on the design size and one over the locked frostings. A test calls open() first,
 * since the other helpers read the level pointer it sets, and then usually goes through
 * waitForTheStrip, pickAndWait and grabOverTheCupcake in that order. Much of the level's work
 * happens on the frame after an input, so the number and place of the game.step calls are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "finish/CupCake_Level5.h"
#include "shell/GameGlobals.h"
#include "shell/NativeExports.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// Cup n's layers, bottom first; every layer of the chosen cup differs.
constexpr int kCups[4][4] = {{1, 1, 1, 1}, {2, 3, 4, 5}, {6, 5, 4, 1}, {3, 1, 6, 2}};
// Counts from 1, like the value written to SelctedCupCake, so the row is kCups[kChosenCup - 1],
// here {2, 3, 4, 5}. The layout test relies on the four values differing to catch layers in the
// wrong order.
constexpr int kChosenCup = 2;

// Looks at direct children only, so an effect attached to the rim is not counted for the cup that
// holds the rim.
size_t particlesOn(const eng::Node* node) {
    size_t n = 0;
    for (const auto& child : node->getChildren())
        if (dynamic_cast<eng::ParticleSystem*>(child.get())) ++n;
    return n;
}

// The game launched on one screen size with the oven's choice made, the frosting level opened
// the way the oven level opens it, and the moves that play it.
class FrostingStage {
public:
    // The game and the scale are built from the same size, so positions worked out through `s`
    // match the screen the game runs on.
    explicit FrostingStage(eng::Size size) : game({size}), s(DesignScale::fromVisibleSize(size)) {}

    // Opened directly, one frame run; or the way the oven level opens it, its fade played.
    CupCake_Level5* open(bool throughTheGame = false) {
        // The cup colours, the chosen cup, the cleared frosting and the unlocked items are all
        // written before the level is created, because the level builds its layers and badges from
        // them. These are globals and settings, so a value set later would miss the opening
        // layout.
        game.launch();
        int* arrays[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
        for (int c = 0; c < 4; ++c) std::copy(kCups[c], kCups[c] + 4, arrays[c]);
        SelctedCupCake = kChosenCup;
        // Zero stands for no choice yet, which lets the locked and pop-up tests prove that a
        // refused pick left the value alone.
        SelectedFrost = 0;
        for (int item : unlockedBefore) eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, item), true);
        if (throughTheGame) {
            ScreenManager::onCupCake_Level5();
            game.step();
            game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 1);
        } else {
            eng::Director::getInstance()->runWithScene(CupCake_Level5::createScene());
            game.step();
        }
        // Stays null if the level did not open. The check here is not fatal, so each test asserts
        // on the returned pointer before it touches the level.
        level = game.findOfType<CupCake_Level5>();
        EXPECT_NE(level, nullptr);
        // Drops the sounds, log lines and Java calls made while opening, so later exact counts,
        // such as one loadAdmob call or a sound list holding only button.mp3, start from nothing.
        game.clearRecords();
        game.java->clearCalls();
        return level;
    }
    // Turns design coordinates into screen ones, with x multiplied by scaleX and y by scaleMin.
    // Spots that the level places with scaleY go through s.xy instead, and the two differ in y
    // wherever scaleY and scaleMin do.
    Vec2 design(float x, float y) const { return s.xMin(x, y); }
    // Buttons are numbered from 1, like their tags and image names, while the array starts at 0,
    // so button(10) is frostingButtons[9].
    eng::Button* button(int i) const { return level->frostingButtons[i - 1]; }
    eng::Sprite* machine() const { return level->frostingMachine; }
    eng::Sprite* hand() const { return level->hintHand1; }
    // A click on frosting button i, as the strip delivers it.
    void pick(int i) { level->btnaction(button(i)); }
    // Counts since the last clearRecords, so a test that clears in the middle counts only what
    // follows.
    int played(const std::string& file) const {
        const auto p = game.effectsPlayed();
        return static_cast<int>(std::count(p.begin(), p.end(), file));
    }
    // Adds up all the praise clips, so a test can require exactly one without knowing which of
    // them was played.
    int praised() const {
        int n = 0;
        for (const char* clip : levels_test::kPraiseVoices) n += played(clip);
        return n;
    }
    float fill() const { return level->frosting->getPercentage(); }
    // Allows for float rounding after scaling; 0.01 is far below a pixel.
    void expectNear(Vec2 got, Vec2 want) const {
        EXPECT_NEAR(got.x, want.x, 0.01);
        EXPECT_NEAR(got.y, want.y, 0.01);
    }
    // Hint hand 1 shown, bobbing up to 20 scaleY above `spot`.
    void expectHandAt(Vec2 spot) const {
        EXPECT_TRUE(hand()->isVisible());
        EXPECT_NEAR(hand()->getPositionX(), spot.x, 0.01);
        EXPECT_GE(hand()->getPositionY(), spot.y - 0.01);
        EXPECT_LE(hand()->getPositionY(), spot.y + 20 * s.scaleY + 0.01);
        // A visible hand that stands still would pass the position checks, so the bobbing action
        // itself is checked too.
        EXPECT_GT(hand()->getNumberOfRunningActions(), 0u);
    }
    // The finger point that lays the nozzle probe on the middle of the frosting target.
    Vec2 overTheCupcake() const {
        // The probe trails the finger by 50 scaleX to the left and 70 scaleY down, so the same
        // offset is added back here. With scales of 1 and the target's centre at (379, 567) the
        // finger goes to (429, 637), and the probe lands on the target again.
        const Vec2 target = centreOf(game, level->frostingTarget);
        return {target.x + 50 * s.scaleX, target.y + 70 * s.scaleY};
    }
    // The first frame is over: the hint at the strip, touch on.
    void waitForTheStrip() { ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1)); }
    // Frosting i picked; waits for the machine at work and touch on.
    // Frosting i picked; waits for the machine at work, the hint at it and the touch-on that
    // follows (an earlier step's touch-on may have come first).
    void pickAndWait(int i) {
        // Calls the button handler directly, so the button need not be scrolled into view. The
        // asserts below are fatal only to this helper: on failure it returns early and the calling
        // test carries on.
        pick(i);
        game.step();  // ToolEntry
        ASSERT_EQ(level->levelStep, 2);
        // The machine can be taken only once its flight is over, so the wait is for its last
        // action to end. The extra 0.32 s leaves time for the touch-on that comes after the
        // flight.
        ASSERT_TRUE(game.stepUntil([&] { return machine()->getNumberOfRunningActions() == 0; }, 0.6));
        game.stepFor(0.32);
        ASSERT_TRUE(inputOn(level));
    }
    // The machine taken and moved over the cupcake (two frames, the second already filling).
    void grabOverTheCupcake() {
        // The machine is touched where it stands now, so it must have landed first. If the touch
        // did not take it, draggingFlag stays 0 and the helper stops before moving the finger.
        game.touchDown(centreOf(game, machine()));
        ASSERT_EQ(level->draggingFlag, 1);
        game.touchMove(overTheCupcake());
    }
    // Held over the cupcake until the frosting is full.
    void frostToTheTop() {
        grabOverTheCupcake();
        // From empty this takes 200 frames of overlap at half a point each, the first of which the
        // move has already spent. The finger needs no further moves, since holding still over the
        // cupcake is enough.
        ASSERT_TRUE(game.stepUntil([&] { return fill() >= 100; }, 4));
    }

    // Declared before `s` and `level`, so it is built first and destroyed last.
    GameDriver game;
    DesignScale s;
    // Must be filled before open(), which turns each number into a watched setting.
    std::vector<int> unlockedBefore;  // video items already watched when the level opens
    // Not owned: the scene keeps the level alive. After the hand-off to another scene a test looks
    // up the new level and leaves this pointer alone.
    CupCake_Level5* level = nullptr;
};

// GetParam() is usable in the constructor because googletest sets the parameter before it builds
// the fixture. The stage comes second among the bases, so the test base exists before the game is
// launched.
class FrostingLevel : public ::testing::TestWithParam<eng::Size>, public FrostingStage {
protected:
    FrostingLevel() : FrostingStage(GetParam()) {}
};

// Fixed at the design size, where the scales are 1 and design coordinates equal screen
// coordinates.
class FrostingPlay : public ::testing::Test, public FrostingStage {
protected:
    FrostingPlay() : FrostingStage({768, 1024}) {}
};

// The layout, on each screen size.

enum class Units { XY, Min };

TEST_P(FrostingLevel, theLayoutStandsWhereTheLevelPutsItAfterTheFrame) {
    ASSERT_NE(open(), nullptr);
    struct Row {
        const char* name;
        eng::Node* node;
        const char* image;
        Vec2 at;
        Units units;
        float scale;
        int z;
        bool shown;
        float rotation;
    };
    // The probe waits at x 5020 and the machine at x 1380, both beyond the right edge of the
    // 768-wide design. Parked there, the probe cannot overlap the target and start a fill.
    const Row rows[] = {
        {"probe", level->nozzleProbe, "frosting_machine_dummy.png", {5020, 394}, Units::XY, 1, 50, false, 0},
        {"strip back", level->stripBack, "grid.png", {384, 70}, Units::Min, 1, 0, true, 0},
        {"cup", level->cup, "cup.png", {375, 383}, Units::Min, 1, 0, true, 0},
        {"machine", machine(), "frosting_machine.png", {1380, 716}, Units::Min, 1, 0, true, 0},
        {"target", level->frostingTarget, "frosting10.png", {379, 567}, Units::Min, 0.5f, -10, true, 0},
        {"hand 1", hand(), "Indication_Hand.png", {583, 836}, Units::Min, 1, 11, false, 210},
        {"hand 2", level->hintHand2, "Indication_Hand.png", {230, 560}, Units::Min, 1, 10, false, 180},
    };
    const auto& layer = level->getChildren();
    // Gives a node's place among the level's children. Nodes with equal z are drawn in the order
    // they were added, so a smaller index means further back.
    auto indexOf = [&](const eng::Node* n) {
        return std::find_if(layer.begin(), layer.end(), [n](const auto& c) { return c.get() == n; }) - layer.begin();
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.node, nullptr);
        auto* sprite = dynamic_cast<eng::Sprite*>(r.node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFileName(), r.image);
        EXPECT_EQ(r.node->getParent(), level);
        // An XY row is stretched by scaleX and scaleY separately, while a Min row takes scaleMin
        // for its y and for both of its scales. In both kinds the x position follows scaleX.
        const float y = r.units == Units::XY ? s.scaleY : s.scaleMin;
        EXPECT_NEAR(r.node->getPositionX(), r.at.x * s.scaleX, 0.5);
        // The hands bob up to 20 scaleY above their spot.
        const bool bobs = r.node == level->hintHand1 || r.node == level->hintHand2;
        EXPECT_GE(r.node->getPositionY(), r.at.y * y - 0.01);
        EXPECT_LE(r.node->getPositionY(), r.at.y * y + (bobs ? 20 * s.scaleY : 0) + 0.01);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.scale * (r.units == Units::XY ? s.scaleX : s.scaleMin));
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.scale * y);
        EXPECT_EQ(r.node->getLocalZOrder(), r.z);
        EXPECT_EQ(r.node->isVisible(), r.shown);
        EXPECT_FLOAT_EQ(r.node->getRotation(), r.rotation);
    }
    // Those at z 0 draw in creation order, over the background.
    EXPECT_LT(indexOf(level->background), indexOf(level->stripBack));
    EXPECT_LT(indexOf(level->stripBack), indexOf(level->cup));
    EXPECT_LT(indexOf(level->cup), indexOf(machine()));
    // The target lies behind the background; hint hand 2 bobs from the start.
    EXPECT_LT(level->frostingTarget->getLocalZOrder(), level->background->getLocalZOrder());
    EXPECT_GT(level->hintHand2->getNumberOfRunningActions(), 0u);

    // The strip and its ten buttons, the odd ones with a touch-off badge.
    eng::ScrollView* strip = level->frostingStrip;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), level->stripBack);
    EXPECT_EQ(strip->getPosition(), Vec2(40, 0));
    EXPECT_EQ(strip->getDirection(), eng::ScrollView::Direction::Horizontal);
    EXPECT_EQ(strip->getContentSize(), eng::Size(430, 130));
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 1102.5f);
    EXPECT_TRUE(strip->isBounceEnabled());
    EXPECT_FALSE(strip->isScrollBarEnabled());
    EXPECT_TRUE(strip->isTouchEnabled());
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        eng::Button* b = button(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getParent(), strip->getInnerContainer());
        EXPECT_EQ(b->getFileName(), "frosting_thumb" + std::to_string(i) + ".png");
        EXPECT_EQ(b->getPosition(), Vec2(70 + 110.0f * (i - 1), 70));
        EXPECT_FLOAT_EQ(b->getScale(), 0.8f);
        EXPECT_EQ(b->getTag(), i);
        // Frostings 1, 3, 5, 7 and 9 are locked. Their badges are packed without gaps, so button i
        // owns badge (i - 1) / 2; button 7, for example, has badge 3.
        const bool locked = i % 2 == 1;
        ASSERT_EQ(b->getChildrenCount(), locked ? 1u : 0u);
        if (!locked) continue;
        auto* badge = dynamic_cast<eng::Button*>(b->getChildren().front().get());
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge, level->lockBadges[(i - 1) / 2]);
        EXPECT_EQ(badge->getFileName(), "video_btn.png");
        EXPECT_EQ(badge->getPosition(), Vec2(55, 30));
        EXPECT_FLOAT_EQ(badge->getScale(), 1);
        EXPECT_EQ(badge->getLocalZOrder(), 10);
        // If the badge took touches, it would swallow a tap meant for the button beneath it, and
        // the pick that opens the video offer would not arrive.
        EXPECT_FALSE(badge->isTouchEnabled());
        EXPECT_TRUE(badge->isVisible());
    }

    // The chosen cupcake with its four layers and rim, and the empty frosting between them.
    for (int j = 0; j < 4; ++j) {
        ASSERT_NE(level->cupcakeLayers[j], nullptr);
        EXPECT_EQ(level->cupcakeLayers[j]->getParent(), level->cup);
        EXPECT_EQ(level->cupcakeLayers[j]->getSprite()->getFileName(),
                  "cupcake" + std::to_string(kCups[kChosenCup - 1][j]) + ".png");
    }
    ASSERT_NE(level->cupcakeRim, nullptr);
    EXPECT_EQ(level->cupcakeRim->getLocalZOrder(), 6);
    eng::ProgressTimer* f = level->frosting;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getParent(), level->cup);
    // The frosting at z 5 stays under the rim at z 6, so the rim covers its lower edge as it
    // grows.
    EXPECT_EQ(f->getLocalZOrder(), 5);
    EXPECT_EQ(f->getPosition(), Vec2(183, 335));
    EXPECT_FLOAT_EQ(f->getScale(), 1);
    EXPECT_EQ(f->getSprite()->getFileName(), "frosting1.png");
    // With a change rate of (0, 1) the bar grows in height only, and the midpoint's y of 0 makes
    // it rise from the bottom.
    EXPECT_EQ(f->getBarChangeRate(), Vec2(0, 1));
    EXPECT_EQ(f->getMidpoint(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(f->getPercentage(), 0);
}

// A whole visit on every size, with the real strip and the real finger: the pick, the machine
// held over the cupcake until the frosting is full, Next, and the hand-off to decorating.
TEST_P(FrostingLevel, aVisitPicksFrostsCelebratesAndHandsOffToTheDecoratingLevel) {
    ASSERT_NE(open(true), nullptr);
    waitForTheStrip();
    expectHandAt(design(376, 186));
    // The hint, the machine's working spot and the finger over the cupcake are all on screen.
    const eng::Rect screen(0, 0, GetParam().width, GetParam().height);
    const Vec2 finger = overTheCupcake();
    EXPECT_TRUE(screen.containsPoint(finger));
    EXPECT_TRUE(screen.containsPoint(design(612, 716)));

    // A real tap on the strip, unlike pick(), so this also proves that the button can be reached
    // on every screen size.
    game.tap(centreOf(game, button(2)));
    EXPECT_EQ(SelectedFrost, 2);
    EXPECT_EQ(played("button.mp3"), 1);
    game.step();
    ASSERT_TRUE(game.stepUntil([&] { return machine()->getNumberOfRunningActions() == 0; }, 0.6));
    game.stepFor(0.32);
    ASSERT_TRUE(inputOn(level));
    expectNear(machine()->getPosition(), design(612, 716));
    expectHandAt(design(583, 836));
    const eng::Rect atWork = game.worldBox(machine());
    EXPECT_GE(atWork.getMinX(), 0);
    EXPECT_LE(atWork.getMaxX(), GetParam().width);
    EXPECT_LE(atWork.getMaxY(), GetParam().height);

    // Carried over in small steps until the nozzle lies on the cupcake.
    const Vec2 from = centreOf(game, machine());
    game.touchDown(from);
    ASSERT_EQ(level->draggingFlag, 1);
    // The steps are equal and the last one, at 20 / 20, lands exactly on the finger point. The
    // machine may already begin filling during the later steps, since each move runs a frame of
    // its own.
    for (int i = 1; i <= 20; ++i) game.touchMove(from + (finger - from) * (i / 20.0f));
    // The limit has to cover both the filling, up to 200 frames, and the celebration, which shows
    // Next 2 s after the frosting is full.
    ASSERT_TRUE(game.stepUntil([&] { return level->nextItem->isVisible(); }, 6));
    EXPECT_FLOAT_EQ(fill(), 100);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting2.png");
    ASSERT_TRUE(inputOn(level));

    game.tap(centreOf(game, level->nextItem));
    // The hand-off does not appear in the frame of the tap, so the test runs on a little before
    // looking for the child with tag 101.
    game.stepFor(0.45);
    eng::Node* handOff = level->getChildByTag(101);
    ASSERT_NE(dynamic_cast<RingAlertExtra*>(handOff), nullptr);
    EXPECT_EQ(handOff->getParent(), level);
    EXPECT_EQ(loadingScreenTag, 6);
    EXPECT_EQ(AlertIndexEx, 199);
    ASSERT_TRUE(game.stepUntil([] { return eng::Director::getInstance()->isTransitionRunning(); }, 1));
    EXPECT_EQ(game.javaCallCount("loadAdmob"), 1u);
    ASSERT_TRUE(game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 2));
    game.step(2);
    // The lookup goes by the common base and the type name, because `level` belongs to the scene
    // that has just been left.
    LevelFrame* now = game.findOfType<LevelFrame>();
    ASSERT_NE(now, nullptr);
    EXPECT_STREQ(now->typeName(), "CupCake_Level6");
    EXPECT_EQ(SelectedFrost, 2);
}

// The first size has equal x and y scales, the second a larger x scale and the third a larger y
// scale. A position or scale taken from the wrong axis therefore fails on at least one of them.
INSTANTIATE_TEST_SUITE_P(Screens, FrostingLevel,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

// Play, on the design size.

TEST_F(FrostingPlay, theStripWorksBeforeTouchIsOnAndTheFirstFramePointsAtIt) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(level->levelStep, 1);
    EXPECT_FALSE(inputOn(level));
    game.step();
    expectHandAt(design(376, 186));
    game.stepFor(0.15);
    EXPECT_FALSE(inputOn(level));
    // The strip is not governed by the level's input switch.
    game.tap(centreOf(game, button(4)));
    EXPECT_EQ(SelectedFrost, 4);
    EXPECT_EQ(level->background->getTag(), 10);
    game.step();
    EXPECT_EQ(level->levelStep, 2);
    EXPECT_FALSE(inputOn(level));
    // The touch-on that arrives here was set going by the first step, and the early pick neither
    // cancels it nor brings it forward.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 0.1));
}

TEST_F(FrostingPlay, aPickRecordsTheFrostingResetsTheFillAndBringsTheMachineToWork) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pick(6);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(SelectedFrost, 6);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting6.png");
    EXPECT_FLOAT_EQ(fill(), 0);
    // Tag 10 on the background marks a pick whose ToolEntry has not run yet. The next frame moves
    // the level to step 2 and sets the tag to 9, which is why levelStep is still 1 here.
    EXPECT_EQ(level->background->getTag(), 10);
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_EQ(hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->levelStep, 1);

    game.step();  // ToolEntry
    EXPECT_EQ(level->levelStep, 2);
    EXPECT_EQ(level->background->getTag(), 9);
    // The frosting carries tag 9 while it may still fill and tag 10 once it is full.
    EXPECT_EQ(level->frosting->getTag(), 9);
    // Flying in: it cannot be taken.
    game.touchDown(centreOf(game, machine()));
    EXPECT_EQ(level->draggingFlag, 0);
    game.touchUp(centreOf(game, machine()));

    game.stepFor(0.5);
    expectNear(machine()->getPosition(), design(612, 716));
    expectHandAt(design(583, 836));
    EXPECT_TRUE(inputOn(level));  // still on from the first step
    game.touchDown(centreOf(game, machine()));
    EXPECT_EQ(level->draggingFlag, 1);
}

TEST_F(FrostingPlay, twoPicksInOneFrameQueueOneToolEntry) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pick(2);
    pick(8);
    EXPECT_EQ(SelectedFrost, 8);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting8.png");
    EXPECT_EQ(played("button.mp3"), 2);
    game.step();
    // A single action shows that the second pick replaced the first one's choice without queueing
    // a second flight. The later pick adds its own flight to the one still running, which makes
    // two.
    EXPECT_EQ(machine()->getNumberOfRunningActions(), 1u);
    // A pick on a later frame runs the step again.
    pick(4);
    game.step();
    EXPECT_EQ(machine()->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(level->levelStep, 2);
}

TEST_F(FrostingPlay, theMachineFollowsTheFingerAndFliesBackWhenLetGo) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    game.clearRecords();
    game.touchDown(centreOf(game, machine()));
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(level->draggingFlag, 1);
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_EQ(hand()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->hintHand2->isVisible());

    const Vec2 away = design(200, 700);
    game.touchMove(away);
    expectNear(machine()->getPosition(), away);
    // With scales of 1 the finger at (200, 700) puts the probe at (150, 630).
    expectNear(level->nozzleProbe->getPosition(), {away.x - 50 * s.scaleX, away.y - 70 * s.scaleY});
    EXPECT_FLOAT_EQ(fill(), 0);  // not over the cupcake

    game.touchUp(away);
    // Built with the same %f format as the level's own log, so every digit has to agree; at scales
    // of 1 the x is written as 200.000000.
    char line[160];
    std::snprintf(line, sizeof line, "Move: X= %f  and  Y=%f", away.x, away.y);
    EXPECT_TRUE(game.logged(line)) << line;
    const Vec2 inCup = level->cup->convertToNodeSpace(away);
    std::snprintf(line, sizeof line, "temploc loc: X= %f  and  Y=%f", inCup.x, inCup.y);
    EXPECT_TRUE(game.logged(line)) << line;
    EXPECT_EQ(level->draggingFlag, 0);
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(level->hintHand2->isVisible());
    // Letting go parks the probe off screen at once, while the machine still needs time to fly
    // back. A returning machine can therefore not go on filling.
    expectNear(level->nozzleProbe->getPosition(), s.xy(5020, 394));

    game.stepFor(0.5);
    expectNear(machine()->getPosition(), design(612, 716));
    expectHandAt(design(583, 836));
    // The hint comes back as soon as the machine lands, but touch stays off a little longer, so
    // the two are checked apart.
    EXPECT_FALSE(inputOn(level));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 0.32));
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});  // no sound on the way
}

TEST_F(FrostingPlay, releaseMachineLetsGoOfAHeldMachineAndNothingElse) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    // With draggingFlag at 0 the call must neither switch touch off nor start a flight, so it is
    // harmless to call at any time.
    level->releaseMachine();  // not held: nothing
    EXPECT_TRUE(inputOn(level));
    EXPECT_EQ(machine()->getNumberOfRunningActions(), 0u);

    grabOverTheCupcake();
    game.step(10);
    const float reached = fill();
    EXPECT_GT(reached, 0);
    level->releaseMachine();
    EXPECT_EQ(level->draggingFlag, 0);
    EXPECT_FALSE(level->hintHand2->isVisible());
    expectNear(level->nozzleProbe->getPosition(), s.xy(5020, 394));
    // The simulated finger is still down over the cupcake. The fill has to stop because the level
    // let go, not because a touch ended.
    game.step(5);
    EXPECT_FLOAT_EQ(fill(), reached);  // the finger stays, the fill does not grow
    EXPECT_EQ(machine()->getNumberOfRunningActions(), 1u);
    game.touchMove(design(100, 100));
    EXPECT_NE(machine()->getPosition(), design(100, 100));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    expectNear(machine()->getPosition(), design(612, 716));
}

TEST_F(FrostingPlay, theFillGrowsHalfAPointPerFrameOfOverlapAndKeepsWhatItReached) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    grabOverTheCupcake();
    EXPECT_FLOAT_EQ(fill(), 0.5f);  // the move's own frame
    game.step(59);
    // One frame from the move and 59 more make 60 frames, and 60 x 0.5 = 30.
    EXPECT_FLOAT_EQ(fill(), 30);
    game.clearRecords();
    game.step(20);
    EXPECT_TRUE(game.effectsPlayed().empty());  // the frosting grows silently

    // Off the cupcake, still held: no growth.
    game.touchMove(design(150, 800));
    // Read after the move and not assumed to be 40, so the check holds whether or not the frame of
    // the move still added its half point.
    const float held = fill();
    game.step(20);
    EXPECT_FLOAT_EQ(fill(), held);

    // Let go and taken again: it goes on from there.
    game.touchUp(design(150, 800));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_FLOAT_EQ(fill(), held);
    grabOverTheCupcake();
    game.step(9);
    // The grab spends one filling frame and the steps nine, so 10 x 0.5 = 5 is added to what was
    // kept.
    EXPECT_FLOAT_EQ(fill(), held + 5);
}

TEST_F(FrostingPlay, theFillCountsFramesNotSeconds) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    grabOverTheCupcake();
    const double start = eng::Director::getInstance()->getTotalTime();
    // The main loop is called directly with frames twice as long as 1/60 s. The move's frame and
    // these 99 make 100 frames and 50 points, although 3.3 s pass; a fill driven by time would end
    // elsewhere.
    for (int frame = 0; frame < 99; ++frame) eng::Director::getInstance()->mainLoop(1.0f / 30);
    EXPECT_FLOAT_EQ(fill(), 50);
    EXPECT_NEAR(eng::Director::getInstance()->getTotalTime() - start, 3.3, 0.01);
}

TEST_F(FrostingPlay, aFullFrostingCelebratesWithBurstFireworksAndNextOnItsTimeline) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    grabOverTheCupcake();
    // Stops after 199 filling frames, one short of full, so that the completion frame can be
    // stepped and examined by itself.
    ASSERT_TRUE(game.stepUntil([&] { return fill() >= 99.5f; }, 4));
    // An unlock arriving in the completion frame shows on the frame after.
    eng::Settings::instance().setBool("V4VC_PlayVideo11", true);
    game.clearRecords();
    game.step();  // 100 %
    EXPECT_FLOAT_EQ(fill(), 100);
    EXPECT_EQ(level->frosting->getTag(), 10);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(level->draggingFlag, 0);
    EXPECT_FALSE(level->hintHand2->isVisible());
    expectNear(level->nozzleProbe->getPosition(), s.xy(5020, 394));
    // Item 11 belongs to badge 0. The badges are not refreshed in the frame that completes the
    // frosting, so the unlock shows only after one more step.
    EXPECT_TRUE(level->lockBadges[0]->isVisible());
    game.step();
    EXPECT_FALSE(level->lockBadges[0]->isVisible());
    // The burst on the rim with its praise.
    EXPECT_EQ(particlesOn(level->cupcakeRim), 1u);
    // From here the count of particle.mp3 follows the timeline: 1 for the burst on the rim, 2 with
    // the fireworks at 1.5 s and 3 when Next appears at 2.0 s.
    EXPECT_EQ(played("particle.mp3"), 1);
    EXPECT_EQ(praised(), 1);

    game.stepFor(0.5);
    expectNear(machine()->getPosition(), s.xy(1380, 716));
    game.stepFor(0.95);  // just before 1.5 s
    EXPECT_EQ(particlesOn(level->background), 0u);
    game.stepFor(0.05);
    EXPECT_EQ(particlesOn(level->background), 4u);
    EXPECT_EQ(played("particle.mp3"), 2);
    EXPECT_FALSE(level->nextItem->isVisible());
    game.stepFor(0.45);  // just before 2.0 s
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.05);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_TRUE(level->nextItem->isEnabled());
    EXPECT_EQ(particlesOn(level->nextItem), 1u);
    EXPECT_EQ(played("particle.mp3"), 3);
    EXPECT_TRUE(inputOn(level));

    // The finger never left; it adds nothing, moves nothing and celebrates nothing more.
    game.touchMove(overTheCupcake());
    game.step(30);
    EXPECT_FLOAT_EQ(fill(), 100);
    expectNear(machine()->getPosition(), s.xy(1380, 716));
    EXPECT_EQ(played("particle.mp3"), 3);
}

TEST_F(FrostingPlay, aNewPickAfterAPartFillOrAFullOneStartsAFreshFrosting) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pickAndWait(2);
    grabOverTheCupcake();
    game.step(40);
    game.touchUp(overTheCupcake());
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    ASSERT_GT(fill(), 20);

    pickAndWait(4);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting4.png");
    expectNear(machine()->getPosition(), design(612, 716));

    frostToTheTop();
    // Touch and Next come back together 2.0 s after the frosting is full, so 2.1 s leaves only a
    // small margin.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level) && level->nextItem->isVisible(); }, 2.1));
    game.clearRecords();
    pickAndWait(10);
    EXPECT_EQ(SelectedFrost, 10);
    EXPECT_FLOAT_EQ(fill(), 0);
    // The new pick takes the tag back from 10 to 9. If it stayed at 10, the frosting would still
    // count as full and the second round could not fill it or celebrate.
    EXPECT_EQ(level->frosting->getTag(), 9);
    expectNear(machine()->getPosition(), design(612, 716));
    expectHandAt(design(583, 836));

    frostToTheTop();
    game.stepFor(2.05);
    EXPECT_EQ(played("particle.mp3"), 3);  // the whole celebration once more
    EXPECT_EQ(SelectedFrost, 10);
}

// Locked frostings: 1, 3, 5, 7, 9 are items 11..15.
struct LockCase {
    int frosting;
    int item;
};

// Runs once for each pairing of a locked frosting with its video item. Item n belongs to badge n -
// 11 and to frosting 2 x (n - 11) + 1, so item 14 is badge 3 and frosting 7.
class LockedFrosting : public ::testing::TestWithParam<LockCase>, public FrostingStage {
protected:
    LockedFrosting() : FrostingStage({768, 1024}) {}
};

TEST_P(LockedFrosting, opensTheVideoOfferAndAWatchedVideoUnlocksItOnTheNextFrame) {
    const LockCase& lc = GetParam();
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pick(lc.frosting);
    EXPECT_TRUE(game.logged("Tag=" + std::to_string(lc.frosting)));
    // The refused pick leaves its item number here. The callback further down carries no number of
    // its own, so this is what ties the watched video to the right frosting.
    EXPECT_EQ(requestVideoItemIndex.load(), lc.item);
    EXPECT_EQ(AlertIndexEx, 52);
    EXPECT_FALSE(inputOn(level));
    auto* offer = game.findOfType<RingAlertExtra>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), level);
    EXPECT_EQ(offer->getLocalZOrder(), 101);
    // Nothing chosen, nothing played.
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(SelectedFrost, 0);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting1.png");
    EXPECT_NE(level->background->getTag(), 10);
    EXPECT_TRUE(hand()->isVisible());

    // Stands in for the Java side reporting a watched video. It changes no node by itself: the
    // badge is still visible right after the call and goes on the next frame, when the level looks
    // at its unlocked items.
    Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    eng::Button* badge = level->lockBadges[lc.item - 11];
    EXPECT_TRUE(badge->isVisible());
    game.step();
    EXPECT_FALSE(badge->isVisible());
    for (eng::Button* other : level->lockBadges) {
        if (other != badge) {
            EXPECT_TRUE(other->isVisible());
        }
    }

    game.tap(centreOf(game, offer->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    // The same pick that opened the offer before now goes through, which shows that the lock is
    // looked up at each click.
    pick(lc.frosting);
    EXPECT_EQ(SelectedFrost, lc.frosting);
    EXPECT_EQ(level->frosting->getSprite()->getFileName(), "frosting" + std::to_string(lc.frosting) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Items, LockedFrosting,
                         ::testing::Values(LockCase{1, 11}, LockCase{3, 12}, LockCase{5, 13}, LockCase{7, 14},
                                           LockCase{9, 15}),
                         [](const auto& p) { return "frosting" + std::to_string(p.param.frosting); });

TEST_F(FrostingPlay, closingTheOfferWithoutAVideoKeepsTheFrostingLocked) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    pick(3);
    auto* offer = game.findOfType<RingAlertExtra>();
    ASSERT_NE(offer, nullptr);
    game.tap(centreOf(game, offer->closeButton));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    EXPECT_TRUE(level->lockBadges[1]->isVisible());
    pick(3);
    // Only a watched video unlocks a frosting, so a second pick opens a new offer and still
    // records no choice.
    EXPECT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_EQ(SelectedFrost, 0);
}

TEST_F(FrostingPlay, aFrostingUnlockedOnAnEarlierVisitHasNoBadgeFromTheFirstFrameAndIsFree) {
    // Item 13 is badge 2 and frosting 5. The badges on either side, 1 and 3, are checked as well,
    // to catch an index that is off by one.
    unlockedBefore = {13};
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(level->lockBadges[2]->isVisible());
    EXPECT_TRUE(level->lockBadges[1]->isVisible());
    EXPECT_TRUE(level->lockBadges[3]->isVisible());
    pick(5);
    EXPECT_EQ(SelectedFrost, 5);
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
}

TEST_F(FrostingPlay, theStripDoesNothingWhileAPopUpIsOpenOnTheLevel) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    game.pressKey();  // the exit prompt
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    // Leaves out whatever opening the prompt recorded, so the empty list below speaks for the tap
    // alone.
    game.clearRecords();
    game.tap(centreOf(game, button(2)));
    EXPECT_EQ(SelectedFrost, 0);
    EXPECT_TRUE(game.effectsPlayed().empty());
    game.step(2);
    EXPECT_EQ(level->levelStep, 1);
    EXPECT_FALSE(inputOn(level));
}

TEST_F(FrostingPlay, theStripScrollsToTheLastFrostings) {
    ASSERT_NE(open(), nullptr);
    waitForTheStrip();
    const eng::Rect view = game.worldBox(level->frostingStrip);
    const float y = view.getMidY();
    // The finger covers about 410 of the view's 430 units. Button 10 sits at x 1060 and needs an
    // offset of at least 630 to come into view, so the glide after the release has to do the rest.
    game.drag({view.getMaxX() - 10, y}, {view.getMinX() + 10, y}, 0.3);
    game.touchUp({view.getMinX() + 10, y});
    game.stepFor(1.5);  // the glide and the spring back are over
    const Vec2 ten = centreOf(game, button(10));
    ASSERT_TRUE(view.containsPoint(ten));
    game.tap(ten);
    EXPECT_EQ(SelectedFrost, 10);
}

TEST_F(FrostingPlay, nextWaitLeavesOnlyForItsOwnNumber) {
    ASSERT_NE(open(), nullptr);
    // A frame runs after each number, so a hand-off that was merely delayed by a frame would be
    // caught as well.
    for (int n : {0, 1, 3, 6}) {
        level->Next_Wait(n);
        game.step();
        EXPECT_EQ(game.findByTag(101), nullptr) << n;
    }
    level->Next_Wait(2);
    EXPECT_NE(dynamic_cast<RingAlertExtra*>(game.findByTag(101)), nullptr);
    EXPECT_EQ(loadingScreenTag, 6);
    EXPECT_FALSE(inputOn(level));
}

}  // namespace
