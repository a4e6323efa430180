// The final screen through the game driver: layout and the frame's spin-in on three screen sizes,
// the photograph read from the writable folder (or no image), the save chain and its two waits,
// share, home, more games, the cached poster or the interstitial one second after opening, the
// poster's close giving touch back, the back key. Then the saved picture with a real GL renderer.
#include "finish/LastScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/texture/TextureCache.h"
#include "promo/MyAds.h"
#include "promo/RingAlert.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/BuildConfig.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/Splash.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::Vec2;

// A solid JPEG of w x h written as the picture file.
void writePicture(const std::string& folder, int w, int h, eng::Color4B c = {220, 30, 30, 255},
                  const char* name = LastScreen::kPictureFile) {
    // Four bytes per pixel, so 96 x 128 takes 49152 bytes. The cast comes first so that the whole
    // product is computed as size_t rather than int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
    }
    // The name's ending picks the encoder, which lets the poster tests write PNG files through the
    // same helper. Folder and name are joined as they are, so the folder must already end with its
    // separator.
    const bool png = std::string(name).ends_with(".png");
    ASSERT_TRUE(eng::writeImageFile(folder + name, w, h, px, png ? eng::ImageFormat::PNG : eng::ImageFormat::JPEG));
}

// Reads in binary mode so that no byte is translated, which makes two results comparable byte for
// byte. A file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game launched, then the final screen opened straight away (the title scene goes).
class Stage {
public:
    // The picture is written after game exists, since game supplies the writable path, and before
    // any test can call open(). Passing false for picture leaves the file out.
    explicit Stage(eng::Size size = {768, 1024}, bool picture = true) : game({size}), s(DesignScale::fromVisibleSize(size)) {
        if (picture) writePicture(game.writablePath(), 96, 128);
        game.launch();
    }
    // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The result may therefore be null, and callers assert on it before going on.
    LastScreen* open() {
        game.runScene(LastScreen::createScene());
        screen = game.findOfType<LastScreen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Works from the world box, so the point already includes the scale and position of the
    // parents and can be passed straight to tap().
    Vec2 centreOf(const eng::Node* n) const {
        const eng::Rect box = game.worldBox(n);
        return {box.getMidX(), box.getMidY()};
    }
    // inputOn and inputOff are not opposites: each needs the menu and the touch listener to agree.
    // If only one of the two were switched, both would return false, so a half-finished switch
    // fails either check. Both need open() to have set screen.
    bool inputOn() const { return screen->getMenu()->isEnabled() && screen->getTouchListener()->isEnabled(); }
    bool inputOff() const { return !screen->getMenu()->isEnabled() && !screen->getTouchListener()->isEnabled(); }

    GameDriver game;
    DesignScale s;
    LastScreen* screen = nullptr;
};

class LastScreenLayoutTest : public ::testing::TestWithParam<eng::Size> {};

TEST_P(LastScreenLayoutTest, buildsBackgroundFramePictureTitleAndButtonRow) {
    Stage st(GetParam());
    // Counted before opening, because the launch may already have made such calls; only the growth
    // counts.
    const size_t hideAds = st.game.javaCallCount("hideAd");
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    const DesignScale& s = st.s;
    EXPECT_EQ(indexScene, 1);
    EXPECT_TRUE(AdManage);
    EXPECT_GT(st.game.javaCallCount("hideAd"), hideAds);

    eng::Node* ads = screen->getChildByTag(500);
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(dynamic_cast<MyAds*>(ads), nullptr);
    EXPECT_EQ(ads->getLocalZOrder(), 105);

    auto* bg = static_cast<eng::Sprite*>(st.game.findByImage("main_bg.png", screen));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), screen);
    EXPECT_EQ(bg->getPosition(), s.xy(384, 512));
    EXPECT_FLOAT_EQ(bg->getScaleX(), s.scaleX);
    EXPECT_FLOAT_EQ(bg->getScaleY(), s.scaleY);

    eng::Sprite* frame = screen->getOuterFrame();
    ASSERT_NE(frame, nullptr);
    // Looks for the name anywhere in the string, so a folder in front of it does not matter.
    EXPECT_EQ(frame->getFileName().find("whiteFrame.png") != std::string::npos, true);
    EXPECT_EQ(frame->getParent(), screen);
    EXPECT_EQ(frame->getPosition(), s.xy(384, 512));

    eng::Sprite* picture = screen->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), frame);
    EXPECT_EQ(picture->getLocalZOrder(), -1);
    // Plain design numbers here, without s.xy: the position is in the frame's own space, and the
    // frame carries the screen scale. Scaling here as well would apply it twice.
    EXPECT_EQ(picture->getPosition(), Vec2(384, 512));
    EXPECT_EQ(picture->getContentSize(), frame->getContentSize());  // keeps the frame image's size
    eng::Node* title = st.game.findByImage("loading_title.png", picture);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), picture);
    EXPECT_EQ(title->getPosition(), Vec2(227, 817));
    EXPECT_FLOAT_EQ(title->getScaleX(), 0.6f);

    eng::Menu* menu = screen->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    // With the menu at the origin, item positions are screen positions, which the row check below
    // relies on.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    // The four x values are 120 apart and centred on 384, the middle of the 768-wide design.
    // Listed in menu order they do not run left to right: more games stands leftmost at 204, then
    // home at 324, share at 444 and save at 564.
    struct Row {
        eng::MenuItemImage* item;
        float x;
    };
    // The menu's order: home, more games, save, share.
    const Row rows[] = {{screen->getHomeItem(), 324},
                        {screen->getMoreGamesItem(), 204},
                        {screen->getSaveItem(), 564},
                        {screen->getShareItem(), 444}};
    ASSERT_EQ(menu->getChildren().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(rows[i].item, nullptr);
        EXPECT_EQ(menu->getChildren()[i].get(), rows[i].item);
        EXPECT_EQ(rows[i].item->getPosition(), s.xy(rows[i].x, 60));
        // Buttons use the one scale scaleMin, unlike the background, which takes scaleX and scaleY
        // separately.
        EXPECT_FLOAT_EQ(rows[i].item->getScaleX(), s.scaleMin);
    }
    EXPECT_TRUE(st.inputOn());
    // Every button lies on the screen.
    const eng::Rect screenRect(Vec2(), GetParam());
    for (const Row& r : rows) EXPECT_TRUE(screenRect.containsPoint(st.centreOf(r.item)));
}

