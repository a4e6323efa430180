// The title scene against a hostile web service: lists nested far too deep, images that are not
// PNG or JPEG or declare a huge size, names far too long or not UTF-8, a failure of the hidden
// more-games page while the poster shows. Each ends in its failure path without crash, with no
// texture beyond its limit, and the title stays locked under a poster that still shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"
#include "engine/texture/Texture.h"
#include "promo/MoreGameLayout.h"
#include "promo/RingAlert.h"
#include "promo/RingAlert_MoreGame.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/Splash.h"
#include "tests/promo/HostileWebService.h"
#include "tests/shell/GameDriver.h"

namespace {

using test::HostileWebService;

class HostileTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        isLoadChartBoost = false;  // this visit opens the poster
        // Well-formed answers everywhere; each test spoils what it is about.
        web.answer(HostileWebService::kMoreGamesPath, web.moreGamesList({"Cupcake", "Pizza"}));
        web.serveImage("/icon0.png", HostileWebService::png(40, 40));
        web.answer(HostileWebService::kPosterPath, web.posterList());
        web.serveImage("/poster.png", HostileWebService::png(500, 600));
        web.answer(HostileWebService::kNewGamePath, web.newGameList());
        web.serveImage("/newgame.png", HostileWebService::png(60, 60));
    }
    Splash* splash() { return game.findOfType<Splash>(); }
    RingAlert* poster() { return game.findOfType<RingAlert>(); }
    RingAlert_MoreGame* page() { return game.findOfType<RingAlert_MoreGame>(); }
    bool settled() { return HostileWebService::settle(game); }
    std::string saved(const char* name) {
        return eng::FileUtils::instance().getStringFromFile(game.writablePath() + name);
    }

    HostileWebService web;
    GameDriver game;
};

TEST_F(HostileTitleTest, listsNestedFarTooDeepTakeEveryOwnersShortFilePath) {
    // 140000 arrays: about 280 KB, far under the body cap, far too deep for a recursive parser.
    const std::string moreGames = HostileWebService::deepList("moregame", 140000);
    const std::string posters = HostileWebService::deepList("banner1", 140000);
    web.answer(HostileWebService::kMoreGamesPath, moreGames);
    web.answer(HostileWebService::kPosterPath, posters);
    web.answer(HostileWebService::kNewGamePath, HostileWebService::deepList("singlegame", 140000));
    game.launch();
    ASSERT_TRUE(settled());

    EXPECT_EQ(web.hits(HostileWebService::kMoreGamesPath), 1);
    EXPECT_EQ(web.hits(HostileWebService::kPosterPath), 1);
    EXPECT_EQ(saved("moregame.json"), moreGames);  // saved unchanged, then refused
    EXPECT_EQ(saved("bannerFile.json"), posters);
    EXPECT_EQ(poster(), nullptr);  // the poster closed itself at once
    EXPECT_EQ(page(), nullptr);    // and so did the hidden page
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_TRUE(webStrName[0].empty());
    EXPECT_FALSE(isNewGameTextureLoaded);
    EXPECT_FALSE(splash()->getNewGameFrame()->isVisible());
    EXPECT_EQ(web.hits("/icon0.png") + web.hits("/poster.png") + web.hits("/newgame.png"), 0);
}

struct ImageCase {
    const char* name;
    std::string body;
    const char* why;  // the texture decoder's log line
};

std::string imageCaseName(const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; }

class HostileImageTest : public HostileTitleTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(HostileImageTest, anImageThatIsNotAPngOrJpegWithinTheLimitIsAFailedDownload) {
    const ImageCase& c = GetParam();
    for (const char* path : {"/icon0.png", "/poster.png", "/newgame.png"}) web.serveImage(path, c.body);
    game.launch();
    ASSERT_TRUE(settled());

    // The poster stays hidden and does not lock the title; the icon chain ends; the new-game
    // icon stays hidden. No texture was made of any of them.
    ASSERT_NE(poster(), nullptr);
    EXPECT_FALSE(poster()->poster->isVisible());
    EXPECT_NE(isWebPosterLoaded, 1);
    EXPECT_EQ(webTexture[0], nullptr);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    EXPECT_EQ(web.hits("/icon1.png"), 0);
    EXPECT_FALSE(isNewGameTextureLoaded);
    EXPECT_EQ(webNewGameTexture, nullptr);
    EXPECT_FALSE(splash()->getNewGameFrame()->isVisible());
    EXPECT_TRUE(game.logged(c.why));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileImageTest,
    ::testing::Values(ImageCase{"hugePng", HostileWebService::pngDeclaring(8000, 8000), "of 8000 x 8000 is larger"},
                      ImageCase{"hugeJpeg", HostileWebService::jpegDeclaring(8000, 8000), "of 8000 x 8000 is larger"},
                      ImageCase{"svg", HostileWebService::svg(8000, 8000), "is not a PNG or JPEG"},
                      ImageCase{"smallSvg", HostileWebService::svg(40, 40), "is not a PNG or JPEG"}),
    imageCaseName);

