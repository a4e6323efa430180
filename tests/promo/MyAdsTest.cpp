/*
 * Runs the game frame by frame and checks what the banner layer MyAds decides at its 0.1 s poll.
 * BannerStage launches the game, swaps the title for a BannerLevel and steps whole polls, and the
 * tests then compare the layer's nodes, the recorded Java calls, the opened URLs and the log with
 * exact expectations. Part of the state is global: AdManage, BannerNo, BannerSec and WhichGame are
 * read or set here directly, and the banner number and count carry over to a new scene. The frame
 * in which a level enters already counts as the first of a poll's six.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "promo/MyAds.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"
#include "shell/NativeExports.h"
#include "shell/PopupHandshake.h"
#include "shell/RingAlertExtra.h"
#include "shell/Splash.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::Vec2;

// The poll runs every 0.1 s: six frames at 60 fps.
constexpr int kFramesPerPoll = 6;

// A level with a banner area, as the level frame builds it: AdManage false, the banner layer at
// z 105 tag 500, its own touch listener and menu, and the opener's side of the pop-up hand-shake.
class BannerLevel : public eng::Layer {
public:
    static eng::RefPtr<BannerLevel> create() { return eng::makeInit<BannerLevel>(); }

    bool init() override {
        if (!eng::Layer::init()) return false;
        // The poll reads this global: false gives the level a banner area, true leaves the area
        // empty, as the noBannerArea cases show.
        AdManage = false;
        if (auto ads = MyAds::create()) addChild(ads, 105, 500);
        listener = eng::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<eng::Touch*>&, eng::Event*) { ++touchesSeen; };
        eng::Director::getInstance()->getEventDispatcher().addListener(listener, this);
        auto m = eng::Menu::create();
        addChild(m);
        handshake.bind(listener, m.get());
        schedule([this](float) { handshake.takeClosedSignal(); }, "checkSchedule");
        return true;
    }

    // Turns the level's own input off through the hand-shake, then adds the prompt at z 101, below
    // the banner layer's 105. The hand-shake must have been bound in init by then.
    void openExitPrompt() {
        handshake.TouchStatus(false);
        AlertIndexEx = 51;
        if (auto popup = RingAlertExtra::create()) addChild(popup, 101);
    }

    eng::RefPtr<eng::EventListenerTouchAllAtOnce> listener;
    PopupHandshake handshake;
    int touchesSeen = 0;
};

// Calls the native export with null for both JNI arguments, so the tests work only as long as the
// export does not use them.
void platformBannerGoesDown() { Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(nullptr, nullptr); }
void platformBannerComesUp() { Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd(nullptr, nullptr); }

// The game launched as the host does (so deviceOrientation comes from the launch hook), then a
// banner level replacing the title scene.
class BannerStage {
public:
    // The default is online, where the platform banner can show. Offline, the house banners show
    // whether the platform banner is up or down, so tests about them need not set it.
    explicit BannerStage(eng::Size size = {768, 1024}, bool online = true) : game({size, online}) {
        game.launch();
    }

    // The level enters on the next frame; the layer's timer ticks from that frame on.
    BannerLevel* enterLevel() {
        auto scene = eng::Scene::create();
        auto layer = BannerLevel::create();
        scene->addChild(layer);
        eng::Director::getInstance()->replaceScene(scene);
        // This step is frame 1 of the first poll's six. Clearing comes after it, so later counts
        // hold nothing from the title scene or from entering the level.
        game.step();
        game.java->clearCalls();
        game.clearRecords();
        return layer.get();
    }
    // enterLevel plus the frames up to and including the first poll.
    BannerLevel* enterLevelToFirstPoll() {
        BannerLevel* level = enterLevel();
        game.step(kFramesPerPoll - 1);
        return level;
    }
    // Started right after a poll, this ends right after the nth one. A tap in between uses up
    // frames and shifts that, which the rotation test makes up for.
    void polls(int n) { game.step(n * kFramesPerPoll); }

    // Looked up at each call, so after a scene change the helpers below see the new level's layer.
    // They use the result without a null check: a MyAds must be in the running scene.
    MyAds* ads() { return game.findOfType<MyAds>(); }
    Vec2 stripCentre() { return ads()->bannerBlock->getPosition(); }
    // Banner numbers 1-3 that are visible.
    std::vector<int> visibleBanners() {
        // Visibility tells which banner is chosen, opacity whether house banners show at all.
        // Before the first poll banner 1 is already visible, yet fully transparent.
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (ads()->houseBanners[i]->isVisible()) out.push_back(i + 1);
        return out;
    }
    // Not the plain opposite of houseBannersTransparent: with mixed or in-between opacities both
    // are false, so the state test checks both.
    bool houseBannersShow() {
        MyAds* a = ads();
        for (eng::Sprite* b : a->houseBanners)
            if (b->getOpacity() != 255) return false;
        return a->getItBadge->getOpacity() == 255;
    }
    bool houseBannersTransparent() {
        MyAds* a = ads();
        for (eng::Sprite* b : a->houseBanners)
            if (b->getOpacity() != 0) return false;
        return a->getItBadge->getOpacity() == 0;
    }

    GameDriver game;
};

const char* const kLinks[3] = {BuildConfig::kStoreHouseGame1, BuildConfig::kStoreHouseGame2,
                               BuildConfig::kStoreHouseGame3};

// The counts are exact: 1 + 4 = 5 frames bring no poll, the sixth brings the first, and 60 more
// bring ten, so isConnected ends at 11.
TEST(MyAdsTest, nothingShowsUntilTheFirstPollATenthOfASecondAfterCreation) {
    BannerStage stage;
    platformBannerGoesDown();
    stage.enterLevel();
    stage.game.step(kFramesPerPoll - 2);  // 5 of the 6 frames
    MyAds* ads = stage.ads();
    EXPECT_FALSE(ads->bannerBlock->isVisible());
    EXPECT_TRUE(stage.houseBannersTransparent());
    EXPECT_EQ(stage.visibleBanners(), std::vector<int>{1});
    EXPECT_EQ(stage.game.javaCallCount("isConnected"), 0u);

    stage.game.step();
    EXPECT_TRUE(ads->bannerBlock->isVisible());
    EXPECT_TRUE(stage.houseBannersShow());
    EXPECT_EQ(stage.game.javaCallCount("isConnected"), 1u);

    stage.game.stepFor(1.0);  // ten more polls, each asking again
    EXPECT_EQ(stage.game.javaCallCount("isConnected"), 11u);
    EXPECT_EQ(stage.game.javaCallCount("hideAd"), 11u);
}

// The three states the poll re-decides every 0.1 s.
struct BannerCase {
    const char* name;
    bool adManage;
    enum class Net { Online, Offline, NoNetworkCheck } net;
    bool platformBannerUp;
    bool stripShows;
    bool houseBannersShow;
    const char* javaCallEachPoll;  // "showAd" or "hideAd"
};

// GoogleTest finds this by its argument type and prints the name on a failure instead of the
// object's raw bytes.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class MyAdsStateTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(MyAdsStateTest, pollPicksWhatTheBannerAreaShowsAndOnlyHouseBannersTakeTaps) {
    const BannerCase& c = GetParam();
    BannerStage stage({768, 1024}, c.net == BannerCase::Net::Online);
    if (c.net == BannerCase::Net::NoNetworkCheck) stage.game.java->drop("isConnected");
    if (c.platformBannerUp) platformBannerComesUp(); else platformBannerGoesDown();
    stage.enterLevel();
    // Must follow enterLevel, because BannerLevel::init sets it to false; five frames are still
    // left before the first poll.
    AdManage = c.adManage;  // read at every poll
    stage.game.step(kFramesPerPoll - 1);
    stage.polls(9);  // ten polls in all

    MyAds* ads = stage.ads();
    EXPECT_EQ(ads->bannerBlock->isVisible(), c.stripShows);
    EXPECT_EQ(stage.houseBannersShow(), c.houseBannersShow);
    EXPECT_EQ(stage.houseBannersTransparent(), !c.houseBannersShow);
    // The hit area stays transparent in each state, while the badge, its child, has an opacity of
    // its own.
    EXPECT_EQ(ads->bannerTouchArea->getOpacity(), 0);
    EXPECT_EQ(stage.game.javaCallCount(c.javaCallEachPoll), 10u);
    EXPECT_EQ(stage.game.javaCallCount(std::string(c.javaCallEachPoll) == "showAd" ? "hideAd" : "showAd"), 0u);
    // Only polls that show house banners are counted: ten of them give 10, ten of the other kinds
    // leave 0.
    EXPECT_EQ(BannerSec, c.houseBannersShow ? 10 : 0);

    stage.game.tap(stage.stripCentre());
    if (c.houseBannersShow) {
        EXPECT_EQ(stage.game.system().urls(), std::vector<std::string>{BuildConfig::kStoreHouseGame1});
        EXPECT_EQ(stage.game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    } else {
        EXPECT_TRUE(stage.game.system().urls().empty());
        EXPECT_TRUE(stage.game.effectsPlayed().empty());
        EXPECT_FALSE(stage.game.logged("Banner no is"));
    }
}

using Net = BannerCase::Net;
// The rows amount to a decision in order. adManage true leaves the area empty; otherwise the strip
// shows, and the platform banner takes it only when it is up and the network check says online.
// The remaining cases give house banners with hideAd, also when the platform banner is up but the
// game is offline or the Java layer has no isConnected.
INSTANTIATE_TEST_SUITE_P(
    States, MyAdsStateTest,
    ::testing::Values(
        BannerCase{"noBannerArea", true, Net::Online, false, false, false, "hideAd"},
        BannerCase{"noBannerAreaOffline", true, Net::Offline, false, false, false, "hideAd"},
        BannerCase{"platformBannerUp", false, Net::Online, true, true, false, "showAd"},
        BannerCase{"platformBannerDown", false, Net::Online, false, true, true, "hideAd"},
        BannerCase{"offlineBannerUp", false, Net::Offline, true, true, true, "hideAd"},
        BannerCase{"offlineBannerDown", false, Net::Offline, false, true, true, "hideAd"},
        BannerCase{"javaLayerWithoutNetworkCheck", false, Net::NoNetworkCheck, true, true, true, "hideAd"}),
    [](const ::testing::TestParamInfo<BannerCase>& c) { return std::string(c.param.name); });

TEST(MyAdsTest, houseBannersRotateEverySixtyPollsAndATapOpensTheOneOnShow) {
    BannerStage stage({768, 1024}, false);
    stage.enterLevel();
    int frame = 1;  // the frame the level entered in is the layer's first tick
    auto toPoll = [&](int n) {
        // Steps to poll n, with frame as the count since the level entered. After the first tap
        // frame is 6 + 2 = 8, so toPoll(59) steps 354 - 8 = 346. Poll n must still lie ahead.
        stage.game.step(n * kFramesPerPoll - frame);
        frame = n * kFramesPerPoll;
    };
    toPoll(1);
    // The banner on show from each 60th poll on, and the rotation step that chose it.
    const struct {
        // WhichGame runs 0, 1, 2, 3 and then goes back to 1, so banner 1 goes with 0 at the start
        // but with 3 after the first round.
        int banner, whichGame;
        const char* logLine;
    } rotation[] = {{1, 0, "Open Link 1"}, {2, 1, "Open Link 2"}, {3, 2, "Open Link3"},
                    {1, 3, "Open Link 1"}, {2, 1, "Open Link 2"}};
    for (int i = 0; i < 5; ++i) {
        const auto& r = rotation[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(BannerNo, r.banner);
        EXPECT_EQ(WhichGame, r.whichGame);
        EXPECT_EQ(stage.visibleBanners(), std::vector<int>{r.banner});
        stage.game.clearRecords();
        stage.game.tap(stage.stripCentre());
        // The tap takes two frames. Left out, each turn would end two frames later, and after
        // three taps a full poll late.
        frame += 2;
        EXPECT_EQ(stage.game.system().urls(), std::vector<std::string>{kLinks[r.banner - 1]});
        EXPECT_TRUE(stage.game.logged("Banner no is " + std::to_string(r.banner)));
        EXPECT_TRUE(stage.game.logged(r.logLine));

        toPoll(60 * (i + 1) - 1);
        EXPECT_EQ(BannerNo, r.banner) << "changed before the 60th poll";
        EXPECT_EQ(BannerSec, 59);
        toPoll(60 * (i + 1));
        EXPECT_EQ(BannerSec, 0);
    }
}

TEST(MyAdsTest, platformBannerPollsDoNotCountTowardTheRotation) {
    BannerStage stage;
    platformBannerComesUp();
    stage.enterLevelToFirstPoll();
    stage.polls(100);
    EXPECT_EQ(BannerSec, 0);
    EXPECT_EQ(BannerNo, 1);

    platformBannerGoesDown();  // from the Java layer; seen at the next poll
    stage.polls(1);
    EXPECT_TRUE(stage.houseBannersShow());
    EXPECT_EQ(BannerSec, 1);
    // The platform banner pauses the count at 1; it does not clear it.
    platformBannerComesUp();
    stage.polls(1);
    EXPECT_TRUE(stage.houseBannersTransparent());
    EXPECT_EQ(BannerSec, 1);
}

TEST(MyAdsTest, aNewScenesLayerStartsWithTheLastBannerAndContinuesTheCount) {
    BannerStage stage({768, 1024}, false);
    stage.enterLevelToFirstPoll();
    // With the first poll this makes 100: the 60th sets the count back to 0, and the other 40
    // bring it to 40.
    stage.polls(59 + 40);  // banner 2 chosen, then 40 polls of it
    ASSERT_EQ(BannerNo, 2);
    ASSERT_EQ(BannerSec, 40);

    stage.enterLevel();  // the next level: its own layer
    // The new layer shows banner 2 before it has polled, so the choice comes from the state the
    // last layer left.
    EXPECT_EQ(stage.visibleBanners(), std::vector<int>{2});
    EXPECT_TRUE(stage.houseBannersTransparent());  // until its first poll
    stage.game.step(kFramesPerPoll - 1);
    EXPECT_EQ(BannerSec, 41);
    // 41 + 18 = 59, one short of the change, so the 60th counted poll is only the 20th of this
    // scene.
    stage.polls(18);
    EXPECT_EQ(BannerNo, 2);
    stage.polls(1);  // 2 s into this scene
    EXPECT_EQ(BannerNo, 3);
    EXPECT_EQ(stage.visibleBanners(), std::vector<int>{3});
}

// Layout on several screens: design 1024 x 768 in landscape, 768 x 1024 in portrait.
struct LayoutCase {
    // scaleX and scaleY are screen size over design size, scaleMin the smaller of them. For 720 x
    // 1280 that is 720 / 768 = 0.9375 and 1280 / 1024 = 1.25, which puts the strip at x 720 / 2 =
    // 360 and y 50 * 1.25 = 62.5.
    eng::Size screen;
    const char* block;
    Vec2 blockAt;
    float scaleX, scaleY, scaleMin;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { eng::PrintTo(c.screen, os); }

class MyAdsLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MyAdsLayoutTest, stripSitsAtTheBottomWithTheBannersAndHitAreaOnIt) {
    const LayoutCase& c = GetParam();
    BannerStage stage(c.screen, false);
    stage.enterLevelToFirstPoll();
    MyAds* ads = stage.ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->getLocalZOrder(), 105);
    EXPECT_EQ(ads->getTag(), 500);

    EXPECT_EQ(stage.game.findByImage(c.block), ads->bannerBlock);
    auto expectPlaced = [&](const eng::Node* n, Vec2 at, float sx, float sy) {
        EXPECT_NEAR(n->getPositionX(), at.x, 0.01);
        EXPECT_NEAR(n->getPositionY(), at.y, 0.01);
        EXPECT_FLOAT_EQ(n->getScaleX(), sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), sy);
    };
    // Only the strip is stretched by a factor per axis, to span the screen; the banners and the
    // hit area use the smaller factor on both axes, which keeps their proportions.
    expectPlaced(ads->bannerBlock, c.blockAt, c.scaleX, c.scaleY);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stage.game.findByImage("banner_ad_" + std::to_string(i + 1) + ".png"), ads->houseBanners[i]);
        expectPlaced(ads->houseBanners[i], c.blockAt, c.scaleMin, c.scaleMin);
    }
    EXPECT_EQ(stage.game.findByImage("banner_touch.png"), ads->bannerTouchArea);
    expectPlaced(ads->bannerTouchArea, c.blockAt, c.scaleMin, c.scaleMin);
    EXPECT_EQ(ads->getItBadge->getParent(), ads->bannerTouchArea);
    // This position is in the hit area's own coordinates, so it is the same on each screen.
    expectPlaced(ads->getItBadge, {630, 42}, 1, 1);

    // The strip spans the screen's width from its bottom edge; banner and badge lie inside it.
    const eng::Rect strip = stage.game.worldBox(ads->bannerBlock);
    EXPECT_NEAR(strip.getMinX(), 0, 0.5);
    EXPECT_NEAR(strip.getMaxX(), c.screen.width, 0.5);
    EXPECT_NEAR(strip.getMinY(), 0, 0.5);
    for (const eng::Node* inside : {static_cast<const eng::Node*>(ads->houseBanners[0]),
                                    static_cast<const eng::Node*>(ads->getItBadge)}) {
        const eng::Rect box = stage.game.worldBox(inside);
        EXPECT_GE(box.getMinX(), strip.getMinX());
        EXPECT_LE(box.getMaxX(), strip.getMaxX());
        EXPECT_GE(box.getMinY(), strip.getMinY());
        EXPECT_LE(box.getMaxY(), strip.getMaxY());
    }

    // A tap just above the hit area opens nothing; one on the badge opens the banner's page.
    const eng::Rect hit = stage.game.worldBox(ads->bannerTouchArea);
    // Must open nothing: the last check expects exactly one URL in the whole record, the one from
    // the badge.
    stage.game.tap({hit.getMidX(), hit.getMaxY() + 2});
    EXPECT_TRUE(stage.game.system().urls().empty());
    const eng::Rect badge = stage.game.worldBox(ads->getItBadge);
    stage.game.tap({badge.getMidX(), badge.getMidY()});
    EXPECT_EQ(stage.game.system().urls(), std::vector<std::string>{BuildConfig::kStoreHouseGame1});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MyAdsLayoutTest,
    ::testing::Values(LayoutCase{{768, 1024}, "block_portraint.png", {384, 50}, 1, 1, 1},
                      LayoutCase{{1024, 768}, "block_landscape.png", {512, 50}, 1, 1, 1},
                      LayoutCase{{720, 1280}, "block_portraint.png", {360, 62.5f}, 0.9375f, 1.25f, 0.9375f},
                      LayoutCase{{1280, 720}, "block_landscape.png", {640, 46.875f}, 1.25f, 0.9375f, 0.9375f}),
    [](const ::testing::TestParamInfo<LayoutCase>& c) {
        // GoogleTest names may not hold a dot, so the float sizes become ints first: 768x1024, not
        // 768.000000x1024.000000.
        return std::to_string(static_cast<int>(c.param.screen.width)) + "x" +
               std::to_string(static_cast<int>(c.param.screen.height));
    });

TEST(MyAdsTest, touchEndLogsThePointOnScreenAndInTheStrip) {
    BannerStage stage({720, 1280});
    stage.enterLevelToFirstPoll();
    stage.game.tap({100, 40});
    // The strip is at (360, 62.5) scaled 0.9375 x 1.25, 720 x 125 on screen.
    EXPECT_TRUE(stage.game.logged("Move: X= 100.000000  and  Y=40.000000"));
    EXPECT_TRUE(stage.game.logged("temp: X= 106.666"));
    EXPECT_TRUE(stage.game.logged("and  Y=32.000000"));
}

// The prompt switches off the level's listener, not the banner layer's: touchesSeen stays 0 while
// the same tap opens the house banner's link.
TEST(MyAdsTest, aTapOnTheBannerWhileAPopupIsOpenReachesTheBannerLayer) {
    BannerStage stage({1024, 768}, false);
    BannerLevel* level = stage.enterLevelToFirstPoll();
    level->openExitPrompt();
    stage.polls(1);
    ASSERT_NE(stage.game.findOfType<RingAlertExtra>(), nullptr);
    ASSERT_FALSE(level->listener->isEnabled());

    stage.game.tap(stage.stripCentre());
    EXPECT_EQ(stage.game.system().urls(), std::vector<std::string>{BuildConfig::kStoreHouseGame1});
    EXPECT_EQ(level->touchesSeen, 0);
    EXPECT_NE(stage.game.findOfType<RingAlertExtra>(), nullptr) << "the prompt stays open";
}

// The title scene has a MyAds of its own. With nothing on show no URL can prove that the tap
// arrived, so the logged point does, and the records are cleared first so that it can only come
// from this tap.
TEST(MyAdsTest, theTitlesExitPromptLeavesTheBannerLayerListening) {
    GameDriver game({{768, 1024}, false});
    game.launch();
    ASSERT_TRUE(game.stepUntil([&] { return game.findOfType<Splash>()->isPlayReady(); }, 20));
    game.pressKey();
    ASSERT_NE(game.findOfType<RingAlertExtra>(), nullptr);
    game.clearRecords();

    game.tap({384, 50});  // the banner area at the bottom
    EXPECT_TRUE(game.logged("Move: X= 384.000000  and  Y=50.000000"));
    // The title has no banner area: nothing shows and the tap opens nothing.
    MyAds* ads = game.findOfType<MyAds>();
    EXPECT_FALSE(ads->bannerBlock->isVisible());
    EXPECT_EQ(ads->getItBadge->getOpacity(), 0);
    EXPECT_TRUE(game.system().urls().empty());
}

}  // namespace