// Samples the spin at its start, middle and end. A full turn in half a second is 720 degrees per
// second, so the 15 degree limits allow about 0.02 seconds of drift.
TEST_P(LastScreenLayoutTest, frameSpinsAndGrowsInHalfASecond) {
    Stage st(GetParam());
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    eng::Sprite* frame = screen->getOuterFrame();
    // One frame of the half-second spin has run since the scene entered.
    EXPECT_LT(frame->getScaleX(), 0.05f * st.s.scaleX);
    EXPECT_LT(frame->getRotation(), 15);
    // Half of the half second gives half of the turn, 180 degrees, and half of the final scale of
    // 0.95 times scaleX. The tolerances absorb the frame that has already run.
    st.game.stepFor(0.25);
    EXPECT_NEAR(frame->getRotation(), 180, 15);
    EXPECT_NEAR(frame->getScaleX(), 0.95f * st.s.scaleX / 2, 0.1f * st.s.scaleX);
    // Brings the total past 0.55 seconds, beyond the end of the spin, so the final values can be
    // compared tightly.
    st.game.stepFor(0.3);
    EXPECT_NEAR(std::fmod(frame->getRotation(), 360.0f), 0, 0.01);
    // The remainder above would also be 0 for a frame that had never turned; this line demands the
    // whole turn.
    EXPECT_NEAR(std::fabs(frame->getRotation()), 360, 0.01);
    EXPECT_FLOAT_EQ(frame->getScaleX(), 0.95f * st.s.scaleX);
    EXPECT_FLOAT_EQ(frame->getScaleY(), 0.95f * st.s.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LastScreenLayoutTest, ::testing::ValuesIn(eng::TestDriver::screenSizes()));

// The size 96 x 128 is that of the file Stage wrote. Both the full path and the bare name are
// looked up, since either could serve as a cache key, and a cached texture could outlive a change
// to the file.
TEST(LastScreenTest, showsThePictureFileDecodedOutsideTheTextureCache) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    eng::Texture* photo = screen->getPicture()->getTexture();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 96);
    EXPECT_EQ(photo->getPixelsHigh(), 128);
    const std::string path = st.game.writablePath() + LastScreen::kPictureFile;
    EXPECT_EQ(eng::TextureCache::instance().getTextureForKey(path), nullptr);
    EXPECT_EQ(eng::TextureCache::instance().getTextureForKey(LastScreen::kPictureFile), nullptr);
}

