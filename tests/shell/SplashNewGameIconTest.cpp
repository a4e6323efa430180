// The title's new-game icon against a loopback web service: built hidden, shown at its place once
// the icon's texture arrives, its tap opening the store link only after the title has started to
// move, the texture reused on later visits without traffic, and every way the fetch can fail or
// come too late.
#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenManager.h"
#include "shell/Splash.h"
#include "tests/promo/LoopbackWebService.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::Vec2;

// Paths answered by the loopback server; web.url() puts the server's address in front of them when
// a test needs the full URL.
constexpr const char* kListPath = "/webservice/api/singlegame/26";
constexpr const char* kIconPath = "/newgame.png";
constexpr const char* kOldIconPath = "/oldgame.png";
constexpr const char* kLink = "https://play.google.com/store/apps/details?id=com.tovrel.newgame";

// Returns the packaged file's bytes as stored, still encoded, so the server hands the client a
// real image to decode.
std::string packagedBytes(const char* file) {
    auto& files = eng::FileUtils::instance();
    return files.getStringFromFile(files.fullPathForFilename(file));
}

// The constructor resets the globals and prepares the answers but does not launch, so a test can
// still change either before it opens the title.
class NewGameIcon : public ::testing::TestWithParam<eng::Size> {
protected:
    explicit NewGameIcon(bool online = true) : game({GetParam(), online}), s(DesignScale::fromVisibleSize(GetParam())) {
        // Fresh-process values, for runs of several cases in one process.
        isNewGameTextureLoaded = false;
        // These globals outlive a test's engine. A texture or link kept from an earlier case would
        // make the title look already loaded.
        webNewGameTexture = nullptr;
        webIconLink_Stable.clear();
        webStrIconURL1[1].clear();
        isSplash = true;
        isLoadChartBoost = false;
        RingIndex = 0;
        web.answer(kListPath, twoGameList());
        // Another packaged image than the placeholder, so a size change would show.
        web.answer(kIconPath, packagedBytes("cake1.png"), "image/png");
        // The first entry's icon has a valid answer too, so a request for it would show up as a
        // hit instead of being hidden by a failure.
        web.answer(kOldIconPath, packagedBytes("cake2.png"), "image/png");
    }
    // The line break and indent inside the raw string are part of the body. The saved file is
    // compared with this whole text, so it has to match byte for byte.
    std::string twoGameList() const {
        return R"({"singlegame": [{"icon": ")" + web.url(kOldIconPath) + R"(", "ituneslink": "old link"},
                                  {"icon": ")" + web.url(kIconPath) + R"(", "ituneslink": ")" + kLink + R"("}]})";
    }
    Splash* splash() { return game.findOfType<Splash>(); }
    // Opens the title scene again and steps until the previous one has gone.
    Splash* reopenTitle() {
        // The weak pointer empties when the old title is destroyed. Waiting for that keeps
        // splash() from finding the outgoing title. With no title open yet it starts empty, so the
        // condition already holds.
        eng::WeakPtr<Splash> previous(splash());
        ScreenManager::onSplash();
        EXPECT_TRUE(game.stepUntil([&] { return !previous; }, 3));
        return splash();
    }
    // Waits in wall time, because the answer comes from a real HTTP client on its own thread.
    // False means the texture did not arrive within ten seconds.
    bool waitForTexture() {
        return test::LoopbackWebService::stepUntil(game, [] { return isNewGameTextureLoaded; });
    }
    std::string savedList() const {
        return eng::FileUtils::instance().getStringFromFile(game.writablePath() + "singlegame.json");
    }
    // Each matching call adds 1 and any other adds 0; the empty check has to come before args[0]
    // is read.
    size_t storeLinksOpened(const std::string& link) const {
        size_t n = 0;
        for (const auto& call : game.java->callsTo("showMoreApps")) n += !call.args.empty() && call.args[0] == link;
        return n;
    }

    // Must be declared before game. Its constructor moves the web-service base, and the
    // SilentWebService inside GameDriver then sees a changed base and leaves it alone. On
    // destruction game goes first, while this server is still up.
    test::LoopbackWebService web;
    GameDriver game;
    DesignScale s;
};

