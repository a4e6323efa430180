/*
 * Plays the title screen inside a simulated game and checks what a player would see and hear. A
 * GameDriver launches the game, advances its clock, taps and presses keys; the tests then read
 * node positions, recorded sounds, Java call counts and global flags. SplashTest repeats its tests
 * at three screen sizes and takes expected positions from the DesignScale for the same size, while
 * SplashVisitTest builds its own driver per case to vary the network. The title node exists only
 * after launch, and records are cleared just before an action whose own effects are to be judged.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "promo/RingAlert.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/ScreenManager.h"
#include "shell/Splash.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::Vec2;

constexpr double kLoadingSeconds = 10.0;   // 1000 ticks of 0.01 s
// Counted from the moment the bar is full, so play is due 13.2 s after launch, well inside the
// limit of 20 that the stepUntil calls pass.
constexpr double kReadyAfterEntrance = 3.2;

class SplashTest : public ::testing::TestWithParam<eng::Size> {
protected:
    SplashTest() : game({GetParam()}), s(DesignScale::fromVisibleSize(GetParam())) {}
    // Looked up on each call instead of being cached, because the node does not exist before
    // launch and the title is replaced when play hands off.
    Splash* splash() { return game.findOfType<Splash>(); }
    // The ASSERT leaves only this helper: a missing node records a failure without being
    // dereferenced, and the calling test carries on.
    void expectAt(const eng::Node* n, Vec2 p) {
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01) << n->typeName();
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01) << n->typeName();
    }
    // Launches and plays through the loading show and the entrance until play is usable.
    void launchToReady() {
        game.launch();
        game.stepUntil([&] { return splash()->isPlayReady(); }, 20);
        ASSERT_TRUE(splash()->isPlayReady());
    }
    // Pop-ups of this class are told apart by z-order: 101 is the exit prompt, 105 the social
    // links. Returns null when none matches.
    eng::Node* popupOfKind(int z) {
        for (eng::Node* n : game.findAll([](eng::Node* x) { return dynamic_cast<RingAlertExtra*>(x) != nullptr; }))
            if (n->getLocalZOrder() == z) return n;
        return nullptr;
    }

    GameDriver game;
    DesignScale s;
};

// These are the starting points of the moves whose ends the next test checks: the title goes from
// x -260 to 260, cake1 from 1118 to 533, cake2 from -350 to 227, and play grows from scale 0.
TEST_P(SplashTest, startLayoutPlacesTheEntranceNodesOffTheirFinalSpots) {
    game.launch();
    // The cakes and the play button must share one slack value, taken at the button's starting
    // height of 144. The next test keeps 144 here even though the button ends at 130.
    const float slack = s.slackY(144);
    expectAt(game.findByImage("main_bg.png"), s.xy(384, 512));
    expectAt(splash()->getTitleSprite(), s.xy(-260, 653));
    expectAt(game.findByImage("cake1.png"), s.xMin(1118, 242, slack));
    expectAt(game.findByImage("cake2.png"), s.xMin(-350, 266, slack));
    expectAt(splash()->getPlayButton(), s.xMin(391, 144, slack));
    EXPECT_EQ(splash()->getPlayButton()->getScale(), 0);
    EXPECT_EQ(game.findByTag(500)->typeName(), std::string("MyAds"));
    EXPECT_EQ(game.findByTag(500)->getLocalZOrder(), 105);
    EXPECT_EQ(splash()->getLoadingLayer()->getLocalZOrder(), 15);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    EXPECT_EQ(indexScene, 0);
    EXPECT_TRUE(AdManage);
}

TEST_P(SplashTest, theEntranceEndsOnItsTableAndPlayBecomesUsable3_2sAfterTheBarIsFull) {
    game.launch();
    const float slack = s.slackY(144);
    // Steps to 9.95 s and then 10.05 s, so the full bar at 10 s is bracketed without relying on an
    // exact sum of frame times.
    game.stepFor(kLoadingSeconds - 0.05);
    EXPECT_NE(splash()->getLoadingLayer(), nullptr);
    game.stepFor(0.1);
    EXPECT_EQ(splash()->getLoadingLayer(), nullptr);  // the entrance has started
    EXPECT_EQ(splash()->getLoadingTicks(), 1000);
    // The clock is at 10.05 s here, so this reaches 13.10 s, just short of 13.2 s; the next 0.15 s
    // ends at 13.25 s, just past it.
    game.stepFor(kReadyAfterEntrance - 0.15);
    EXPECT_FALSE(splash()->isPlayReady());
    game.stepFor(0.15);
    EXPECT_TRUE(splash()->isPlayReady());
    EXPECT_TRUE(splash()->getMenu()->isEnabled());
    game.stepFor(0.6);  // past the cakes' last rotation (T + 3.7 s)
    expectAt(splash()->getTitleSprite(), s.xy(260, 653));
    expectAt(game.findByImage("BT_Level_MoreApps.png")->getParent(), s.xy(667, 55));
    expectAt(splash()->getPlayButton(), s.xMin(391, 130, slack));
    EXPECT_NEAR(splash()->getPlayButton()->getScale(), s.scaleMin, 1e-4);
    auto* cake1 = game.findByImage("cake1.png");
    auto* cake2 = game.findByImage("cake2.png");
    expectAt(cake1, s.xMin(533, 242, slack));
    expectAt(cake2, s.xMin(227, 266, slack));
    EXPECT_NEAR(cake1->getRotation(), 4, 1e-3);
    EXPECT_NEAR(cake2->getRotation(), -4, 1e-3);
    EXPECT_EQ(game.findByImage("BT_info.png")->getParent()->getOpacity(), 255);
}

TEST_P(SplashTest, theLoadingBarIsFullOnExactlyTheThousandthTick) {
    game.launch();
    auto fresh = Splash::create();  // not running: only the calls below tick it
    // Ticking by hand makes the count exact. Each tick adds 0.1 percent, so 999 ticks give 99.9
    // and the layer must still be there; the next one removes it.
    for (int i = 0; i < 999; ++i) fresh->updateLines(0.01f);
    EXPECT_NEAR(fresh->getLoadingBar()->getPercentage(), 99.9f, 1e-4);
    EXPECT_NE(fresh->getLoadingLayer(), nullptr);
    fresh->updateLines(0.01f);
    EXPECT_EQ(fresh->getLoadingLayer(), nullptr);
    EXPECT_EQ(fresh->getLoadingTicks(), 1000);
    fresh->updateLines(0.01f);  // a late call changes nothing
    EXPECT_EQ(fresh->getLoadingTicks(), 1000);
}

TEST_P(SplashTest, theLoadingTimetablePlaysItsSeventeenSoundsOnTime) {
    game.launch();
    // The last sound falls between 8.05 s and 8.15 s, so 16 must have played now and 17 after the
    // next step.
    game.stepFor(8.05);
    auto played = game.effectsPlayed();
    EXPECT_EQ(played.size(), 16u);
    game.stepFor(0.1);
    // Fetched again because the variable holds the list as it was before the step.
    played = game.effectsPlayed();
    ASSERT_EQ(played.size(), 17u);
    EXPECT_EQ(played.front(), "main panel tap.mp3");
    EXPECT_EQ(played[9], "cake_tap.mp3");
    EXPECT_EQ(played[15], "item go woosh.mp3");
    EXPECT_EQ(played.back(), "Char_jump.mp3");
}

TEST_P(SplashTest, playHandsOffToTheFirstLevel0_6sAfterTheTap) {
    launchToReady();
    eng::Sprite* play = splash()->getPlayButton();
    // Read only once play is ready, since the button starts at scale 0 and at another height.
    const eng::Rect box = play->getBoundingBox();
    // Drops the sounds of the loading show, so that the front of the list below is the tap's own
    // sound.
    game.clearRecords();
    game.tap({box.getMidX(), box.getMidY()});
    EXPECT_FALSE(isSplash);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    EXPECT_EQ(game.effectsPlayed().front(), "button.mp3");
    // Checks at 0.5 s and 0.65 s after the tap bracket the 0.6 s delay.
    game.stepFor(0.5);
    EXPECT_EQ(game.findByTag(101), nullptr);
    game.stepFor(0.15);
    eng::Node* handOff = game.findByTag(101);
    ASSERT_NE(handOff, nullptr);
    EXPECT_EQ(handOff->getLocalZOrder(), 101);
    EXPECT_EQ(loadingScreenTag, 1);
    EXPECT_EQ(isWebPosterLoaded, 3);
    game.stepFor(1.5);
    EXPECT_EQ(game.javaCallCount("loadAdmob"), 1u);
    EXPECT_EQ(indexScene, 1);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Calling front() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_STREQ(scene->getChildren().front()->typeName(), "CupCake_Level1");
}

TEST_P(SplashTest, theBackKeyOpensTheExitPromptOnlyOncePlayIsReady) {
    game.launch();
    game.stepFor(5);
    game.pressKey();
    EXPECT_EQ(popupOfKind(101), nullptr);
    game.stepUntil([&] { return splash()->isPlayReady(); }, 20);
    game.clearRecords();
    game.pressKey();
    ASSERT_NE(popupOfKind(101), nullptr);
    EXPECT_EQ(AlertIndexEx, 51);
    // Opening the prompt makes this call once, so the unchanged count after the second key press
    // shows that no second prompt was opened.
    EXPECT_EQ(game.javaCallCount("isAvailAd"), 1u);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    game.pressKey();  // the menu is off while the prompt is open
    EXPECT_EQ(game.javaCallCount("isAvailAd"), 1u);
}

TEST_P(SplashTest, theInfoButtonOpensTheSocialLinksEvenBeforeItHasFadedIn) {
    game.launch();
    RingIndex = 20;  // a pop-up closed: the poller turns touch on during the loading show
    game.step(2);
    ASSERT_TRUE(splash()->getMenu()->isEnabled());
    eng::Node* info = game.findByImage("BT_info.png")->getParent();
    // Opacity 0 does not block touches: once the menu is enabled, the tap below must work on the
    // still invisible button.
    EXPECT_EQ(info->getOpacity(), 0);
    const eng::Rect box = game.worldBox(info);
    game.tap({box.getMidX(), box.getMidY()});
    EXPECT_EQ(AlertIndexEx, 3);
    EXPECT_NE(popupOfKind(105), nullptr);
}

TEST_P(SplashTest, soundButtonSilencesAtOnceAndRestartsTheMusicFromTheStart) {
    launchToReady();
    eng::Node* sound = game.findByImage("BT_Sound.png")->getParent();
    const eng::Rect box = game.worldBox(sound);
    game.clearRecords();
    game.tap({box.getMidX(), box.getMidY()});
    EXPECT_FALSE(eng::Settings::instance().getBool("isSound"));
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0);
    EXPECT_NE(game.findByImage("BT_Mute.png"), nullptr);
    // Cleared again so that the music record found below can only come from the second tap.
    game.clearRecords();
    game.tap({box.getMidX(), box.getMidY()});
    EXPECT_TRUE(eng::Settings::instance().getBool("isSound"));
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 1);
    bool restarted = false;
    for (const auto& r : game.audio().records())
        if (r.op == eng::AudioOp::PlayMusic && r.fileName() == "bg_Vellora_music2.mp3" && r.loop) restarted = true;
    EXPECT_TRUE(restarted);
}

INSTANTIATE_TEST_SUITE_P(Screens, SplashTest, ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores; without
                             // the cast a floating-point width would print as 768.000000, whose
                             // dot is not allowed.
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

// Visits of the title in one run: poster, interstitial, poster (online); offline no poster.
struct VisitCase {
    const char* name;
    bool online;
    bool dropNetworkCheck;
    // One entry per visit. This list sets the number of visits, so the next one needs at least as
    // many entries.
    std::vector<bool> posterOnVisit;
    // Running totals, not calls per visit: {0, 1, 1} means the second visit makes the single call
    // and the third adds none.
    std::vector<size_t> chartboostAfterVisit;
};

class SplashVisitTest : public ::testing::TestWithParam<VisitCase> {};

TEST_P(SplashVisitTest, posterAndInterstitialAlternateOverTheVisits) {
    GameDriver game({{768, 1024}, GetParam().online});
    // Must come before launch, because the first visit already depends on the answer.
    if (GetParam().dropNetworkCheck) game.java->drop("isConnected");
    game.launch();
    for (size_t visit = 0; visit < GetParam().posterOnVisit.size(); ++visit) {
        // Launch itself is the first visit; later ones go through the screen manager within the
        // same run, so that whatever is remembered between visits carries over.
        if (visit > 0) {
            ScreenManager::onSplash();
            game.step(2);
        }
        const bool poster = game.findOfType<RingAlert>() != nullptr;
        EXPECT_EQ(poster, GetParam().posterOnVisit[visit]) << "visit " << visit + 1;
        if (poster) {
            EXPECT_EQ(AlertIndex, 201);
            EXPECT_EQ(game.findOfType<RingAlert>()->getTag(), 102);
        }
        EXPECT_EQ(game.javaCallCount("loadChartboost"), GetParam().chartboostAfterVisit[visit]) << "visit " << visit + 1;
        // Unlike the poster, this page does not alternate: it is expected on each visit when the
        // network check exists and reports a connection, and on none otherwise.
        EXPECT_EQ(game.findOfType<RingAlert_MoreGame>() != nullptr, GetParam().online && !GetParam().dropNetworkCheck);
    }
}

// Losing the network check must act like being offline: no poster on any visit, while the
// interstitial is still requested on the second.
INSTANTIATE_TEST_SUITE_P(Runs, SplashVisitTest,
                         ::testing::Values(VisitCase{"online", true, false, {true, false, true}, {0, 1, 1}},
                                           VisitCase{"offline", false, false, {false, false, false}, {0, 1, 1}},
                                           VisitCase{"noNetworkCheck", true, true, {false, false, false}, {0, 1, 1}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SplashPrefetchTest, theHiddenMoreGamesPageSitsFarOffScreenAtScaleZero) {
    GameDriver game;
    game.launch();
    auto* page = game.findOfType<RingAlert_MoreGame>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getTag(), 1001);
    EXPECT_EQ(page->getLocalZOrder(), 101);
    // The page is present from launch but hidden twice over, by its distant position and by its
    // zero scale.
    EXPECT_EQ(page->getPosition(), Vec2(50000, 6000));
    EXPECT_EQ(page->getScale(), 0);
    EXPECT_EQ(AlertIndex_MoreGame, 200);
}

}  // namespace