// The picture sprite is still created, only without a texture, so code using getPicture() has a
// node but must expect a null texture. Share is then pressed to show that the buttons work without
// the file.
TEST(LastScreenTest, aMissingPictureShowsNoImageAndTheScreenStillWorks) {
    Stage st({768, 1024}, false);
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getPicture(), nullptr);
    EXPECT_EQ(screen->getPicture()->getTexture(), nullptr);
    st.game.tap(st.centreOf(screen->getShareItem()));
    EXPECT_EQ(st.game.javaCallCount("ShareImageJNI"), 1u);
}

TEST(LastScreenTest, aSecondVisitShowsTheFileAsItIsThen) {
    Stage st;
    ASSERT_NE(st.open(), nullptr);
    // Replaces the file at the same path with one of another size, so the width and height alone
    // tell which version was decoded.
    writePicture(st.game.writablePath(), 40, 30, {10, 200, 10, 255});
    LastScreen* again = nullptr;
    // Opened without Stage::open(), so st.screen is not updated. The loop below keeps the last
    // LastScreen found, and the checks use only that one.
    st.game.runScene(LastScreen::createScene());
    st.game.step();
    for (LastScreen* l : st.game.findAllOfType<LastScreen>()) again = l;
    ASSERT_NE(again, nullptr);
    eng::Texture* photo = again->getPicture()->getTexture();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 40);
    EXPECT_EQ(photo->getPixelsHigh(), 30);
}

TEST(LastScreenTest, saveRendersAndCallsTheJavaSaveTwoWaitsLaterWithButtonsOn) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    st.game.clearRecords();
    // Traces the Java save count: on the first press it reads 0 after the tap, 0 after one frame
    // and 1 after the second; on the second press 1, 1 and 2. The repeat shows that the chain can
    // be started again and that each press saves once.
    for (size_t press = 1; press <= 2; ++press) {
        st.game.tap(st.centreOf(screen->getSaveItem()));
        EXPECT_EQ(st.game.effectsPlayed().back(), "camera.mp3");
        EXPECT_TRUE(screen->getMenu()->isVisible());  // hidden only inside the callback
        EXPECT_EQ(st.game.javaCallCount("SaveImageAndroidJNI"), press - 1);
        st.game.step();
        EXPECT_EQ(st.game.javaCallCount("SaveImageAndroidJNI"), press - 1);
        EXPECT_TRUE(st.inputOn());
        st.game.step();
        EXPECT_EQ(st.game.javaCallCount("SaveImageAndroidJNI"), press);
        EXPECT_TRUE(st.inputOn());
        st.game.stepFor(0.5);  // the button's pop is over
    }
    // Without a GL renderer the render texture saves nothing: the decorating level's file stays.
    auto photo = eng::Texture::createFromFile(st.game.writablePath() + LastScreen::kPictureFile);
    // The file Stage wrote is 96 wide, so that width shows it was not replaced by a picture of the
    // 768-wide screen.
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 96);
}

TEST(LastScreenTest, shareHandsTheFileOverWithoutRenderingIt) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    const std::string path = st.game.writablePath() + LastScreen::kPictureFile;
    // Keeps the whole content, because a file rendered again could have the same size and still
    // differ.
    const std::string before = fileBytes(path);
    st.game.clearRecords();
    st.game.tap(st.centreOf(screen->getShareItem()));
    EXPECT_EQ(st.game.javaCallCount("ShareImageJNI"), 1u);
    EXPECT_TRUE(st.game.logged("ComeToShar"));
    EXPECT_EQ(st.game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    // Half a second covers many more frames than the two a save needs, so a save started by
    // mistake would have been counted. It also lets the button's pop finish before its scale is
    // checked.
    st.game.stepFor(0.5);
    EXPECT_EQ(st.game.javaCallCount("SaveImageAndroidJNI"), 0u);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FLOAT_EQ(screen->getShareItem()->getScaleX(), st.s.scaleMin);
    EXPECT_TRUE(st.inputOn());
}