TEST_P(NewGameIcon, isBuiltHiddenAndShowsAtItsPlaceOnceTheLastListedIconArrives) {
    game.launch();
    eng::Sprite* frame = splash()->getNewGameFrame();
    eng::Sprite* icon = splash()->getNewGameIcon();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->getParent(), splash());
    EXPECT_EQ(frame->getLocalZOrder(), 14);
    EXPECT_NEAR(frame->getPositionX(), s.xy(675, 900).x, 0.01);
    EXPECT_NEAR(frame->getPositionY(), s.xy(675, 900).y, 0.01);
    const eng::Size f = frame->getContentSize();
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    EXPECT_NEAR(icon->getPositionX(), f.width / 2, 0.01);
    EXPECT_NEAR(icon->getPositionY(), f.height / 2 + 13, 0.01);
    EXPECT_NEAR(icon->getScale(), 1.0784314, 1e-6);
    eng::Node* rays = game.findByImage("web_rays.png", frame);
    ASSERT_NE(rays, nullptr);
    // Below the icon's -1, so the rays sort beneath the icon.
    EXPECT_EQ(rays->getLocalZOrder(), -2);
    EXPECT_NEAR(rays->getPositionX(), f.width / 2, 0.01);
    // Read while the packaged placeholder is still showing, to compare with the size after the
    // served image replaces it.
    const eng::Size placeholder = icon->getContentSize();

    ASSERT_TRUE(waitForTexture());
    // No frame is stepped after the wait, so the icon must already be visible by the end of the
    // frame that sets the loaded flag.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(icon->getTexture(), webNewGameTexture.get());
    EXPECT_EQ(icon->getContentSize().width, placeholder.width);
    EXPECT_EQ(icon->getContentSize().height, placeholder.height);
    EXPECT_EQ(webIconLink_Stable, kLink);
    EXPECT_EQ(webStrIconURL1[1], web.url(kIconPath));
    EXPECT_EQ(savedList(), twoGameList());
    EXPECT_TRUE(game.logged("URL Value icon is1: " + web.url(kIconPath)));
    // Only the last entry of the list is fetched.
    EXPECT_EQ(web.hits(kOldIconPath), 0);
    // It pulses and its rays turn (sampled over a second, whatever the phase it arrived at).
    std::set<float> scales, angles;
    for (int i = 0; i < 20; ++i) {
        game.step(3);
        scales.insert(frame->getScale());
        angles.insert(rays->getRotation());
    }
    // The sets drop duplicates: a node that stands still leaves one value from the 20 samples, and
    // one flipping between two states leaves two. More than two means real motion.
    EXPECT_GT(scales.size(), 2u);
    EXPECT_GT(angles.size(), 2u);
}

TEST_P(NewGameIcon, aTapOpensTheStoreLinkOnlyAfterTheTitleHasStartedToMove) {
    game.launch();
    ASSERT_TRUE(waitForTexture());
    const Vec2 iconAt = splash()->getNewGameFrame()->getPosition();
    RingIndex = 20;  // a pop-up's close signal turns touch on before the entrance
    game.step(2);
    // Proves the menu accepts touches, so the tap below is ignored because of the title's state
    // and not because of a disabled menu.
    ASSERT_TRUE(splash()->getMenu()->isEnabled());
    game.tap(iconAt);
    EXPECT_EQ(storeLinksOpened(kLink), 0u);

    game.stepUntil([&] { return splash()->isPlayReady(); }, 20);
    ASSERT_TRUE(splash()->isPlayReady());
    // Clears the first tap's records, so the sound checked below belongs to the second tap.
    game.clearRecords();
    game.tap(iconAt);
    EXPECT_EQ(storeLinksOpened(kLink), 1u);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
}

TEST_P(NewGameIcon, aLaterVisitShowsTheHeldTextureAtOnceWithoutTraffic) {
    game.launch();
    ASSERT_TRUE(waitForTexture());
    const int lists = web.hits(kListPath);
    Splash* again = reopenTitle();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getNewGameFrame()->isVisible());
    EXPECT_EQ(again->getNewGameIcon()->getTexture(), webNewGameTexture.get());
    EXPECT_GT(again->getNewGameFrame()->getNumberOfRunningActions(), 0u);  // pulsing
    // Lets any request the second visit might have sent finish before the hits are counted;
    // otherwise a late one could be missed.
    ASSERT_TRUE(web.settle(game));
    EXPECT_EQ(web.hits(kListPath), lists);
    EXPECT_EQ(web.hits(kIconPath), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, NewGameIcon, ::testing::ValuesIn(eng::TestDriver::screenSizes()));

// A suite of its own, so these cases run on one screen size instead of on every size given to
// NewGameIcon.
class NewGameIconOneSize : public NewGameIcon {};