TEST_F(HostileTitleTest, aPngAPixelWiderThanTheLimitIsRefusedToo) {
    // A real, decodable image that the decoder would have taken.
    web.serveImage("/icon0.png", HostileWebService::png(eng::Texture::kMaxDownloadedImageSide + 1, 1));
    game.launch();
    ASSERT_TRUE(settled());
    EXPECT_EQ(webTexture[0], nullptr);
    EXPECT_TRUE(game.logged("of 4097 x 1 is larger"));
}

TEST_F(HostileTitleTest, gameNamesAreCutToWholeCharactersAndTheirLabelsStaySmall) {
    std::string accented;
    for (int i = 0; i < 100; ++i) accented += "\xC3\xA9";
    const std::vector<std::string> names = {HostileWebService::longName(200000), HostileWebService::invalidUtf8Name(),
                                            accented, "Cupcake"};
    web.answer(HostileWebService::kMoreGamesPath, web.moreGamesList(names));
    game.launch();
    ASSERT_TRUE(settled());
    ASSERT_NE(page(), nullptr);

    EXPECT_EQ(webStrName[0], std::string(MoreGameList::kMaxNameChars, 'W'));
    EXPECT_EQ(webStrName[1], HostileWebService::invalidUtf8Name());  // short enough to keep
    EXPECT_EQ(webStrName[2], accented.substr(0, 2 * MoreGameList::kMaxNameChars));
    EXPECT_TRUE(eng::utf8::isValid(webStrName[2]));
    EXPECT_EQ(webStrName[3], "Cupcake");
    EXPECT_FALSE(game.logged(HostileWebService::longName(MoreGameList::kMaxNameChars + 1)));

    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        auto* label = game.findOfType<eng::Label>(page()->gameBoxes[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), webStrName[i]);
        ASSERT_NE(label->getTexture(), nullptr);
        // A box is a few hundred pixels wide; a name's label is of that order, never a strip of
        // thousands.
        EXPECT_LT(label->getTexture()->getPixelsWide(), 2000);
        EXPECT_LT(label->getTexture()->getPixelsHigh(), 100);
    }
}

TEST_F(HostileTitleTest, theTitleStaysLockedUnderItsPosterWhenTheMoreGamesListFailsAfterIt) {
    // The poster arrives at once; the hidden page's list fails a while later.
    web.answer(HostileWebService::kMoreGamesPath, "server error", "text/plain", 500, 1500);
    game.launch();
    ASSERT_TRUE(HostileWebService::stepUntil(game, [&] { return poster() && poster()->poster->isVisible(); }));
    ASSERT_EQ(isWebPosterLoaded, 1);
    ASSERT_TRUE(HostileWebService::stepUntil(game, [] { return AlertIndex_MoreGame == 0; }));
    EXPECT_TRUE(game.logged("onHttpRequestCompleted - Response code: 500"));
    game.step(2);
    EXPECT_EQ(isWebPosterLoaded, 1);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());

    // Still locked once the entrance is over: a tap where play is opens the poster's link only.
    ASSERT_TRUE(game.stepUntil([&] { return splash()->isPlayReady(); }, 20));
    game.step(2);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    const eng::Rect play = game.worldBox(splash()->getPlayButton());
    game.tap({play.getMidX(), play.getMidY()});
    game.stepFor(1.0);
    EXPECT_TRUE(isSplash);
    ASSERT_NE(poster(), nullptr);
    EXPECT_EQ(game.findOfType<RingAlertExtra>(), nullptr);  // no loading hand-off

    // The poster's own close ends the lock.
    const eng::Rect close = game.worldBox(poster()->closeButton);
    game.tap({close.getMidX(), close.getMidY()});
    ASSERT_TRUE(game.stepUntil([&] { return poster() == nullptr; }, 3));
    game.step();
    EXPECT_TRUE(splash()->getMenu()->isEnabled());
    EXPECT_EQ(isWebPosterLoaded, 3);
}

}  // namespace