TEST(LastScreenTest, homeDisablesTheButtonsAndOpensTheTitleScene) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    st.game.clearRecords();
    // Pressed and released separately, with no step in between, so that the disabled menu can be
    // checked before the scene changes.
    st.game.touchDown(st.centreOf(screen->getHomeItem()));
    st.game.touchUp(st.centreOf(screen->getHomeItem()));
    EXPECT_FALSE(screen->getMenu()->isEnabled());
    EXPECT_EQ(st.game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    // The title scene takes over during this step, so screen is not used afterwards.
    st.game.step();
    EXPECT_NE(st.game.findOfType<Splash>(), nullptr);
    EXPECT_EQ(st.game.findOfType<LastScreen>(), nullptr);
}

// One press of the more games button: the two inputs are the connection and the page's readiness,
// the two outcomes are the in-game page and the store search. No case expects both outcomes.
struct MoreGameCase {
    friend void PrintTo(const MoreGameCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool online;
    bool pageReady;  // isLoadMoreGames
    bool opensPage;
    bool opensStoreSearch;
};

class LastScreenMoreGameTest : public ::testing::TestWithParam<MoreGameCase> {};

TEST_P(LastScreenMoreGameTest, moreGamesActsAsInTheLevels) {
    const MoreGameCase& c = GetParam();
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    // Connection and readiness are set after the screen has opened, so the result depends on what
    // they are when the button is pressed.
    st.game.java->setAnswer("isConnected", c.online);
    isLoadMoreGames = c.pageReady;
    st.game.clearRecords();
    const size_t links = st.game.javaCallCount("showMoreApps");
    st.game.tap(st.centreOf(screen->getMoreGamesItem()));
    EXPECT_EQ(st.game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    eng::Node* page = screen->getChildByTag(1001);
    EXPECT_EQ(page != nullptr, c.opensPage);
    if (page) {
        EXPECT_NE(dynamic_cast<RingAlert_MoreGame*>(page), nullptr);
        EXPECT_EQ(page->getLocalZOrder(), 101);
        EXPECT_EQ(AlertIndex_MoreGame, 200);
        // The open page holds touch and buttons off; in the other two cases nothing covers the
        // screen and input stays on.
        EXPECT_TRUE(st.inputOff());
    } else {
        EXPECT_TRUE(st.inputOn());
    }
    const auto calls = st.game.java->callsTo("showMoreApps");
    // Checks the number of calls as well as the argument, so a store search made in the offline or
    // page-ready case fails too.
    ASSERT_EQ(calls.size(), links + (c.opensStoreSearch ? 1 : 0));
    if (c.opensStoreSearch) {
        EXPECT_EQ(calls.back().args, std::vector<std::string>{BuildConfig::kStoreMakerSearch});
    }
}

// The offline case has its page ready and still opens nothing, which shows that the connection is
// needed first. Online, readiness alone chooses between the page and the store search.
INSTANTIATE_TEST_SUITE_P(Cases, LastScreenMoreGameTest,
                         ::testing::Values(MoreGameCase{"offline", false, true, false, false},
                                           MoreGameCase{"onlinePageReady", true, true, true, false},
                                           MoreGameCase{"onlinePageNotReady", true, false, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// What the settings hold before the screen opens, and whether a poster should follow. A 0 leaves
// the setting unwritten, which is different from storing 0.
struct PosterCase {
    friend void PrintTo(const PosterCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int lastPosterWas;  // 0: key not written
    int cachedTurn;     // 0: no flag written
    bool posterOpens;
};

class LastScreenPosterTest : public ::testing::TestWithParam<PosterCase> {};

// The poster opens only when the turn stored as the last one also has its cached flag. Turn 3 with
// flag 3 opens it; turn 2 with flag 4 does not, although a cached poster file exists. Without a
// poster exactly one interstitial is requested, and with one none is.
TEST_P(LastScreenPosterTest, oneSecondAfterOpeningShowsTheCachedPosterOrAsksForAnInterstitial) {
    const PosterCase& c = GetParam();
    Stage st;
    eng::Settings& settings = eng::Settings::instance();
    if (c.lastPosterWas) settings.setInt(kKeyLastPosterWas, c.lastPosterWas);
    // Flag and image file carry the same turn number, so turn 3 sets the flag for 3 and writes
    // webPoster3.png. Both are in place before open().
    if (c.cachedTurn) {
        settings.setBool(settingKey(kKeyIsWebPosterLoadedInCache, c.cachedTurn), true);
        writePicture(st.game.writablePath(), 70, 93, {30, 90, 220, 255},
                     ("webPoster" + std::to_string(c.cachedTurn) + ".png").c_str());
    }
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    // Counted after opening, so calls made earlier by the launch do not matter.
    const size_t interstitials = st.game.javaCallCount("loadChartboost");
    // Stops just short of the one-second delay; the further 0.15 brings the total to 1.05 and
    // crosses it. Together the two checks pin the delay from both sides.
    st.game.stepFor(0.9);
    EXPECT_EQ(screen->getChildByTag(102), nullptr);
    EXPECT_EQ(st.game.javaCallCount("loadChartboost"), interstitials);
    st.game.stepFor(0.15);

    eng::Node* poster = screen->getChildByTag(102);
    EXPECT_EQ(poster != nullptr, c.posterOpens);
    EXPECT_EQ(st.game.javaCallCount("loadChartboost"), interstitials + (c.posterOpens ? 0 : 1));
    if (!c.posterOpens) {
        EXPECT_TRUE(st.inputOn());
        return;
    }
    EXPECT_NE(dynamic_cast<RingAlert*>(poster), nullptr);
    EXPECT_EQ(poster->getLocalZOrder(), 102);
    EXPECT_TRUE(st.inputOff());
    EXPECT_TRUE(static_cast<RingAlert*>(poster)->poster->isVisible());

    // Closing the poster gives touch and buttons back on the next frame.
    st.game.stepFor(1.2);  // the drop-in
    auto* alert = static_cast<RingAlert*>(poster);
    ASSERT_NE(alert->closeButton, nullptr);
    alert->closeButton->click();
    // The closing poster signals through the global RingIndex, which it sets to 20. At that moment
    // input is still off: the screen picks the value up on the next frame, resets it to 0 and only
    // then enables touch and buttons.
    ASSERT_TRUE(st.game.stepUntil([] { return RingIndex == 20; }, 2));
    EXPECT_TRUE(st.inputOff());
    st.game.step();
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(st.inputOn());
    EXPECT_EQ(screen->getChildByTag(102), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastScreenPosterTest,
                         ::testing::Values(PosterCase{"noPosterYet", 0, 0, false},
                                           PosterCase{"lastTurnCached", 3, 3, true},
                                           PosterCase{"anotherTurnCached", 2, 4, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Sets the signal by hand, without a poster. The second round shows that the screen goes on
// watching RingIndex after handling it once, and that the reset to 0 lets the same value work
// again.
TEST(LastScreenTest, ringIndex20GivesTouchBackOnTheNextFrameEveryTime) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    for (int round = 0; round < 2; ++round) {
        screen->TouchStatus(false);
        RingIndex = 20;
        EXPECT_TRUE(st.inputOff());
        st.game.step();
        EXPECT_EQ(RingIndex, 0);
        EXPECT_TRUE(st.inputOn());
    }
}

TEST(LastScreenTest, theBackKeyDoesNothing) {
    Stage st;
    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    st.game.clearRecords();
    st.game.pressKey();
    st.game.step();
    EXPECT_EQ(st.game.findOfType<RingAlertExtra>(), nullptr);
    EXPECT_TRUE(st.game.effectsPlayed().empty());
    // Compares with the pointer from open(), so reopening the same kind of screen would not pass.
    EXPECT_EQ(st.game.findOfType<LastScreen>(), screen);
    EXPECT_TRUE(st.inputOn());
}

TEST(LastScreenTest, aMovedTouchWritesTheDebugLine) {
    Stage st;
    ASSERT_NE(st.open(), nullptr);
    const Vec2 p = st.s.xy(384, 700);
    st.game.touchDown(p);
    st.game.touchMove(p + Vec2(10, 5));
    st.game.touchUp(p + Vec2(10, 5));
    // The two fixed pieces of text are looked up separately, so the coordinates themselves are not
    // checked.
    EXPECT_TRUE(st.game.logged("Move: X= "));
    EXPECT_TRUE(st.game.logged("  and  Y="));
}

// With a real renderer: save writes the whole screen, without its buttons, as the picture file;
// share before that leaves the decorating level's file as it was.
TEST(LastScreenTest, saveWritesTheScreenWithoutButtonsAsTheJpeg) {
    // Stage, drawing context and expected picture share the size 720 x 1280, which the pixel
    // arithmetic below repeats as constants.
    Stage st({720, 1280});
    auto context = eng::OffscreenContext::create(720, 1280);
    if (!context) GTEST_SKIP() << "no headless GL ES 2.0 context (SDL offscreen driver) on this machine";
    eng::GLRenderer renderer(*context);
    if (!renderer.isReady()) GTEST_SKIP() << "the GL ES context cannot build the renderer's shaders";
    // The director is given the address of a local object, so it has to be detached before this
    // function ends.
    eng::Director::getInstance()->setRenderer(&renderer);

    LastScreen* screen = st.open();
    ASSERT_NE(screen, nullptr);
    // Lets the half-second spin finish, so that the saved picture shows the frame upright and at
    // its final size.
    st.game.stepFor(0.6);
    const std::string path = st.game.writablePath() + LastScreen::kPictureFile;
    const std::string original = fileBytes(path);
    st.game.tap(st.centreOf(screen->getShareItem()));
    // Three frames are one more than a save needs, so a render started by share would already have
    // changed the file.
    st.game.step(3);
    EXPECT_EQ(fileBytes(path), original);

    const Vec2 saveAt = st.centreOf(screen->getSaveItem());
    st.game.tap(saveAt);
    st.game.step(2);
    EXPECT_EQ(st.game.javaCallCount("SaveImageAndroidJNI"), 1u);
    auto saved = eng::Texture::createFromFile(path);
    ASSERT_NE(saved, nullptr);
    // The file Stage wrote is 96 x 128, so the screen's size shows that save replaced it.
    EXPECT_EQ(saved->getPixelsWide(), 720);
    EXPECT_EQ(saved->getPixelsHigh(), 1280);
    // Scene points count y from the bottom, image rows from the top, hence the flip: y = 0 reads
    // row 1279 and y = 640 reads row 639. Each pixel takes four bytes; alpha is not read but set
    // to 255.
    auto pixel = [&](Vec2 gl) {
        const int x = static_cast<int>(gl.x), y = 1280 - 1 - static_cast<int>(gl.y);
        const size_t i = (static_cast<size_t>(y) * 720 + x) * 4;
        return eng::Color4B{saved->pixels()[i], saved->pixels()[i + 1], saved->pixels()[i + 2], 255};
    };
    // The red photograph shows through the frame in the middle.
    const eng::Color4B middle = pixel(st.s.xy(384, 512));
    // The photograph was written as 220, 30, 30, but it is scaled and goes through JPEG twice, so
    // wide limits replace an exact match.
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 90);
    // Where the green save button stands, the picture holds what lies under it.
    const eng::Color4B underSave = pixel(saveAt);
    // Counts as button green only if green leads both red and blue by more than 40, so a light or
    // grey background passes. The unary plus in the message prints the channels as numbers instead
    // of characters.
    EXPECT_FALSE(underSave.g > underSave.r + 40 && underSave.g > underSave.b + 40)
        << +underSave.r << "," << +underSave.g << "," << +underSave.b;
    // Locals are destroyed in reverse order, the renderer first, then the context, and st last.
    // Detaching the renderer and destroying the director here, while both still exist, keeps the
    // director from using a dead renderer during that teardown.
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::destroyInstance();
}

}  // namespace