TEST_P(NewGameIconOneSize, aVisitWhileTheTitleIsLeavingUpdatesTheLinkButKeepsTheIconHidden) {
    isLoadChartBoost = true;  // this visit requests an interstitial: isSplash stays as play left it
    isSplash = false;
    game.launch();
    ASSERT_TRUE(web.settle(game));
    EXPECT_EQ(webIconLink_Stable, kLink);
    EXPECT_EQ(savedList(), twoGameList());
    // The image is still requested, yet neither the flag nor the texture is set from it.
    EXPECT_EQ(web.hits(kIconPath), 1);
    EXPECT_FALSE(isNewGameTextureLoaded);
    EXPECT_EQ(webNewGameTexture, nullptr);
    EXPECT_FALSE(splash()->getNewGameFrame()->isVisible());
}

TEST_P(NewGameIconOneSize, failuresLeaveTheIconHidden) {
    struct Case {
        const char* name;
        int listStatus;
        std::string listBody;
        int iconStatus;
        int iconRequests;  // requests for the icon image
    };
    const std::string good = twoGameList();
    // Order matters: the empty list falls back on the URL already held, which is empty only until
    // a good list has stored one. The case with the good list therefore comes last.
    const Case cases[] = {
        {"list failed", 503, "<html><body>Service Unavailable</body></html>", 200, 0},
        {"short file", 200, "[]", 200, 0},
        {"error page", 200, "<html><body>Not here</body></html>", 200, 0},
        {"wrong shape", 200, R"({"singlegame": [{"icon": 5, "ituneslink": "x"}]})", 200, 0},
        {"empty list: the old, empty URL fails", 200, R"({"singlegame": []})", 200, 0},
        {"icon failed", 200, good, 404, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.answer(kListPath, c.listBody, "application/json", c.listStatus);
        web.answer(kIconPath, packagedBytes("cake1.png"), "image/png", c.iconStatus);
        // Hits add up over the whole loop, so each case compares against its own starting count.
        const int before = web.hits(kIconPath);
        ASSERT_NE(reopenTitle(), nullptr);
        ASSERT_TRUE(web.settle(game));
        EXPECT_EQ(web.hits(kIconPath) - before, c.iconRequests);
        EXPECT_FALSE(isNewGameTextureLoaded);
        ASSERT_NE(splash(), nullptr);
        EXPECT_FALSE(splash()->getNewGameFrame()->isVisible());
    }
    EXPECT_TRUE(game.logged("onHttpRequestCompleted - Response code: 503"));
}

TEST_P(NewGameIconOneSize, anAnswerAfterTheTitleHasGoneDoesNothing) {
    web.answer(kListPath, twoGameList(), "application/json", 200, 300);
    game.launch();
    eng::WeakPtr<Splash> title(splash());
    title->getParent()->removeChild(title.get());
    // Also shows that the pending request does not keep the title alive.
    ASSERT_FALSE(title);  // destroyed
    ASSERT_TRUE(web.settle(game));
    // The request did reach the server, so the missing file, link and texture below come from the
    // dropped answer and not from a request that was never sent.
    EXPECT_EQ(web.hits(kListPath), 1);
    EXPECT_FALSE(std::filesystem::exists(game.writablePath() + "singlegame.json"));
    EXPECT_EQ(web.hits(kIconPath), 0);
    EXPECT_TRUE(webIconLink_Stable.empty());
    EXPECT_FALSE(isNewGameTextureLoaded);
}

INSTANTIATE_TEST_SUITE_P(Screen, NewGameIconOneSize, ::testing::Values(eng::Size{768, 1024}));

class NewGameIconOffline : public NewGameIcon {
protected:
    // Passes online as false, which makes the Java layer answer "isConnected" with false.
    NewGameIconOffline() : NewGameIcon(false) {}
};

TEST_P(NewGameIconOffline, requestsNothingAndStaysHidden) {
    game.launch();
    ASSERT_TRUE(web.settle(game));
    EXPECT_EQ(web.hits(kListPath), 0);
    EXPECT_FALSE(splash()->getNewGameFrame()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(game.writablePath() + "singlegame.json"));
    // While hidden, a tap on its place does nothing, even once play is ready.
    game.stepUntil([&] { return splash()->isPlayReady(); }, 20);
    // The frame is built even offline, so its position can be read while it is hidden.
    game.tap(splash()->getNewGameFrame()->getPosition());
    EXPECT_TRUE(game.java->callsTo("showMoreApps").empty());
}

INSTANTIATE_TEST_SUITE_P(Screen, NewGameIconOffline, ::testing::Values(eng::Size{768, 1024}));

}  // namespace
