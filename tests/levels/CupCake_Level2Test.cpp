/*
 * Opens the mixer level in a simulated game, plays it and checks layout, mixing stages, sounds,
 * the celebration and the hand-over to the next level. A helper borrows the fixture's game driver
 * and offers the player's moves, in the order the level needs: open, wait until the power button
 * is armed, tap it on, wait through three stages, tap it off. The button takes a tap with tag 10
 * and ignores it with tag 9. Layout and a whole visit run on three screen sizes, the finer points
 * of play on the default one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/GridNode.h"
#include "engine/scene/Director.h"
#include "levels/CupCake_Level2.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;

// The celebration may pick whichever of these it likes, so the test looks its choice up in the
// list. The spellings have to match the names the game plays.
const std::vector<std::string> kPraise = {"awesome.mp3",    "fabuslous.mp3",    "fantastic.mp3",
                                          "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                                          "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3"};

// Opens the mixer level straight after launch and plays it as a player would.
class MixerLevel {
public:
    // Keeps a reference and does not own the driver, so a fixture has to declare its game before
    // its mixer.
    explicit MixerLevel(GameDriver& driver) : game(driver), s(DesignScale::fromVisibleSize(driver.visibleSize())) {}

    // The debug flag is a global, set on each call after the launch and before the scene is built,
    // so a value from an earlier test cannot carry over. Records are cleared last, so tests see
    // only what the level does from here on. Returns null if the level is not found.
    CupCake_Level2* open(bool debug = false) {
        game.launch();
        isDebug = debug;
        eng::Director::getInstance()->runWithScene(CupCake_Level2::createScene());
        game.step();
        level = game.findOfType<CupCake_Level2>();
        game.clearRecords();
        return level;
    }
    // Until the power button is armed and touch is on.
    bool waitArmed(double seconds = 2) {
        // Tag and touch are separate conditions: an open prompt can keep input off while the
        // button is armed. Needs a successful open first, as the level pointer is used unchecked.
        return game.stepUntil([this] { return level->powerButton->getTag() == 10 && inputOn(level); }, seconds);
    }
    void tapPower() { game.tap(centreOf(game, level->powerButton)); }
    // Ready, switched on, through the three stages and armed again: 16.3 s after the tap.
    void mixToTheEnd() {
        // The second wait works because the tap takes the tag back to 9 at once; otherwise it
        // would end immediately. The third stage comes at 15 s, the button a second later and the
        // hint's touch-on 0.3 s after that, so 17 s is enough.
        ASSERT_TRUE(waitArmed());
        tapPower();
        ASSERT_TRUE(waitArmed(17));
    }
    std::string batterImage() const { return level->batter->getFileName(); }
    size_t particlesOn(eng::Node* node) const {
        // Counts direct children, so a burst on the bowl's front is not counted for the bowl
        // itself.
        size_t n = 0;
        for (const auto& child : node->getChildren())
            if (dynamic_cast<eng::ParticleSystem*>(child.get())) ++n;
        return n;
    }
    bool played(const std::string& file) const {
        const auto effects = game.effectsPlayed();
        return std::find(effects.begin(), effects.end(), file) != effects.end();
    }

    GameDriver& game;
    DesignScale s;
    CupCake_Level2* level = nullptr;
};

// The layout, on each screen size.

struct ChildRow {
    // One expected sprite in the bowl, in drawing order. Positions are in the bowl's own space and
    // therefore not scaled to the screen.
    const char* image;
    Vec2 at;
    float scale;
};

class MixerLayoutTest : public ::testing::TestWithParam<eng::Size> {
protected:
    // Members are built in the order they are declared, so the game exists before the helper takes
    // its reference and reads the visible size.
    MixerLayoutTest() : game({GetParam()}), mixer(game) {}
    GameDriver game;
    MixerLevel mixer;
};

// Compares the freshly opened level with fixed values: first the props on the layer, then the
// contents of the bowl, then the parts on the mixer head.
TEST_P(MixerLayoutTest, propsStandWhereTheLevelPutsThemInDrawingOrder) {
    CupCake_Level2* level = mixer.open();
    ASSERT_NE(level, nullptr);
    const DesignScale& s = mixer.s;
    // Here y is multiplied by scaleMin and not by scaleY as in the bowl level, so the height
    // follows the size of the props. The ASSERT leaves only the lambda; the checks after the call
    // still run.
    auto expectOnLayer = [&](const eng::Node* n, Vec2 design, int z) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getParent(), level);
        EXPECT_NEAR(n->getPositionX(), design.x * s.scaleX, 0.01);
        EXPECT_NEAR(n->getPositionY(), design.y * s.scaleMin, 0.01);
        EXPECT_FLOAT_EQ(n->getScale(), s.scaleMin);
        EXPECT_EQ(n->getLocalZOrder(), z);
    };
    expectOnLayer(level->mixerBase, {324, 476}, 0);
    expectOnLayer(level->bowl, {418, 362}, 0);
    expectOnLayer(level->mixerHead, {324, 476}, 0);
    // Order 11 puts the hand above the three props, which share order 0.
    expectOnLayer(level->hintHand1, {310, 640}, 11);
    EXPECT_EQ(level->mixerBase->getFileName(), "scene2_mixer.png");
    EXPECT_EQ(level->bowl->getFileName(), "scene1_bowl_back.png");
    EXPECT_EQ(level->mixerHead->getFileName(), "scene2_mixer1.png");
    EXPECT_EQ(level->hintHand1->getFileName(), "Indication_Hand.png");
    EXPECT_FALSE(level->hintHand1->isVisible());

    // The base under the bowl under the head, all after the background.
    const auto& layer = level->getChildren();
    // The three props have the same z order, so their place in the child list decides which covers
    // which. A node that is not in the list would get the list's size as its index.
    auto indexOf = [&](const eng::Node* n) {
        return std::find_if(layer.begin(), layer.end(), [n](const auto& c) { return c.get() == n; }) - layer.begin();
    };
    EXPECT_LT(indexOf(level->background), indexOf(level->mixerBase));
    EXPECT_LT(indexOf(level->mixerBase), indexOf(level->bowl));
    EXPECT_LT(indexOf(level->bowl), indexOf(level->mixerHead));

    // The bowl still holds the ingredients as the bowl level left them, then the batter on the
    // grid node, then the front rim.
    const ChildRow kBowl[] = {{"scene1_bowl_flour.png", {190, 186}, 1},   {"scene1_suger.png", {114, 193}, 0.6f},
                              {"scene1_soda.png", {265, 188}, 0.6f},      {"scene1_butter.png", {193, 188}, 1},
                              {"scene1_bowl_vanilla.png", {193, 202}, 1}, {"scne1_egg_ani6.png", {152, 325}, 1},
                              {"scne1_egg_ani6.png", {228, 331}, 1},      {"scene1_bowl_water.png", {183, 195}, 1}};
    const auto& inBowl = level->bowl->getChildren();
    // Eight ingredients plus the grid node and the front rim make ten. The count is asserted
    // because the loop indexes into the list.
    ASSERT_EQ(inBowl.size(), std::size(kBowl) + 2);
    for (size_t i = 0; i < std::size(kBowl); ++i) {
        auto* sprite = dynamic_cast<eng::Sprite*>(inBowl[i].get());
        ASSERT_NE(sprite, nullptr) << i;
        EXPECT_EQ(sprite->getFileName(), kBowl[i].image);
        EXPECT_EQ(sprite->getPosition(), kBowl[i].at) << kBowl[i].image;
        EXPECT_FLOAT_EQ(sprite->getScale(), kBowl[i].scale) << kBowl[i].image;
    }
    EXPECT_EQ(inBowl[std::size(kBowl)].get(), level->gridNode);
    EXPECT_EQ(level->gridNode->getPosition(), Vec2(0, 0));
    // The grid is off until the mixer runs, and the batter already sits on it at opacity 0, so
    // switching on needs no new sprites.
    EXPECT_FALSE(level->gridNode->isGridActive());
    ASSERT_EQ(level->batter->getParent(), level->gridNode);
    EXPECT_EQ(level->batter->getFileName(), "scene2_bowl_ani1.png");
    EXPECT_EQ(level->batter->getPosition(), Vec2(188, 199));
    EXPECT_EQ(level->batter->getOpacity(), 0);
    EXPECT_EQ(inBowl.back().get(), level->bowlFront);
    EXPECT_EQ(level->bowlFront->getFileName(), "scene1_bowl_front.png");
    const eng::Size front = level->bowlFront->getContentSize();
    EXPECT_EQ(level->bowlFront->getPosition(), Vec2(front.width / 2, front.height / 2));

    // On the head: the beater behind it, the power button and the lamp.
    ASSERT_EQ(level->beater->getParent(), level->mixerHead);
    EXPECT_EQ(level->beater->getFileName(), "mixer_1.png");
    EXPECT_EQ(level->beater->getPosition(), Vec2(328, 332));
    EXPECT_EQ(level->beater->getLocalZOrder(), -1);
    ASSERT_EQ(level->powerButton->getParent(), level->mixerHead);
    EXPECT_EQ(level->powerButton->getFileName(), "scene2_off_btn.png");
    EXPECT_EQ(level->powerButton->getPosition(), Vec2(215, 523));
    EXPECT_EQ(level->powerButton->getTag(), 9);
    // The untouched button is fully opaque. After a tap the play tests expect 254, so the two
    // values tell a fresh button from a used one.
    EXPECT_EQ(level->powerButton->getOpacity(), 255);
    ASSERT_EQ(level->lamp->getParent(), level->mixerHead);
    EXPECT_EQ(level->lamp->getFileName(), "scene2_red_light.png");
    EXPECT_EQ(level->lamp->getPosition(), Vec2(147, 524));
}

// The whole visit on every size: ready, mixing through the stages, switched off, celebration,
// Next and the loading hand-off to the flavour level.
TEST_P(MixerLayoutTest, aVisitMixesSwitchesOffCelebratesAndHandsOffToTheFlavourLevel) {
    CupCake_Level2* level = mixer.open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    mixer.tapPower();
    EXPECT_TRUE(level->isMixerOn());
    // Just past the third stage at 15 s. The button is armed and touch confirmed by 16.3 s, which
    // the next wait of 1.5 s covers.
    game.stepFor(15.1);
    EXPECT_EQ(mixer.batterImage(), "scene2_bowl_ani4.png");
    ASSERT_TRUE(mixer.waitArmed(1.5));
    mixer.tapPower();
    EXPECT_EQ(level->lamp->getFileName(), "scene2_red_light.png");
    // Next appears 1.5 s after the switch-off, so this stops just behind it.
    game.stepFor(1.55);
    ASSERT_TRUE(level->nextItem->isVisible());
    ASSERT_TRUE(inputOn(level));
    // Cleared right before the tap so that the counts below cover only what Next sets off.
    game.java->clearCalls();
    game.tap(centreOf(game, level->nextItem));
    game.stepFor(0.45);
    EXPECT_NE(dynamic_cast<RingAlertExtra*>(game.findByTag(101)), nullptr);
    EXPECT_EQ(loadingScreenTag, 3);
    // The result is not checked here. If the transition did not come, the type check at the end
    // would fail.
    game.stepUntil([] { return eng::Director::getInstance()->isTransitionRunning(); }, 1);
    EXPECT_EQ(game.javaCallCount("loadChartboost"), 1u);
    EXPECT_EQ(game.javaCallCount("loadAdmob"), 0u);
    game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3);
    game.step(2);
    // Searched by base class, so the test needs no header of the following level and compares its
    // type name as text. The mixer level's pointer must not be used from here on.
    LevelFrame* now = game.findOfType<LevelFrame>();
    ASSERT_NE(now, nullptr);
    EXPECT_STREQ(now->typeName(), "CupCake_Level3");
}

// One name per screen size, from the same helper as in the bowl level's tests.
INSTANTIATE_TEST_SUITE_P(Screens, MixerLayoutTest,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

// Play on the default size.

class MixerPlayTest : public ::testing::Test {
protected:
    MixerPlayTest() : mixer(game) {}
    // ASSERT cannot be used in a function that returns a value, so this only records the failure.
    // The tests check the pointer again before they use it.
    CupCake_Level2* open() {
        CupCake_Level2* l = mixer.open();
        EXPECT_NE(l, nullptr);
        return l;
    }
    GameDriver game;
    MixerLevel mixer;
};

// Input is already on when the level opens, so only the tag can hold back the first tap. That tap
// comes before frames have run and has to pass without sound or effect.
TEST_F(MixerPlayTest, touchIsOnFromTheStartButTheButtonIsArmedOnlyAfterTheFirstFrames) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(inputOn(level));
    EXPECT_EQ(level->powerButton->getTag(), 9);
    mixer.tapPower();  // ToolEntry has not armed it yet
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_FALSE(level->isMixerOn());
    ASSERT_TRUE(mixer.waitArmed(0.2));
    EXPECT_FALSE(level->isMixerOn());
}

TEST_F(MixerPlayTest, theHintHandBlinksInPlaceWhileTheButtonIsArmed) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    eng::Sprite* hand = level->hintHand1;
    const Vec2 spot = hand->getPosition();
    const float base = mixer.s.scaleMin;
    ASSERT_TRUE(game.stepUntil([&] { return hand->isVisible(); }, 0.2));
    // The three results are gathered over the frames, because the blink's phase at the start is
    // not known. Being shown again counts only after the hand has been hidden once.
    float largest = 0;
    bool hidden = false, shownAgain = false;
    for (int frame = 0; frame < 100; ++frame) {  // 1.67 s: one 1.3-s blink and the start of the next
        game.step();
        largest = std::max(largest, hand->getScale());
        hidden = hidden || !hand->isVisible();
        shownAgain = shownAgain || (hidden && hand->isVisible());
        EXPECT_EQ(hand->getPosition(), spot);
    }
    // The peak may fall between two frames, so one hundredth of the base scale is allowed around
    // the factor 1.1.
    EXPECT_NEAR(largest, 1.1f * base, 0.01f * base);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
}

TEST_F(MixerPlayTest, theFirstTapSwitchesTheMixerOn) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    game.clearRecords();
    mixer.tapPower();
    // These checks run before another frame does, so the tap itself has to make the changes and
    // not an action that finishes later.
    EXPECT_EQ(level->powerButton->getTag(), 9);
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(level->hintHand1->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->powerButton->getOpacity(), 254);
    EXPECT_EQ(level->powerButton->getFileName(), "scene2_on_btn.png");
    EXPECT_EQ(level->lamp->getFileName(), "scene2_green_light.png");
    EXPECT_TRUE(level->isScheduled("MachineAction"));

    // The stirring loop is looked for a few frames after the click. The batter is then partly
    // faded in, and fully visible by 0.55 s.
    game.stepFor(0.1);
    const auto& records = game.audio().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fileName(), "button.mp3");
    EXPECT_FALSE(records[0].loop);
    EXPECT_EQ(records[1].fileName(), "machine_stir.mp3");
    EXPECT_TRUE(records[1].loop);
    EXPECT_TRUE(level->gridNode->isGridActive());
    EXPECT_GT(level->batter->getOpacity(), 0);
    EXPECT_LT(level->batter->getOpacity(), 255);
    game.stepFor(0.45);
    EXPECT_EQ(level->batter->getOpacity(), 255);

    // The beater spins through its three frames, 0.2 s each, round and round.
    std::vector<std::string> frames;
    // Sixty frames are one second, about five pictures of 0.2 s. Only changes are stored, so a
    // picture held for twelve frames appears once in the list.
    for (int frame = 0; frame < 60; ++frame) {
        game.step();
        const std::string& f = level->beater->getFileName();
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    ASSERT_GE(frames.size(), 4u);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_NE(frames[i], "mixer_1.png");
        // The digit is the seventh character, after the six of the prefix. The cycle runs 2, 3, 4
        // and back to 2, so after 4 the test expects 2 and after 2 it expects 3. Picture 1 belongs
        // to the standing beater.
        const int a = frames[i - 1][6] - '0', b = frames[i][6] - '0';  // "mixer_N.png"
        EXPECT_EQ(b, a == 4 ? 2 : a + 1) << frames[i - 1] << " -> " << frames[i];
    }
}

TEST_F(MixerPlayTest, theBatterAdvancesEveryFiveSecondsThreeTimesAndTheButtonIsArmedASecondLater) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    mixer.tapPower();
    struct Stage {
        double at;  // seconds after the tap
        const char* batter;
        int ticks;
    };
    // The rows stand in pairs just before and just after 5, 10 and 15 s, so a change that comes
    // too early fails as well as one that comes too late.
    const Stage kStages[] = {{4.9, "scene2_bowl_ani1.png", 0}, {5.05, "scene2_bowl_ani2.png", 1},
                             {9.95, "scene2_bowl_ani2.png", 1}, {10.05, "scene2_bowl_ani3.png", 2},
                             {14.95, "scene2_bowl_ani3.png", 2}, {15.05, "scene2_bowl_ani4.png", 3}};
    double now = 0;
    for (const Stage& st : kStages) {
        // The number of frames really run is turned back into seconds, so the rounding of one wait
        // does not add up over the following ones.
        now += game.stepFor(st.at - now) * eng::TestDriver::kFrame;
        EXPECT_EQ(mixer.batterImage(), st.batter) << st.at;
        EXPECT_EQ(level->mixTicks, st.ticks) << st.at;
        EXPECT_EQ(level->powerButton->getTag(), 9) << st.at;
    }
    // Checked on both sides of 16 s: at 15.95 s the button is still idle, at about 16.05 s it is
    // armed and the hand follows.
    game.stepFor(15.95 - now);
    EXPECT_EQ(level->powerButton->getTag(), 9);
    EXPECT_FALSE(level->hintHand1->isVisible());
    game.stepFor(0.1);
    EXPECT_EQ(level->powerButton->getTag(), 10);
    EXPECT_TRUE(game.stepUntil([&] { return level->hintHand1->isVisible(); }, 0.1));
    EXPECT_TRUE(level->isMixerOn());
}

TEST_F(MixerPlayTest, tapsWhileTheMixerRunsBeforeItsThirdStageDoNothing) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    mixer.tapPower();
    // The waits add up to 1, 6 and 15.5 s. The last tap falls after the third change at 15 s but
    // before the button is armed at 16 s, so it too must do nothing.
    for (double wait : {1.0, 5.0, 9.5}) {  // taps at about 1, 6 and 15.5 s
        game.stepFor(wait);
        game.clearRecords();
        mixer.tapPower();
        EXPECT_TRUE(game.effectsPlayed().empty()) << wait;
        EXPECT_EQ(level->lamp->getFileName(), "scene2_green_light.png");
        EXPECT_TRUE(level->isScheduled("MachineAction"));
    }
}

TEST_F(MixerPlayTest, waitingAfterTheThirdStageKeepsTheMixerRunningAndChangesNothing) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(mixer.mixToTheEnd());
    game.clearRecords();
    game.stepFor(20);
    // The clock keeps ticking past the third stage. About 36.3 s after the tap gives seven ticks
    // of 5 s, while the picture stays at the fourth.
    EXPECT_GE(level->mixTicks, 7);
    EXPECT_EQ(mixer.batterImage(), "scene2_bowl_ani4.png");
    EXPECT_TRUE(game.audio().records().empty());  // the loop goes on: nothing stopped or replayed
    EXPECT_GT(level->beater->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->gridNode->isGridActive());
    EXPECT_EQ(level->powerButton->getTag(), 10);
}

TEST_F(MixerPlayTest, theSecondTapSwitchesOffAndTheCelebrationShowsNextAfterOneAndAHalfSeconds) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(mixer.mixToTheEnd());
    game.clearRecords();
    mixer.tapPower();
    // From here to the check of the sounds no frame has run, so the tap alone stops the clock, the
    // beater and the grid. The batter keeps its last picture.
    EXPECT_FALSE(level->isScheduled("MachineAction"));
    EXPECT_EQ(level->powerButton->getTag(), 9);
    EXPECT_EQ(level->powerButton->getOpacity(), 254);
    EXPECT_EQ(level->powerButton->getFileName(), "scene2_off_btn.png");
    EXPECT_EQ(level->lamp->getFileName(), "scene2_red_light.png");
    EXPECT_EQ(level->beater->getFileName(), "mixer_1.png");
    EXPECT_EQ(level->beater->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(level->gridNode->isGridActive());
    EXPECT_FALSE(level->hintHand1->isVisible());
    EXPECT_EQ(mixer.batterImage(), "scene2_bowl_ani4.png");
    EXPECT_EQ(level->batter->getOpacity(), 255);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});

    // The stop of the loop is recorded one frame after the click, not within the tap.
    game.step();
    ASSERT_EQ(game.audio().records().size(), 2u);
    EXPECT_EQ(game.audio().records()[1].op, eng::AudioOp::StopAllEffects);

    // Burst on the bowl front at 0.5 s, fireworks at 1 s, Next with its sparkle at 1.5 s.
    game.stepFor(0.45);
    // About 0.47 s after the tap nothing may show yet. Another 0.1 s passes the mark of 0.5 s and
    // brings the burst.
    EXPECT_EQ(mixer.particlesOn(level->bowlFront), 0u);
    game.stepFor(0.1);
    ASSERT_EQ(mixer.particlesOn(level->bowlFront), 1u);
    const eng::Size front = level->bowlFront->getContentSize();
    EXPECT_EQ(game.findOfType<eng::ParticleSystem>(level->bowlFront)->getPosition(),
              Vec2(front.width / 2, front.height / 2));
    const auto effects = game.effectsPlayed();
    // Click, burst sound and one praise. The size is asserted because the third entry is read
    // below.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[1], "particle.mp3");
    EXPECT_NE(std::find(kPraise.begin(), kPraise.end(), effects[2]), kPraise.end());
    EXPECT_EQ(mixer.particlesOn(level->background), 0u);

    game.stepFor(0.5);
    EXPECT_EQ(mixer.particlesOn(level->background), 4u);
    // At about 1.07 s the fireworks are up but Next must still be hidden and disabled, so it
    // cannot be tapped early.
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FALSE(level->nextItem->isEnabled());

    game.stepFor(0.5);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_TRUE(level->nextItem->isEnabled());
    EXPECT_EQ(mixer.particlesOn(level->nextItem), 1u);
    EXPECT_TRUE(inputOn(level));
    // Two more sounds than at the burst, played between the fireworks and the moment Next appears.
    EXPECT_EQ(game.effectsPlayed().size(), 5u);
}

TEST_F(MixerPlayTest, afterSwitchingOffThePowerButtonNeverReactsAgain) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(mixer.mixToTheEnd());
    mixer.tapPower();
    // Remembered after the switch-off, so the later comparison does not depend on how many ticks
    // the mixing took.
    const int ticks = level->mixTicks;
    // Lets the celebration end first, since its sounds would otherwise show up in the records
    // cleared below.
    game.stepFor(3);
    for (int i = 0; i < 2; ++i) {
        game.clearRecords();
        mixer.tapPower();
        // Longer than the 5 s between two stages, so a clock started again by the tap would be
        // noticed. The second round makes sure the first tap changed nothing.
        game.stepFor(6);
        EXPECT_TRUE(game.effectsPlayed().empty());
        EXPECT_EQ(level->lamp->getFileName(), "scene2_red_light.png");
        EXPECT_EQ(level->mixTicks, ticks);
        EXPECT_EQ(mixer.batterImage(), "scene2_bowl_ani4.png");
        EXPECT_EQ(level->beater->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(MixerPlayTest, anOpenPopUpDoesNotStopTheMixingClock) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    game.stepFor(0.5);  // the hint's touch-on is past
    mixer.tapPower();
    // One second before the prompt and 4.1 s under it make 5.1 s, just past the first stage at 5
    // s. If the prompt halted the clock, the count would still be 0.
    game.stepFor(1);
    game.pressKey();
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_FALSE(inputOn(level));
    game.stepFor(4.1);
    EXPECT_EQ(level->mixTicks, 1);
    EXPECT_EQ(mixer.batterImage(), "scene2_bowl_ani2.png");
}

// The level's own touch-on, 0.3 s after the hint or at the end of the celebration, leaves
// the input of a level under an open exit prompt off: the prompt gives it back when it closes.
TEST_F(MixerPlayTest, anExitPromptOpenedBeforeTheHintsTouchOnKeepsTheLevelsInputOff) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    // Waits for the tag alone, to open the prompt in the 0.3 s between the hint and its touch-on.
    // The 0.4 s that follow take the test past that moment.
    ASSERT_TRUE(game.stepUntil([&] { return level->powerButton->getTag() == 10; }, 0.2));
    game.pressKey();
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    game.stepFor(0.4);
    EXPECT_FALSE(inputOn(level));
    // A second press while the prompt is open must not stack another one on top, so one is still
    // found.
    game.pressKey();
    EXPECT_EQ(game.findAllOfType<RingAlertExtra>().size(), 1u);
    game.tap(centreOf(game, game.findOfType<RingAlertExtra>()->closeButton));
    EXPECT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
}

// The prompt opens 0.2 s after the switch-off and 1.4 s more lead past the end of the celebration
// at 1.5 s. Next then appears, but input stays off until the prompt is closed.
TEST_F(MixerPlayTest, anExitPromptOpenedDuringTheCelebrationKeepsTheLevelsInputOff) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_NO_FATAL_FAILURE(mixer.mixToTheEnd());
    mixer.tapPower();
    game.stepFor(0.2);
    game.pressKey();
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    game.stepFor(1.4);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_FALSE(inputOn(level));
    game.tap(centreOf(game, game.findOfType<RingAlertExtra>()->closeButton));
    EXPECT_TRUE(game.stepUntil([&] { return inputOn(level); }, 1));
}

TEST_F(MixerPlayTest, tapsBesideTheButtonDragsAndReleasesOnlyRecordThePointAndLogIt) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(mixer.waitArmed());
    const eng::Rect button = game.worldBox(level->powerButton);
    // Five units right of the button's edge at the same height: a near miss that an oversized
    // touch area would catch.
    const Vec2 beside(button.getMaxX() + 5, button.getMidY());
    const Vec2 end(200, 300);
    game.clearRecords();
    game.touchDown(beside);
    game.touchMove({250, 350});
    game.touchMove(end);
    game.touchUp(end);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_FALSE(level->isMixerOn());
    EXPECT_EQ(level->powerButton->getTag(), 10);
    // The level keeps the last point of the touch, so the first move to (250, 350) must be
    // overwritten. The same point is also kept in the spaces of the bowl and the mixer head.
    EXPECT_EQ(level->touchPoint, end);
    EXPECT_EQ(level->bowlPoint, level->bowl->convertToNodeSpace(end));
    EXPECT_EQ(level->mixerPoint, level->mixerHead->convertToNodeSpace(end));
    // The expected lines are built with the same %f format as the log, so the bowl's coordinates
    // match to six decimals.
    char move[64], bowl[64];
    std::snprintf(move, sizeof move, "Move: X= %f  and  Y=%f", end.x, end.y);
    std::snprintf(bowl, sizeof bowl, "temploc loc: X= %f  and  Y=%f", level->bowlPoint.x, level->bowlPoint.y);
    EXPECT_TRUE(game.logged(move)) << move;
    EXPECT_TRUE(game.logged(bowl)) << bowl;
}

TEST_F(MixerPlayTest, delaySoundKnowsOnlyTheLoopAndTheStop) {
    CupCake_Level2* level = open();
    ASSERT_NE(level, nullptr);
    // These are the direct neighbours of the two numbers that do something, 1 for the loop and 99
    // for the stop, so a range check in place of an exact match would be caught.
    for (int n : {0, 2, 98, 100}) level->DelaySound(n);
    EXPECT_TRUE(game.audio().records().empty());
    level->DelaySound(1);
    level->DelaySound(99);
    const auto& records = game.audio().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fileName(), "machine_stir.mp3");
    EXPECT_TRUE(records[0].loop);
    EXPECT_EQ(records[1].op, eng::AudioOp::StopAllEffects);
}

}  // namespace
