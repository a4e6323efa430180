/*
 * Plays the cup-pouring level through simulated touches and checks scene nodes, recorded sounds,
 * global arrays and touch state against fixed numbers. CupStage launches the game, opens the level
 * and turns cup numbers into finger points, and the parameterised fixtures repeat the tests on
 * several screen sizes. The flavours go in through var_Fruits_Pop_Selected_Fruits and the poured
 * result comes back in the cupcake colour arrays, all of them globals shared with the game. A test
 * must call open before any helper that reads level, and must pick a cone before moves can pour.
 * An area's tag counts finished layers, while a rim's tag is 1 as long as that cup has a layer
 * growing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/particles/ParticleSystem.h"
#include "finish/CupCake_Level4_1.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// Looped plays of this file are what pourLoopsStarted counts.
constexpr const char* kPour = "stir_the_batter.mp3";

// The game launched on one screen size with the flavours the flavour level made, the
// cup-pouring level opened directly, and the moves that play it.
class CupStage {
public:
    // The same size feeds the driver and the scale factors, so expected positions are worked out
    // for the screen the game really runs on.
    explicit CupStage(eng::Size size) : game({size}), s(DesignScale::fromVisibleSize(size)) {}

    // Uses EXPECT rather than ASSERT on the level because gtest's ASSERT needs a function
    // returning void. Callers therefore assert on the returned pointer themselves before any
    // helper dereferences it.
    CupCake_Level4* open(std::vector<int> flavours) {
        game.launch();
        // As the flavour level leaves them: the flavours in pouring order, every cup empty.
        for (int i = 0; i < 6; ++i) var_Fruits_Pop_Selected_Fruits[i] = i < static_cast<int>(flavours.size()) ? flavours[i] : 0;
        // These arrays are globals and would keep the colours of an earlier test in the same
        // process, which would spoil the checks that untouched cups still hold 0.
        for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color}) std::fill(cup, cup + 4, 0);
        eng::Director::getInstance()->runWithScene(CupCake_Level4::createScene());
        game.step(2);
        level = game.findOfType<CupCake_Level4>();
        EXPECT_NE(level, nullptr);
        // Drops what the start recorded, so that sounds counted later come from the test's own
        // moves.
        game.clearRecords();
        return level;
    }
    Vec2 design(float x, float y) const { return s.xMin(x, y); }
    // Cups are numbered from 1 in the tests and in Count1 to Count4, but the level's arrays start
    // at 0, hence the minus one here and in rim and layer.
    eng::Sprite* area(int cup) const { return level->cupAreas[cup - 1]; }
    eng::Sprite* rim(int cup) const { return level->rims[cup - 1]; }
    eng::Sprite* layer(int cup, int j) const { return level->layers[cup - 1][j]; }
    // Unlike area and rim, this passes the cup number on unchanged, because the level's own
    // function takes it counted from 1.
    int* cupArray(int cup) const { return CupCake_Level4::cupArray(cup); }

    // The finger point that puts a carried cone's tip on the centre of cup `cup`'s area.
    Vec2 over(int cup, float wiggle = 0) const {
        // The tip lies 95 scaleX to the left of the carried cone's position and 210 scaleMin below
        // it, so the finger goes that far right and up. With both scales at 1, an area centred on
        // (250, 470) needs the finger at (345, 680).
        const Vec2 c = centreOf(game, area(cup));
        return {c.x + 95 * s.scaleX + wiggle, c.y + 210 * s.scaleMin};
    }
    // A finger point whose tip is over no cup.
    Vec2 besideTheTray() const { return design(700, 900); }
    // Takes an index into the cone row, starting at 0, not a flavour number. A null slot past the
    // last cone must not be asked for.
    void pick(int cone) { game.touchDown(centreOf(game, level->cones[cone])); }
    // One move over the cup, a pixel off the last one so that the finger really moves.
    void moveOver(int cup) {
        // The sign flips before use, so offsets run -1, 1, -1 and so on. Successive moves over one
        // cup thus differ by two pixels yet stay within one pixel of its centre.
        wiggle_ = -wiggle_;
        game.touchMove(over(cup, wiggle_));
    }
    // Keeps moving over the cup until it has `layers` finished layers (or 5 s have passed).
    void pourUntil(int cup, int layers) {
        // Moves have to keep coming because a cup takes its next layer only on a move, never while
        // the finger rests. The frame limit keeps a cup that stopped filling from hanging the
        // test.
        for (int frames = 0; area(cup)->getTag() < layers && frames < 300; ++frames) moveOver(cup);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(area(cup)->getTag(), layers);
    }
    // Fills every cup with cone `cone`, holding it throughout; the finger stays down.
    void fillEveryCup(int cone) {
        // One pick serves all four cups, so every layer gets the same flavour and no flight home
        // interrupts the pouring.
        pick(cone);
        for (int cup = 1; cup <= 4; ++cup) {
            if (cup == 4) {
                // The last cup's last layer completes the level before it has grown.
                for (int frames = 0; level->levelDone == 0 && frames < 300; ++frames) moveOver(cup);
            } else {
                // Waits until the fourth layer has finished growing before moving on, so cups 1 to
                // 3 are idle and full when the last cup is poured.
                pourUntil(cup, 4);
            }
        }
    }
    // Matches the whole file name and counts since the last clearRecords.
    int played(const std::string& file) {
        const auto p = game.effectsPlayed();
        return static_cast<int>(std::count(p.begin(), p.end(), file));
    }
    // Counts starts, not loops still sounding: two layers begun one after the other give 2 even if
    // a stop follows.
    int pourLoopsStarted() {
        int n = 0;
        for (const auto& r : game.audio().records())
            if (r.op == eng::AudioOp::PlayEffect && r.fileName() == kPour && r.loop) ++n;
        return n;
    }
    bool stoppedEffects() {
        const auto& r = game.audio().records();
        return std::any_of(r.begin(), r.end(), [](const auto& x) { return x.op == eng::AudioOp::StopAllEffects; });
    }

    GameDriver game;
    DesignScale s;
    // Not owned here, and null until open has found the level. It must not be used once the scene
    // has been replaced, which is why the page-turn test reads only globals and searches the tree
    // afterwards.
    CupCake_Level4* level = nullptr;

private:
    float wiggle_ = 1;
};

// GetParam can be called in the initialiser list because gtest sets the parameter before it
// constructs the fixture.
class CupLevel : public ::testing::TestWithParam<eng::Size>, public CupStage {
protected:
    CupLevel() : CupStage(GetParam()) {}
};

// --- the cone row ---

struct RowCase {
    // gtest finds this friend by argument lookup and prints, for example, "3 cones" in a failure
    // message instead of the raw bytes of the struct.
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.flavours.size() << " cones"; }
    std::vector<int> flavours;
    // Design x of the first cone, before scaling; each further cone stands 125 to the right.
    float x0;
};

class CupConeRow : public ::testing::TestWithParam<std::tuple<RowCase, eng::Size>>, public CupStage {
protected:
    // The screen size is the second element of the tuple; the first, the row, is read by the test
    // itself.
    CupConeRow() : CupStage(std::get<1>(GetParam())) {}
};

TEST_P(CupConeRow, oneConePerFlavourMadeStandsInARowAcrossTheTable) {
    const RowCase& c = std::get<0>(GetParam());
    ASSERT_NE(open(c.flavours), nullptr);
    const int n = static_cast<int>(c.flavours.size());
    EXPECT_EQ(level->coneCount, n);
    EXPECT_EQ(game.findAll([](eng::Node* x) {
                  auto* sp = dynamic_cast<eng::Sprite*>(x);
                  // The stream images are named cone_ani…, which also contains "cone_". Without
                  // the second condition each cone would be counted twice.
                  return sp && sp->getFileName().find("cone_") != std::string::npos &&
                         sp->getFileName().find("cone_ani") == std::string::npos;
              }).size(),
              static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        eng::Sprite* cone = level->cones[i];
        ASSERT_NE(cone, nullptr);
        // Index and flavour differ: with {2, 5, 3}, index 1 has flavour 5, so the test expects
        // cone_5.png, tag 5 and x = (215 + 125) * scaleX.
        const int f = c.flavours[i];
        EXPECT_EQ(cone->getFileName(), "cone_" + std::to_string(f) + ".png");
        EXPECT_EQ(cone->getTag(), f);
        EXPECT_NEAR(cone->getPositionX(), (c.x0 + 125 * i) * s.scaleX, 0.01);
        EXPECT_NEAR(cone->getPositionY(), 750 * s.scaleMin, 0.01);
        EXPECT_FLOAT_EQ(cone->getScale(), 0.6f * s.scaleMin);
        EXPECT_EQ(cone->getLocalZOrder(), 0);
        // The stream is a child of its cone, so it travels and scales with it. Its position and
        // scale are in the cone's own space and are compared without any screen factor.
        eng::Sprite* pour = level->pourImages[i];
        ASSERT_NE(pour, nullptr);
        EXPECT_EQ(pour->getParent(), cone);
        EXPECT_EQ(pour->getFileName(), "cone_ani" + std::to_string(f) + "_1.png");
        EXPECT_EQ(pour->getPosition(), Vec2(6, -61));
        EXPECT_FLOAT_EQ(pour->getScale(), 0.65f);
        EXPECT_EQ(pour->getLocalZOrder(), -1);
        EXPECT_FALSE(pour->isVisible());
    }
    // Slots without a flavour stay null, so code walking all six has to check them or stop at
    // coneCount.
    for (int i = n; i < 6; ++i) EXPECT_EQ(level->cones[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CupConeRow,
    ::testing::Combine(::testing::Values(RowCase{{4}, 215}, RowCase{{2, 5, 3}, 215}, RowCase{{1, 2, 3, 4}, 190},
                                         RowCase{{6, 5, 4, 3, 2}, 190}, RowCase{{1, 2, 3, 4, 5, 6}, 65}),
                       ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
    [](const auto& p) {
        // Test names must be unique within the suite. The number of cones is enough to tell the
        // rows apart because no two rows have the same length.
        return std::to_string(std::get<0>(p.param).flavours.size()) + "Cones_" + levels_test::sizeName(std::get<1>(p.param));
    });

// --- the tray, the detectors and the start ---

TEST_P(CupLevel, theTrayHoldsFourEmptyCupsNumberedFromTheUpperLeft) {
    ASSERT_NE(open({1, 2}), nullptr);
    ASSERT_NE(level->tray, nullptr);
    EXPECT_EQ(level->tray->getFileName(), "mold_cup.png");
    EXPECT_NEAR(level->tray->getPositionX(), 384 * s.scaleX, 0.01);
    EXPECT_NEAR(level->tray->getPositionY(), 370 * s.scaleMin, 0.01);
    EXPECT_FLOAT_EQ(level->tray->getScale(), s.scaleMin);

    // The areas are in design coordinates and get scaled below. The rims and layers sit in the
    // tray's own space, so their numbers are compared as they stand.
    const Vec2 areas[4] = {{250, 470}, {515, 470}, {250, 330}, {515, 330}};
    const Vec2 rims[4] = {{197, 222}, {435, 224}, {187, 85}, {445, 85}};
    const Vec2 layers[4][4] = {{{198, 240}, {198, 240}, {199, 254}, {197, 258}},
                               {{436, 238}, {439, 245}, {440, 256}, {436, 258}},
                               {{189, 99}, {188, 105}, {188, 112}, {189, 117}},
                               {{448, 100}, {450, 107}, {447, 112}, {445, 117}}};
    for (int cup = 1; cup <= 4; ++cup) {
        eng::Sprite* a = area(cup);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getFileName(), "detect_hotizontal.png");
        EXPECT_NEAR(a->getPositionX(), areas[cup - 1].x * s.scaleX, 0.01);
        EXPECT_NEAR(a->getPositionY(), areas[cup - 1].y * s.scaleMin, 0.01);
        // The area is stretched by a different factor on each axis, matching the way its position
        // is scaled.
        EXPECT_FLOAT_EQ(a->getScaleX(), 0.7f * s.scaleX);
        EXPECT_FLOAT_EQ(a->getScaleY(), 0.85f * s.scaleMin);
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(a->getOpacity(), 100);
        EXPECT_EQ(a->getLocalZOrder(), 11);
        EXPECT_EQ(a->getTag(), 0);
        ASSERT_NE(rim(cup), nullptr);
        EXPECT_EQ(rim(cup)->getParent(), level->tray);
        EXPECT_EQ(rim(cup)->getPosition(), rims[cup - 1]);
        // 0 means no layer is growing in this cup, so it can take one.
        EXPECT_EQ(rim(cup)->getTag(), 0);
        for (int j = 0; j < 4; ++j) {
            eng::Sprite* l = layer(cup, j);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->getParent(), level->tray);
            EXPECT_EQ(l->getPosition(), layers[cup - 1][j]);
            EXPECT_EQ(l->getFileName(), "mold_cup_image" + std::to_string(j + 1) + ".png");
            // A scale of 0 keeps the layer unseen until it is poured. The image checked above is
            // only a starting one, since pouring replaces it with that of the cone's flavour.
            EXPECT_EQ(l->getScale(), 0);
            EXPECT_EQ(l->getTag(), j + 1);
        }
    }
    // Cup 1 upper left, 2 upper right, 3 lower left, 4 lower right, for the areas and the cups.
    for (auto box : {+[](const CupStage& st, int cup) { return st.game.worldBox(st.area(cup)); },
                     +[](const CupStage& st, int cup) { return st.game.worldBox(st.rim(cup)); }}) {
        // The unary plus turns both captureless lambdas into the same function pointer type;
        // without it the braced list would hold two unrelated types and not compile. Larger y is
        // higher on the screen.
        EXPECT_LT(box(*this, 1).getMidX(), box(*this, 2).getMidX());
        EXPECT_LT(box(*this, 3).getMidX(), box(*this, 4).getMidX());
        EXPECT_GT(box(*this, 1).getMidY(), box(*this, 3).getMidY());
        EXPECT_GT(box(*this, 2).getMidY(), box(*this, 4).getMidY());
    }
    // Drawing order in the tray: every layer of a cup before any rim, later layers over earlier.
    const auto& children = level->tray->getChildren();
    auto at = [&](const eng::Node* n) { return std::find_if(children.begin(), children.end(), [n](const auto& c) { return c.get() == n; }); };
    EXPECT_LT(at(layer(1, 0)), at(layer(1, 3)));
    // Compares the last layer of the last cup with the rim of the first cup, the pair most likely
    // to be out of order if cups were built one by one.
    EXPECT_LT(at(layer(4, 3)), at(rim(1)));

    // Every probe has to exist even though only two flavours were given. This is asserted first
    // because the loop dereferences each one.
    ASSERT_EQ(std::count(level->probes.begin(), level->probes.end(), nullptr), 0);
    for (eng::Sprite* p : level->probes) {
        EXPECT_EQ(p->getFileName(), "detectSpr_img.png");
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->getLocalZOrder(), 11);
        EXPECT_FLOAT_EQ(p->getScaleX(), s.scaleX);
        EXPECT_FLOAT_EQ(p->getScaleY(), s.scaleY);
    }
}

TEST_P(CupLevel, itStartsWithTouchOnTheHandSwingingOverTheConesAndNextHidden) {
    ASSERT_NE(open({3}), nullptr);
    EXPECT_TRUE(inputOn(level));
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FALSE(level->nextItem->isEnabled());
    EXPECT_EQ(level->heldCone, -1);
    EXPECT_EQ(level->levelDone, 0);
    // -1 means the cup has not begun a layer. Later the counter holds the index of the layer last
    // started, so 0 after the first.
    EXPECT_EQ(level->Count1, -1);
    EXPECT_EQ(level->Count4, -1);
    eng::Sprite* hand = level->hintHand1;
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getFileName(), "Indication_Hand.png");
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(hand->getRotation(), 180);
    EXPECT_FLOAT_EQ(hand->getScale(), s.scaleMin);
    // Swing: 150 scaleX to the left in 0.4 s, back, to the right, back.
    const Vec2 spot(384 * s.scaleX, 920 * s.scaleMin);
    // open has already run two frames since the scene started, so they are taken off to land at
    // 0.4 s, the left end. Another 0.8 s covers the way back and the swing to the right, ending at
    // 1.2 s.
    game.stepFor(0.4 - 2 * eng::TestDriver::kFrame);
    EXPECT_NEAR(hand->getPositionX(), spot.x - 150 * s.scaleX, 2 * s.scaleX);
    EXPECT_NEAR(hand->getPositionY(), spot.y, 0.01);
    game.stepFor(0.8);
    EXPECT_NEAR(hand->getPositionX(), spot.x + 150 * s.scaleX, 2 * s.scaleX);
}

// --- picking a cone ---

TEST_P(CupLevel, pickingAConeLiftsItOverTheOthersAndBobsTheHandByTheTray) {
    ASSERT_NE(open({2, 4, 6}), nullptr);
    const Vec2 home = level->cones[1]->getPosition();
    pick(1);
    EXPECT_EQ(level->heldCone, 1);
    EXPECT_EQ(level->coneHome, home);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"tool_pick_up.mp3"});
    EXPECT_FLOAT_EQ(level->cones[1]->getScale(), 0.9f * s.scaleMin);
    // All cones stood at order 0. The pick raises the others to 9 and the chosen one to 10, so it
    // is drawn over them.
    EXPECT_EQ(level->cones[0]->getLocalZOrder(), 9);
    EXPECT_EQ(level->cones[2]->getLocalZOrder(), 9);
    EXPECT_EQ(level->cones[1]->getLocalZOrder(), 10);
    eng::Sprite* hand = level->hintHand1;
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getRotation(), 180);
    EXPECT_EQ(hand->getPosition(), Vec2(340 * s.scaleX, 558 * s.scaleMin));
    game.stepFor(0.2);
    EXPECT_NEAR(hand->getPositionY(), 558 * s.scaleMin - 10, 1);  // the bob's 10 is unscaled
    EXPECT_FLOAT_EQ(hand->getPositionX(), 340 * s.scaleX);
}

TEST_P(CupLevel, aTouchOutsideEveryConePicksNothingAndAMoveThenCarriesNothing) {
    ASSERT_NE(open({1, 2}), nullptr);
    // Well below the cone row, which stands at design y 750.
    game.touchDown(design(384, 100));
    EXPECT_EQ(level->heldCone, -1);
    const Vec2 home = level->cones[0]->getPosition();
    // This point would put a held cone's tip on cup 1, so an unchanged Count1 shows that pouring
    // depends on a cone being held.
    game.touchMove(over(1));
    EXPECT_EQ(level->cones[0]->getPosition(), home);
    EXPECT_EQ(level->Count1, -1);
    game.touchUp(over(1));
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_TRUE(inputOn(level));
}

// Runs at one fixed size with its own stage, because whether neighbouring cones overlap depends on
// the screen.
TEST(CupLevelOverlap, aTouchOnTwoOverlappingConesPicksOnlyTheFirst) {
    CupStage stage({768, 1024});
    ASSERT_NE(stage.open({1, 2, 3, 4, 5, 6}), nullptr);
    const eng::Rect a = stage.game.worldBox(stage.level->cones[0]);
    const eng::Rect b = stage.game.worldBox(stage.level->cones[1]);
    ASSERT_GT(a.getMaxX(), b.getMinX()) << "the six cones' boxes touch at this size";
    // Halfway between the second box's left edge and the first box's right edge lies inside both.
    // With edges at 140 and 150, for instance, the touch is at x = 145.
    stage.game.touchDown({(a.getMaxX() + b.getMinX()) / 2, a.getMidY()});
    EXPECT_EQ(stage.level->heldCone, 0);
    EXPECT_FLOAT_EQ(stage.level->cones[1]->getScale(), 0.6f * stage.s.scaleMin);
    EXPECT_EQ(stage.played("tool_pick_up.mp3"), 1);
}

// --- pouring ---

TEST_P(CupLevel, theTipOverACupPoursALayerThatGrowsAndIsCountedWhenItHasGrown) {
    ASSERT_NE(open({5, 3}), nullptr);
    pick(1);
    game.clearRecords();
    // A single move both carries the cone and starts the layer. No wiggle is used, so the cone's
    // position can be compared exactly with the finger point.
    game.touchMove(over(2));
    EXPECT_EQ(level->cones[1]->getPosition(), over(2));  // the cone follows the finger
    const Vec2 tip = level->probes[1]->getPosition();
    EXPECT_NEAR(tip.x, level->cones[1]->getPositionX() - 95 * s.scaleX, 0.01);
    EXPECT_NEAR(tip.y, level->cones[1]->getPositionY() - 210 * s.scaleMin, 0.01);
    EXPECT_FALSE(level->hintHand1->isVisible());

    eng::Sprite* l = layer(2, 0);
    // Cone index 1 carries flavour 3, which shows up both in the layer's image and in the colour
    // array, already at the start of the growth.
    EXPECT_EQ(l->getFileName(), "mold_cup_image3.png");
    EXPECT_EQ(rim(2)->getTag(), 1);
    EXPECT_EQ(area(2)->getTag(), 0);  // counts finished layers only
    EXPECT_EQ(level->Count2, 0);
    EXPECT_TRUE(game.logged("Count2=0"));
    EXPECT_EQ(cupcake2_color[0], 3);
    EXPECT_EQ(pourLoopsStarted(), 1);
    EXPECT_TRUE(level->pourImages[1]->isVisible());

    // Halfway through, the first layer has half its final scale: 0.7 / 2 = 0.35. The next 0.3 s
    // take it past the end of the growth.
    game.stepFor(0.25);
    EXPECT_NEAR(l->getScale(), 0.35f, 0.03f);
    EXPECT_EQ(area(2)->getTag(), 0);
    game.stepFor(0.3);
    EXPECT_FLOAT_EQ(l->getScale(), 0.7f);
    EXPECT_EQ(area(2)->getTag(), 1);
    EXPECT_EQ(rim(2)->getTag(), 0);
    // The other cups took nothing.
    for (int cup : {1, 3, 4}) {
        EXPECT_EQ(area(cup)->getTag(), 0);
        EXPECT_EQ(layer(cup, 0)->getScale(), 0);
    }
}

TEST_P(CupLevel, theStreamAnimatesWithOneAnimationHoweverManyMovesCome) {
    ASSERT_NE(open({4}), nullptr);
    pick(0);
    eng::Sprite* pour = level->pourImages[0];
    std::set<std::string> frames;
    for (int i = 0; i < 20; ++i) {
        moveOver(1);
        frames.insert(pour->getFileName());
        // If each move started a new animation they would pile up on the sprite. If each move
        // restarted it, the second image would never appear in the set checked below.
        EXPECT_EQ(pour->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(frames, (std::set<std::string>{"cone_ani4_1.png", "cone_ani4_2.png"}));
}

TEST_P(CupLevel, layersGrowFromTheirStartToTheirEndScaleOneAfterAnotherOnlyOnAMove) {
    ASSERT_NE(open({6}), nullptr);
    pick(0);
    // Only the first layer grows from nothing. The later ones begin near full size, and each ends
    // larger than the one before: 0.7, 0.8, 0.9, 0.95.
    const float from[4] = {0, 0.75f, 0.8f, 0.9f};
    const float to[4] = {0.7f, 0.8f, 0.9f, 0.95f};
    for (int j = 0; j < 4; ++j) {
        moveOver(3);
        ASSERT_EQ(rim(3)->getTag(), 1) << "layer " << j;
        EXPECT_EQ(level->Count3, j);
        EXPECT_FLOAT_EQ(layer(3, j)->getScale(), from[j]) << "layer " << j;
        // Held still, the cup takes nothing more, even after the layer has grown.
        game.stepFor(0.6);
        EXPECT_FLOAT_EQ(layer(3, j)->getScale(), to[j]);
        EXPECT_EQ(area(3)->getTag(), j + 1);
        EXPECT_EQ(rim(3)->getTag(), 0);
        EXPECT_EQ(level->Count3, j);
    }
    // A full cup never takes a fifth layer.
    game.clearRecords();
    // Enough moves to start another layer many times over if a full cup could take one. Count3
    // stays at 3, the index of the fourth layer.
    for (int i = 0; i < 40; ++i) moveOver(3);
    EXPECT_EQ(area(3)->getTag(), 4);
    EXPECT_EQ(level->Count3, 3);
    EXPECT_EQ(pourLoopsStarted(), 0);
    EXPECT_EQ(rim(3)->getTag(), 0);
}

TEST_P(CupLevel, theLastLayerOfACupEndsInABurstAtItsCentreWithPraise) {
    ASSERT_NE(open({2}), nullptr);
    pick(0);
    pourUntil(1, 3);
    game.clearRecords();
    moveOver(1);
    game.stepFor(0.55);
    ASSERT_EQ(area(1)->getTag(), 4);
    // The burst is looked for below the fourth layer only, and its position is in that layer's own
    // space, hence half the content size.
    auto bursts = game.findAllOfType<eng::ParticleSystem>(layer(1, 3));
    ASSERT_EQ(bursts.size(), 1u);
    const eng::Size size = layer(1, 3)->getContentSize();
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(played("particle.mp3"), 1);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(game.findAllOfType<eng::ParticleSystem>(layer(1, j)).empty());
}

TEST_P(CupLevel, eachLayerTakesTheFlavourOfTheConeThatPouredItInPouringOrder) {
    ASSERT_NE(open({1, 4, 6}), nullptr);
    // Indices into the row, not flavours: with flavours {1, 4, 6}, cones 2, 0, 1, 2 give layers 6,
    // 1, 4, 6.
    const int cones[4] = {2, 0, 1, 2};
    for (int j = 0; j < 4; ++j) {
        pick(cones[j]);
        pourUntil(4, j + 1);
        game.touchUp(over(4));
        // Touch is off while the cone flies home, so the next pick would be lost without this
        // wait.
        game.stepFor(0.3);
    }
    const int expected[4] = {6, 1, 4, 6};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(cupcake4_color[j], expected[j]) << "element " << j;
        EXPECT_EQ(layer(4, j)->getFileName(), "mold_cup_image" + std::to_string(expected[j]) + ".png");
    }
    for (int cup = 1; cup <= 3; ++cup)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(cupArray(cup)[j], 0);
}

// The tip cannot reach two areas at once with the packaged sizes; the fixture lays cup 3's area
// over cup 1's.
TEST_P(CupLevel, aTipOverTwoCupsPoursIntoTheLowerNumberedOneOnly) {
    ASSERT_NE(open({5}), nullptr);
    // A shift of 10 keeps the two areas almost on top of each other, so a tip at the centre of cup
    // 1 is inside both.
    area(3)->setPosition(area(1)->getPosition() + Vec2(0, 10));
    pick(0);
    moveOver(1);
    EXPECT_EQ(level->Count1, 0);
    EXPECT_EQ(level->Count3, -1);
    EXPECT_EQ(rim(3)->getTag(), 0);
    // While cup 1 is busy the tip still belongs to cup 1: cup 3 gets nothing.
    moveOver(1);
    EXPECT_EQ(level->Count3, -1);
    EXPECT_EQ(cupcake3_color[0], 0);
}

TEST_P(CupLevel, movingFromAGrowingCupToAFreeOneStartsASecondGrowthAtOnce) {
    ASSERT_NE(open({3}), nullptr);
    pick(0);
    game.clearRecords();
    moveOver(1);
    // Being busy is tracked per cup, so cup 2 can begin while cup 1 is still growing. Each start
    // plays its own loop, which gives two.
    moveOver(2);
    EXPECT_EQ(rim(1)->getTag(), 1);
    EXPECT_EQ(rim(2)->getTag(), 1);
    EXPECT_EQ(pourLoopsStarted(), 2);
    game.stepFor(0.55);
    EXPECT_EQ(area(1)->getTag(), 1);
    EXPECT_EQ(area(2)->getTag(), 1);
    EXPECT_EQ(rim(1)->getTag(), 0);
    EXPECT_EQ(rim(2)->getTag(), 0);
}

TEST_P(CupLevel, leavingEveryCupHidesTheStreamAndStopsAllPourLoops) {
    ASSERT_NE(open({3}), nullptr);
    pick(0);
    moveOver(1);
    moveOver(2);
    game.clearRecords();
    game.touchMove(besideTheTray());
    EXPECT_FALSE(level->pourImages[0]->isVisible());
    // One stop is enough for both loops, and nothing else may be recorded by the move.
    ASSERT_EQ(game.audio().records().size(), 1u);
    EXPECT_EQ(game.audio().records()[0].op, eng::AudioOp::StopAllEffects);
    // The growths go on and end normally.
    game.stepFor(0.55);
    EXPECT_EQ(area(1)->getTag(), 1);
    EXPECT_EQ(area(2)->getTag(), 1);
}

TEST_P(CupLevel, overAFullOrBusyCupTheStreamKeepsItsVisibility) {
    ASSERT_NE(open({3}), nullptr);
    pick(0);
    game.touchMove(besideTheTray());
    moveOver(1);  // a layer starts: the stream shows
    game.touchMove(besideTheTray());
    ASSERT_FALSE(level->pourImages[0]->isVisible());
    moveOver(1);  // back over the busy cup: nothing starts, the stream stays hidden
    // Only the start of a layer shows the stream, so coming back to a busy cup does not bring it
    // into view again.
    EXPECT_FALSE(level->pourImages[0]->isVisible());
    EXPECT_EQ(level->Count1, 0);
}

// --- releasing ---

TEST_P(CupLevel, aReleasedConeFliesHomeWithTouchOffWhileItsLayerGoesOnGrowing) {
    ASSERT_NE(open({2, 5}), nullptr);
    const Vec2 home = level->cones[0]->getPosition();
    pick(0);
    moveOver(1);
    game.clearRecords();
    game.touchUp(over(1));
    EXPECT_EQ(level->heldCone, -1);
    EXPECT_FLOAT_EQ(level->cones[0]->getScale(), 0.6f * s.scaleMin);
    EXPECT_FALSE(level->pourImages[0]->isVisible());
    const auto& r = game.audio().records();
    // The put-back sound comes first and the stop second; the indices below rely on that order.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].fileName(), "tool_back_to_place.mp3");
    EXPECT_FALSE(r[0].loop);
    EXPECT_EQ(r[1].op, eng::AudioOp::StopAllEffects);
    EXPECT_FALSE(inputOn(level));

    // The flight is still under way at 0.2 s and over at 0.3 s. Touch stays off in between, so no
    // other cone can be picked before this one is home.
    game.stepFor(0.2);
    EXPECT_NE(level->cones[0]->getPosition(), home);
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.1);
    EXPECT_EQ(level->cones[0]->getPosition(), home);
    EXPECT_TRUE(inputOn(level));
    // The pick-up's order stays.
    EXPECT_EQ(level->cones[0]->getLocalZOrder(), 10);
    EXPECT_EQ(level->cones[1]->getLocalZOrder(), 9);

    // The growth began before the release and has now had 0.6 s in all, so it has ended without a
    // cone being held.
    game.stepFor(0.3);
    EXPECT_EQ(area(1)->getTag(), 1);
    EXPECT_EQ(rim(1)->getTag(), 0);
    EXPECT_EQ(cupcake1_color[0], 2);
}

// --- completion and leaving ---

TEST_P(CupLevel, withOneFlavourEveryLayerOfEveryCupIsThatFlavour) {
    ASSERT_NE(open({4}), nullptr);
    EXPECT_NEAR(level->cones[0]->getPositionX(), 215 * s.scaleX, 0.01);
    // Leaves the last layer still growing, so the step below is needed before cup 4 can show four
    // finished layers.
    fillEveryCup(0);
    game.stepFor(0.6);
    for (int cup = 1; cup <= 4; ++cup) {
        EXPECT_EQ(area(cup)->getTag(), 4);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(cupArray(cup)[j], 4) << "cup " << cup << " layer " << j;
    }
}

TEST_P(CupLevel, theLastLayerStartedEndsTheLevelOnceAndTheNextButtonFollows) {
    ASSERT_NE(open({1, 2}), nullptr);
    fillEveryCup(1);
    // Done at the start of the last layer, before it has grown.
    EXPECT_EQ(level->levelDone, 1);
    // Completion takes this counter one past the last layer index, 3, whereas a cup filled earlier
    // stays at 3.
    EXPECT_EQ(level->Count4, 4);
    EXPECT_EQ(area(4)->getTag(), 3);
    EXPECT_EQ(rim(4)->getTag(), 1);

    // From now on the held cone no longer follows the finger.
    const Vec2 where = level->cones[1]->getPosition();
    for (int i = 0; i < 10; ++i) moveOver(2);
    EXPECT_EQ(level->cones[1]->getPosition(), where);
    game.stepFor(0.3);
    // The button waits for the last layer to finish growing, not for its start, although levelDone
    // is already 1. It is then enabled first and shown about a second later.
    EXPECT_FALSE(level->nextItem->isEnabled());

    game.stepFor(0.25);
    EXPECT_EQ(area(4)->getTag(), 4);
    EXPECT_TRUE(level->nextItem->isEnabled());
    EXPECT_FALSE(level->nextItem->isVisible());

    // A release still sends the cone home; touch comes back after its flight.
    game.touchUp(over(2));
    game.stepFor(0.3);
    EXPECT_EQ(level->cones[1]->getPosition(), level->coneHome);
    // Drops the put-back sound of the release, which would otherwise add to the count of two
    // checked below.
    game.clearRecords();

    game.stepFor(0.9);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_EQ(game.findAllOfType<eng::ParticleSystem>(level->nextItem).size(), 1u);
    EXPECT_TRUE(inputOn(level));
    EXPECT_EQ(played("particle.mp3"), 1);
    EXPECT_EQ(game.effectsPlayed().size(), 2u);  // the sparkle's sound and one praise voice

    // No cone can be picked any more, and no second completion comes.
    pick(0);
    EXPECT_EQ(level->heldCone, -1);
    game.touchUp(centreOf(game, level->cones[0]));
    game.stepFor(2);
    EXPECT_EQ(played("particle.mp3"), 1);
}

TEST_P(CupLevel, nextOpensTheOvenLevelWithAPageTurnAndNoPopUp) {
    ASSERT_NE(open({3, 6}), nullptr);
    fillEveryCup(0);
    game.touchUp(over(4));
    // The button needs both to be visible and to have touch on before a tap can reach it.
    ASSERT_TRUE(game.stepUntil([&] { return level->nextItem->isVisible() && inputOn(level); }, 3));
    // Cleared so that the advert counts at the end cover only the tap and the page turn.
    game.java->clearCalls();
    game.tap(centreOf(game, level->nextItem));
    EXPECT_FALSE(inputOn(level));
    game.stepFor(0.45);
    EXPECT_TRUE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_EQ(indexScene, 1);
    ASSERT_TRUE(game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 1.2));
    game.step(2);
    EXPECT_NE(game.findOfType<CupCake_Level4_1>(), nullptr);
    EXPECT_EQ(game.findOfType<CupCake_Level4>(), nullptr);
    EXPECT_EQ(game.javaCallCount("loadAdmob"), 0u);
    EXPECT_EQ(game.javaCallCount("loadChartboost"), 0u);
    // The oven level reads the cups as poured.
    EXPECT_EQ(cupcake1_color[0], 3);
    EXPECT_EQ(cupcake4_color[3], 3);
}

TEST_P(CupLevel, theNextButtonArrivingUnderTheExitPromptLeavesTheLevelDeadUntilItCloses) {
    ASSERT_NE(open({3}), nullptr);
    fillEveryCup(0);
    game.touchUp(over(4));
    // Waits only for the flight home, which ends before the button shows, so the prompt is already
    // open when the button arrives.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 0.5));  // the cone is home
    game.pressKey();
    auto* prompt = game.findOfType<RingAlertExtra>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return level->nextItem->isVisible(); }, 2));
    game.step();
    // Normally the button's arrival leaves touch on. Here the open prompt must keep the level's
    // touch off, or the tap below would turn the page behind it.
    EXPECT_FALSE(inputOn(level));
    game.tap(centreOf(game, level->nextItem));
    game.stepFor(0.5);
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_EQ(game.findOfType<CupCake_Level4_1>(), nullptr);

    game.tap(centreOf(game, prompt->closeButton));
    // Closing the prompt gives touch back, and the same button that ignored the earlier tap now
    // works.
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
    game.tap(centreOf(game, level->nextItem));
    game.stepFor(0.45);
    EXPECT_TRUE(eng::Director::getInstance()->isTransitionRunning());
}

// The screens differ in shape, so an expected position that used scaleX in place of scaleMin would
// fail on at least one of them.
INSTANTIATE_TEST_SUITE_P(Screens, CupLevel, ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

}  // namespace
