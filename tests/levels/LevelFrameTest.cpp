/*
 * Runs the cupcake levels inside a GameDriver and checks the frame they share: background, menu
 * drawer, sound, home, next and more-games buttons, exit prompt and the change to the following
 * level. Tables of expected values feed the parameterised tests, which open a level, send taps,
 * key presses and time steps, then read the level's fields, the recorded audio and Java calls, and
 * game globals. RingIndex, AlertIndexEx and loadingScreenTag are globals through which pop-ups and
 * levels signal each other, so tests set or check them directly. Levels may start with input off,
 * so input is usually handed back before a tap, and records are cleared just before the action
 * whose sounds or calls are counted.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/settings/Settings.h"
#include "finish/CupCake_Level6.h"
#include "promo/MyAds.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/Splash.h"
#include "tests/levels/LevelFixture.h"

namespace {

using eng::Vec2;
using levels_test::centreOf;
using levels_test::inputOn;
using levels_test::Opener;

// One row of expected start values for a level. PrintTo is a friend so that GoogleTest finds it by
// argument-dependent lookup and prints the level's name in failure messages instead of raw bytes.
struct LevelCase {
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Opener open;
    int indexScene;  // -1: not opened by a level opener
    // False means the level must hide the banner and leave AdManage true.
    bool banner;
    const char* background;
    bool tables;
    // Design-unit factor for slackY, which is expected to be (scaleY - scaleMin) * k. The product
    // is 0 whenever scaleY is the smaller scale, so k has an effect only where there is spare
    // height.
    float k;
    bool touchOffAtStart;
    bool decorating;  // no more-games button; next live from the start; replay button
    Vec2 next;
    // Local z order of the menu node; it differs between levels, 14 to 16 in the table.
    int menuZ;
};

const LevelCase kLevels[] = {
    {"CupCake_Level1", &ScreenManager::onCupCake_Level1, 1, true, "scene_bg.png", false, 298, true, false, {700, 840}, 15},
    {"CupCake_Level2", &levels_test::openLevel2, -1, true, "scene_bg.png", false, 0, false, false, {700, 840}, 15},
    {"CupCake_Level3", &ScreenManager::onCupCake_Level3, 1, true, "scene_bg2.png", true, 0, false, false, {710, 210}, 16},
    {"CupCake_Level4", &ScreenManager::onCupCake_Level4, 1, true, "scene_bg2.png", true, 0, false, false, {710, 210}, 15},
    {"CupCake_Level4_1", &ScreenManager::onCupCake_Level4_1, 1, true, "scene_bg2.png", true, 0, true, false, {700, 855}, 15},
    {"CupCake_Level5", &ScreenManager::onCupCake_Level5, 1, false, "scene_bg.png", false, 0, true, false, {700, 840}, 15},
    {"CupCake_Level6", &ScreenManager::onCupCake_Level6, 1, false, "scene_bg.png", false, 383, true, true, {700, 960}, 14},
};

// Each test runs for a level row paired with a screen size. GetParam is already valid while the
// fixture is constructed, so the driver and the expected scale can both be built from the same
// size, which keeps expected positions in step with the screen the game sees.
class LevelFrameTest : public ::testing::TestWithParam<std::tuple<LevelCase, eng::Size>> {
protected:
    LevelFrameTest() : game({size()}), s(DesignScale::fromVisibleSize(size())) {}
    const LevelCase& lc() const { return std::get<0>(GetParam()); }
    eng::Size size() const { return std::get<1>(GetParam()); }

    // Returns null when the level did not open. The checks in here are EXPECT because ASSERT needs
    // a function returning void, so each caller has to assert the pointer before using it.
    LevelFrame* open(bool debug = false) {
        LevelFrame* level = levels_test::openThroughGame(game, lc().open, debug);
        EXPECT_NE(level, nullptr);
        if (level) {
            EXPECT_STREQ(level->typeName(), lc().name);
        }
        return level;
    }
    // Input as a closed pop-up gives it back.
    void giveInputBack() {
        // The value 20 is the close signal. The level acts on it during a frame, so without the
        // step that follows input would still be off for the next tap.
        RingIndex = 20;
        game.step();
    }
    // Scales x and y separately, so a design x of 700 with a scaleX of 0.5 is expected at 350. The
    // ASSERT on a null node leaves just this helper; the calling test carries on with its next
    // check.
    void expectAt(const eng::Node* n, Vec2 design) {
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->getPositionX(), design.x * s.scaleX, 0.01) << n->typeName();
        EXPECT_NEAR(n->getPositionY(), design.y * s.scaleY, 0.01) << n->typeName();
    }

    GameDriver game;
    DesignScale s;
};

TEST_P(LevelFrameTest, initSetsTheBannerAreaBackgroundMenuAndStartInputOfTheLevel) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    // AdManage is the inverse of the row's banner flag: false for levels with a banner, true for
    // CupCake_Level5 and CupCake_Level6.
    EXPECT_EQ(AdManage, !lc().banner);
    if (lc().banner) {
        EXPECT_GE(game.javaCallCount("showAd"), 1u);
    } else {
        // A level without a banner must not ask for one even briefly, so the count is exactly
        // zero, while repeated hideAd calls are accepted.
        EXPECT_EQ(game.javaCallCount("showAd"), 0u);
        EXPECT_GE(game.javaCallCount("hideAd"), 1u);
    }
    // CupCake_Level2 is opened by a test helper rather than a ScreenManager opener, so its row
    // holds -1 and indexScene is left unchecked.
    if (lc().indexScene >= 0) {
        EXPECT_EQ(indexScene, lc().indexScene);
    }

    eng::Node* ads = level->getChildByTag(500);
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(dynamic_cast<MyAds*>(ads), nullptr);
    EXPECT_EQ(ads->getLocalZOrder(), 105);

    eng::Node* bg = game.findByImage(lc().background, level);
    ASSERT_NE(bg, nullptr);
    // The image lookup and the level's own field must lead to the same node, which rules out a
    // second copy of the background.
    EXPECT_EQ(bg, level->background);
    expectAt(bg, {384, 512});
    EXPECT_FLOAT_EQ(bg->getScaleX(), s.scaleX);
    EXPECT_FLOAT_EQ(bg->getScaleY(), s.scaleY);
    eng::Node* table = game.findByImage("scene_bg_table.png", level);
    eng::Node* table1 = game.findByImage("scene_bg_table1.png", level);
    EXPECT_EQ(table != nullptr, lc().tables);
    EXPECT_EQ(table1 != nullptr, lc().tables);
    // The tables' heights follow scaleMin rather than scaleY, so expectAt, which scales y by
    // scaleY, does not fit here.
    if (lc().tables) {
        EXPECT_NEAR(table->getPositionY(), 260 * s.scaleMin, 0.01);
        EXPECT_NEAR(table1->getPositionY(), 695 * s.scaleMin, 0.01);
        EXPECT_FLOAT_EQ(table->getScale(), s.scaleMin);
    }
    // With scaleY 1.5, scaleMin 1 and k 298 this expects 149; rows with k 0 expect 0 at any size.
    EXPECT_FLOAT_EQ(level->slackY, (s.scaleY - s.scaleMin) * lc().k);

    EXPECT_EQ(level->menu->getLocalZOrder(), lc().menuZ);
    EXPECT_EQ(level->menu->getPosition(), Vec2(0, 0));
    // With the drawer closed, the home and sound items sit hidden exactly under the menu button,
    // which is where they slide out from.
    expectAt(level->menuButton, {68, 960});
    expectAt(level->homeItem, {68, 960});
    expectAt(level->soundItem, {68, 960});
    EXPECT_FALSE(level->homeItem->isVisible());
    EXPECT_FALSE(level->soundItem->isVisible());
    EXPECT_FLOAT_EQ(level->menuButton->getScale(), s.scaleMin);
    expectAt(level->nextItem, lc().next);
    // The next button starts hidden and disabled as a pair, except in the decorating level.
    // Checking both matters, since a hidden item that stays enabled is a different state from one
    // that is off.
    EXPECT_EQ(level->nextItem->isVisible(), lc().decorating);
    EXPECT_EQ(level->nextItem->isEnabled(), lc().decorating);
    EXPECT_EQ(level->moreGamesItem != nullptr, !lc().decorating);
    EXPECT_EQ(game.findByImage("BT_Level_MoreApps.png", level) != nullptr, !lc().decorating);
    if (lc().decorating) {
        expectAt(level->replayItem, {700, 845});
        EXPECT_EQ(level->nextItem->getTag(), 0);
    } else {
        expectAt(level->moreGamesItem, {700, 960});
        // The more-games button is already animating when the level opens, before any press.
        EXPECT_GT(level->moreGamesItem->getNumberOfRunningActions(), 0u);
    }
}

// The debug flag overrides the row's start state, which is what lets later tests tap next without
// playing the level through.
TEST_P(LevelFrameTest, withDebugOnTheNextButtonIsLiveFromTheStart) {
    LevelFrame* level = open(true);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_TRUE(level->nextItem->isEnabled());
}

TEST_P(LevelFrameTest, theDrawerOpensAndClosesAndIgnoresASecondPressDuringItsPulse) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    giveInputBack();
    // The centre is taken once, at rest, and reused for all three taps.
    const Vec2 menuAt = centreOf(game, level->menuButton);
    game.clearRecords();
    game.tap(menuAt);
    // The flag flips at the tap itself, not when the slide ends, so it can be checked before any
    // time passes.
    EXPECT_TRUE(level->drawerOpen);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_FALSE(level->menuButton->isEnabled());
    EXPECT_FALSE(level->homeItem->isEnabled());
    game.stepFor(0.1);
    EXPECT_NEAR(level->menuButton->getScale(), 1.05f * s.scaleMin, 0.01 * s.scaleMin);
    game.tap(menuAt);  // still in the pulse: the button is off
    // Had the second tap been accepted, the flag would have flipped back to false.
    EXPECT_TRUE(level->drawerOpen);
    // About 0.22 seconds after the first tap the pulse and slide are over: the buttons are live
    // again and the items stand 110 design units apart, at x 178 and 288 from the menu button's
    // 68.
    game.stepFor(0.12);
    EXPECT_TRUE(level->menuButton->isEnabled());
    EXPECT_TRUE(level->homeItem->isEnabled());
    EXPECT_TRUE(level->soundItem->isEnabled());
    EXPECT_TRUE(level->homeItem->isVisible());
    expectAt(level->homeItem, {178, 960});
    expectAt(level->soundItem, {288, 960});

    game.tap(menuAt);
    EXPECT_FALSE(level->drawerOpen);
    game.stepFor(0.1);
    EXPECT_TRUE(level->homeItem->isVisible());  // still sliding back
    // The items are hidden only once they are back at x 68. Hiding them at the tap would fail the
    // check made at 0.1 seconds, and leaving them visible fails the ones made at 0.25.
    game.stepFor(0.15);
    EXPECT_FALSE(level->homeItem->isVisible());
    EXPECT_FALSE(level->soundItem->isVisible());
    expectAt(level->homeItem, {68, 960});
    EXPECT_TRUE(level->menuButton->isEnabled());
}

TEST_P(LevelFrameTest, homeStopsTheEffectsAndReturnsToTheTitleAtOnce) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    giveInputBack();
    game.tap(centreOf(game, level->menuButton));
    // Lets the drawer finish opening. Before that the home item is disabled and still near the
    // menu button, so a centre read too early would aim the tap at the wrong place.
    game.stepFor(0.25);
    const Vec2 homeAt = centreOf(game, level->homeItem);
    game.clearRecords();
    game.tap(homeAt);
    const auto& records = game.audio().records();
    ASSERT_GE(records.size(), 2u);
    // The order matters: the click has to be played after all effects are stopped, or the stop
    // would cut it off too.
    EXPECT_EQ(records[0].op, eng::AudioOp::StopAllEffects);
    EXPECT_EQ(records[1].fileName(), "button.mp3");
    // One frame is enough because home replaces the scene directly, with no transition during
    // which both scenes would exist.
    game.step();
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_NE(game.findOfType<Splash>(), nullptr);
    EXPECT_EQ(game.findOfType<LevelFrame>(), nullptr);
}

// Looked at on the first frame of the change, before the level's own play can switch it.
TEST_P(LevelFrameTest, theLevelStartsWithTheInputItsRowSays) {
    // Launches and opens by hand instead of through open(), so that exactly one frame runs between
    // the opener and the check.
    game.launch();
    lc().open();
    game.step();
    LevelFrame* level = game.findOfType<LevelFrame>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(inputOn(level), !lc().touchOffAtStart);
}

TEST_P(LevelFrameTest, theBackKeyOpensTheExitPromptOnlyWhileTheMenuIsOn) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    // A level whose own play has already switched input on skips the "off" half.
    if (!inputOn(level)) {
        // With input off the key press must be ignored, so no prompt may appear.
        game.pressKey();
        EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
        giveInputBack();
    }
    game.clearRecords();
    game.pressKey();
    auto* prompt = game.findOfType<RingAlertExtra>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), level);
    EXPECT_EQ(prompt->getLocalZOrder(), 101);
    // The loading hand-off uses the same RingAlertExtra class and z order; AlertIndexEx tells them
    // apart, 51 for the exit prompt and 199 for the hand-off.
    EXPECT_EQ(AlertIndexEx, 51);
    EXPECT_FALSE(inputOn(level));
    EXPECT_EQ(game.effectsPlayed().front(), "button.mp3");
    // The open prompt has switched the level's input off, so a second press must not stack another
    // prompt on the first.
    game.pressKey();
    EXPECT_EQ(game.findAllOfType<RingAlertExtra>().size(), 1u);
}

TEST_P(LevelFrameTest, closingTheExitPromptGivesInputBackOnTheFrameAfterTheSignal) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    game.stepFor(1.5);  // past the level's own start-up timeline, if it has one
    giveInputBack();
    game.pressKey();
    auto* prompt = game.findOfType<RingAlertExtra>();
    ASSERT_NE(prompt, nullptr);
    game.tap(centreOf(game, prompt->closeButton));
    game.stepFor(0.2);
    // The tap on the close button does not restore input by itself: it is still off 0.2 seconds
    // later and has to return within the following 0.2.
    EXPECT_FALSE(inputOn(level));
    ASSERT_TRUE(game.stepUntil([&] { return inputOn(level); }, 0.2));
    // RingIndex back at 0 shows that the level has consumed the close signal, so it will not be
    // acted on again in a later frame.
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);
}

TEST_P(LevelFrameTest, theSoundButtonFlipsTheSettingMusicVolumeAndImage) {
    LevelFrame* level = open();
    ASSERT_NE(level, nullptr);
    giveInputBack();
    // The checks below assume that the first tap mutes, so the test stops here if the setting does
    // not start as on.
    ASSERT_TRUE(eng::Settings::instance().getBool("isSound"));
    game.tap(centreOf(game, level->menuButton));
    game.stepFor(0.25);
    const Vec2 soundAt = centreOf(game, level->soundItem);
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    game.tap(soundAt);
    EXPECT_FALSE(eng::Settings::instance().getBool("isSound"));
    EXPECT_EQ(audio.getEffectsVolume(), 0);
    // The music is paused rather than stopped, and the second tap has to bring it back to playing.
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // Looks the image up in the whole scene and then checks its parent, which proves that the
    // sound item itself shows it.
    EXPECT_EQ(game.findByImage("BT_Mute.png")->getParent(), level->soundItem);

    game.stepFor(0.45);
    game.tap(soundAt);
    EXPECT_TRUE(eng::Settings::instance().getBool("isSound"));
    EXPECT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(game.findByImage("BT_Sound.png")->getParent(), level->soundItem);
}

// Brackets the moment of leaving: nothing may have started 0.35 seconds after the tap, and the
// change must be under way by 0.45. Input goes off at the tap, so a second press cannot start the
// change twice.
TEST_P(LevelFrameTest, nextPlaysItsPressAnimationWithInputOffThenLeaves) {
    if (lc().decorating) GTEST_SKIP() << "the decorating level's next button is its own";
    LevelFrame* level = open(true);
    ASSERT_NE(level, nullptr);
    giveInputBack();
    // Cleared so that a value left by an earlier level or test cannot be mistaken for one set by
    // this press.
    loadingScreenTag = 0;
    game.clearRecords();
    game.tap(centreOf(game, level->nextItem));
    EXPECT_FALSE(inputOn(level));
    const auto& records = game.audio().records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].op, eng::AudioOp::StopAllEffects);
    EXPECT_EQ(records[1].fileName(), "button.mp3");
    game.stepFor(0.35);
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_EQ(game.findByTag(101), nullptr);
    EXPECT_EQ(loadingScreenTag, 0);
    game.stepFor(0.1);
    // A level leaves in one of two ways, a direct scene transition or a loading node with tag 101.
    // Either counts here; LevelLeaveTest checks which one belongs to which level.
    const bool left = eng::Director::getInstance()->isTransitionRunning() || game.findByTag(101) != nullptr;
    EXPECT_TRUE(left);
}

// GoogleTest needs unique names made of letters, digits and underscores. The level name alone
// would repeat for the two sizes, so the size is appended.
std::string caseName(const ::testing::TestParamInfo<std::tuple<LevelCase, eng::Size>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + levels_test::sizeName(std::get<1>(info.param));
}

// Seven rows by two sizes, one portrait and one landscape, give 14 runs of each test in the
// fixture.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
                         caseName);

// Where each level's next button leads, once its press animation is over.
struct LeaveCase {
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Opener open;
    int loadingTag;        // > 0: the loading hand-off with this level number
    const char* nextLevel; // the level the hand-off or the direct change opens
};

class LevelLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// Opens with debug on so that next is live, then follows the change through to the level that ends
// up on screen.
TEST_P(LevelLeaveTest, nextLeavesForTheFollowingLevel) {
    GameDriver game;
    LevelFrame* level = levels_test::openThroughGame(game, GetParam().open, true);
    ASSERT_NE(level, nullptr);
    // The same close signal as in giveInputBack, needed because this fixture has no such helper.
    RingIndex = 20;
    game.step();
    game.tap(centreOf(game, level->nextItem));
    // Just past the 0.35 to 0.45 second window in which the press animation ends and the change
    // begins.
    game.stepFor(0.45);
    if (GetParam().loadingTag > 0) {
        // Looked for in the leaving level: the next level may hold a node of the same tag.
        eng::Node* handOff = game.findByTag(101, level);
        ASSERT_NE(handOff, nullptr);
        EXPECT_NE(dynamic_cast<RingAlertExtra*>(handOff), nullptr);
        EXPECT_EQ(handOff->getParent(), level);
        EXPECT_EQ(handOff->getLocalZOrder(), 101);
        EXPECT_EQ(loadingScreenTag, GetParam().loadingTag);
        EXPECT_EQ(AlertIndexEx, 199);
    }
    // Both levels can be in the tree while the transition runs, so the search for the new one
    // waits until it is over and two more frames have passed.
    game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3);
    game.step(2);
    LevelFrame* now = game.findOfType<LevelFrame>();
    ASSERT_NE(now, nullptr);
    EXPECT_STREQ(now->typeName(), GetParam().nextLevel);
}

// The rows form a chain: each nextLevel is the level the following row opens. The decorating level
// is absent because its next button works differently.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLeaveTest,
    ::testing::Values(LeaveCase{"CupCake_Level1", &ScreenManager::onCupCake_Level1, 0, "CupCake_Level2"},
                      LeaveCase{"CupCake_Level2", &levels_test::openLevel2, 3, "CupCake_Level3"},
                      LeaveCase{"CupCake_Level3", &ScreenManager::onCupCake_Level3, 4, "CupCake_Level4"},
                      LeaveCase{"CupCake_Level4", &ScreenManager::onCupCake_Level4, 0, "CupCake_Level4_1"},
                      LeaveCase{"CupCake_Level4_1", &ScreenManager::onCupCake_Level4_1, 0, "CupCake_Level5"},
                      LeaveCase{"CupCake_Level5", &ScreenManager::onCupCake_Level5, 6, "CupCake_Level6"}),
    [](const auto& p) { return std::string(p.param.name); });

// Next_Wait acts only when given the number of the level it is called on. In CupCake_Level2 a 1
// changes nothing, while a 2 adds the loading node in the same call and sets loadingScreenTag to
// 3, the level to come.
TEST(LevelNextWaitTest, aNumberOtherThanTheLevelsOwnDoesNothing) {
    GameDriver game;
    LevelFrame* level = levels_test::openThroughGame(game, &levels_test::openLevel2);
    ASSERT_NE(level, nullptr);
    level->Next_Wait(1);
    // Three frames give a delayed reaction time to show before its absence is checked.
    game.step(3);
    EXPECT_EQ(game.findByTag(101), nullptr);
    EXPECT_TRUE(inputOn(level));
    level->Next_Wait(2);
    EXPECT_NE(game.findByTag(101), nullptr);
    EXPECT_EQ(loadingScreenTag, 3);
}

// The more-games button: the in-app page when online and the catalogue is ready, the store's
// search page when online without it, nothing but the click when offline.
struct MoreGamesCase {
    friend void PrintTo(const MoreGamesCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool online;
    // Removes the Java isConnected method. The game must then behave as if offline, even when the
    // row says online.
    bool dropNetworkCheck;
    bool loadMoreGames;
    bool page;
    bool storeLink;
};

class LevelMoreGamesTest : public ::testing::TestWithParam<std::tuple<MoreGamesCase, eng::Size>> {};

TEST_P(LevelMoreGamesTest, theMoreGamesButtonFollowsTheConnectionAndTheCatalogue) {
    const MoreGamesCase& c = std::get<0>(GetParam());
    GameDriver game({std::get<1>(GetParam()), c.online});
    if (c.dropNetworkCheck) game.java->drop("isConnected");
    LevelFrame* level = levels_test::openThroughGame(game, &levels_test::openLevel2);
    ASSERT_NE(level, nullptr);
    // Set after the level is open, so that these are the values in force when the button is
    // tapped.
    isLoadMoreGames = c.loadMoreGames;
    AlertIndex_MoreGame = 0;
    game.clearRecords();
    game.java->clearCalls();
    game.tap(centreOf(game, level->moreGamesItem));
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    auto* page = game.findOfType<RingAlert_MoreGame>();
    EXPECT_EQ(page != nullptr, c.page);
    if (page) {
        EXPECT_EQ(page->getTag(), 1001);
        EXPECT_EQ(page->getLocalZOrder(), 101);
        EXPECT_EQ(AlertIndex_MoreGame, 200);
    }
    // Only the in-app page takes input away from the level; the store link and the offline click
    // leave it on.
    EXPECT_EQ(inputOn(level), !c.page);
    const auto links = game.java->callsTo("showMoreApps");
    // ASSERT keeps the access to the first link below from running on an empty list.
    ASSERT_EQ(links.size(), c.storeLink ? 1u : 0u);
    if (c.storeLink) {
        EXPECT_EQ(links.front().args, std::vector<std::string>{BuildConfig::kStoreMakerSearch});
    }
    // The button still pulses up to 1.05 times its base scale after the tap, including when the
    // page lies over the level.
    game.stepFor(0.2);
    EXPECT_NEAR(level->moreGamesItem->getScale(), 1.05f * DesignScale::current().scaleMin, 0.01);
}

// Four connection cases by two sizes give eight runs. In the last one online is true and the
// catalogue is ready, yet neither page nor link is expected, because the network check is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMoreGamesTest,
    ::testing::Combine(::testing::Values(MoreGamesCase{"onlineWithCatalogue", true, false, true, true, false},
                                         MoreGamesCase{"onlineWithoutCatalogue", true, false, false, false, true},
                                         MoreGamesCase{"offline", false, false, true, false, false},
                                         MoreGamesCase{"noNetworkCheck", true, true, true, false, false}),
                       ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768})),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + levels_test::sizeName(std::get<1>(p.param));
    });

TEST(LevelSoundCheckTest, withTheMusicAlreadyPlayingALevelChangesNothing) {
    GameDriver game;
    game.launch();
    ASSERT_TRUE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    // A volume of 0.5 is neither the 0 nor the 1 that the sound button sets, so any reset made by
    // the opening level would show.
    eng::AudioEngine::instance().setEffectsVolume(0.5f);
    game.clearRecords();
    ScreenManager::onCupCake_Level3();
    game.step(2);
    for (const auto& r : game.audio().records()) {
        EXPECT_NE(r.op, eng::AudioOp::PlayMusic);
        EXPECT_NE(r.op, eng::AudioOp::SetEffectsVolume);
    }
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.5f);
}

TEST(LevelSoundCheckTest, withSoundOffALevelOpensMuted) {
    GameDriver game;
    game.launch();
    // Changed after launch but before the level opens, so it is the level that has to apply the
    // setting.
    eng::Settings::instance().setBool("isSound", false);
    ScreenManager::onCupCake_Level3();
    game.step(2);
    auto* level = game.findOfType<LevelFrame>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0);
    EXPECT_EQ(game.findByImage("BT_Mute.png")->getParent(), level->soundItem);
}

// CupCake_Level4 is opened first to show that the recipe survives it. Opening CupCake_Level3 first
// would clear the values and leave nothing to keep.
TEST(LevelRecipeTest, theFlavourLevelStartsANewCupcakeAndTheOthersKeepTheRecipe) {
    GameDriver game;
    game.launch();
    // Non-zero values, since a cleared recipe reads as 0 and could not be told from an untouched
    // one.
    var_Fruits_Pop_Selected_Fruits[2] = 4;
    cupcake3_color[1] = 5;
    ScreenManager::onCupCake_Level4();
    game.step(2);
    EXPECT_EQ(var_Fruits_Pop_Selected_Fruits[2], 4);
    EXPECT_EQ(cupcake3_color[1], 5);
    ScreenManager::onCupCake_Level3();
    game.step(2);
    EXPECT_EQ(var_Fruits_Pop_Selected_Fruits[2], 0);
    EXPECT_EQ(cupcake3_color[1], 0);
}

TEST(LevelReplayTest, replayOpensANewVisitOfTheDecoratingLevel) {
    GameDriver game;
    LevelFrame* level = levels_test::openThroughGame(game, &ScreenManager::onCupCake_Level6);
    ASSERT_NE(level, nullptr);
    // The weak pointer turns null once the first visit is destroyed. Without it, finding a
    // CupCake_Level6 at the end would not prove that it is a new one.
    eng::WeakPtr<LevelFrame> first(level);
    // This level starts with input off, so the replay button cannot be tapped until its entrance
    // has switched input on.
    ASSERT_TRUE(game.stepUntil([&] { return levels_test::inputOn(level); }, 3));  // after the entrance
    game.clearRecords();
    game.tap(centreOf(game, level->replayItem));
    EXPECT_EQ(game.audio().records().front().op, eng::AudioOp::StopAllEffects);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    game.step();
    // Unlike home, replay goes through a transition, so the old level is expected to be gone only
    // after that has finished.
    EXPECT_TRUE(eng::Director::getInstance()->isTransitionRunning());
    game.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_NE(game.findOfType<CupCake_Level6>(), nullptr);
}

}  // namespace
