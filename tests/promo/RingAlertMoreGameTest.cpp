// The more-games page against a loopback web service: the catalogue road's layout and pop-in on
// three screens, box taps, the close and the hand-shake; the download road's list, catalogue and
// icons one after another; its failure paths, guards and answers for a page that has gone; and
// the title's prefetch followed by its more-games button.
#include "promo/RingAlert_MoreGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/render/ImageWriter.h"
#include "engine/texture/TextureCache.h"
#include "engine/scene/Director.h"
#include "promo/MoreGameLayout.h"
#include "shell/DesignScale.h"
#include "shell/Splash.h"
#include "tests/promo/LoopbackWebService.h"
#include "tests/shell/GameDriver.h"
#include "tests/shell/RingAlertExtraFixture.h"

namespace {

using eng::Vec2;
using test::LoopbackWebService;

// The same path is used to serve the list and to count requests for it, so zero hits means the
// page was built without asking for the list.
constexpr const char* kListPath = "/webservice/api/moregames/26";

// These helpers derive a game's data from its index alone, so a test can work out the expected
// value for game i again instead of storing it.
std::string iconPath(int i) { return "/icons/" + std::to_string(i) + ".png"; }
std::string storeLink(int i) { return "https://store.example/app" + std::to_string(i); }
std::string gameName(int i) { return "Game " + std::to_string(i); }
// Icon i is a (40 + i)-pixel square, so a stored texture tells which icon it came from.
int iconSide(int i) { return 40 + i; }

// PNG bytes of a solid square.
std::string squarePng(int side, const std::string& scratch) {
    // Four bytes a pixel, with every channel at 200; a side of 40 gives 6400 bytes.
    const std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 200);
    // The side is part of the name, so squares of different sizes don't overwrite one another in
    // the scratch directory.
    const std::string file = scratch + "square" + std::to_string(side) + ".png";
    // A failed write yields an empty string, which the caller would then serve as an empty body.
    if (!eng::writeImageFile(file, side, side, rgba, eng::ImageFormat::PNG)) return {};
    return eng::FileUtils::instance().getStringFromFile(file);
}

// A page on a stage with a loopback web service; the opener does the hand-shake.
class MoreGameStage : public PopupStage {
public:
    // The page keeps its catalogue and flags in globals that outlive a test, so the constructor
    // puts them back to a known state. Without this, names or textures from an earlier test could
    // satisfy or spoil the checks of the next.
    explicit MoreGameStage(eng::Size size = {768, 1024}) : PopupStage(size) {
        // A stage wider than it is tall gets 1. The default 768 by 1024 has a ratio of 0.75 and
        // gets 2, as a square stage would.
        deviceOrientation = size.width / size.height > 1 ? 1 : 2;
        AlertIndex_MoreGame = 0;
        // Closing sets this to 2, so starting from 3 lets a test tell a close that touched it from
        // a path that left it alone.
        isWebPosterLoaded = 3;
        // The icon chain goes on while this is true; the test that taps play clears it halfway
        // through the downloads.
        isSplash = true;
        isLoadedAllImageFromServer = 0;
        // The loop clears 100 entries, not just the first CallCount, because a downloaded list can
        // fill names and links up to index 99.
        for (int i = 0; i < 100; ++i) {
            webStrIconURL[i].clear();
            webStrMoregameURL[i].clear();
            webStrName[i].clear();
            webTexture[i] = nullptr;
        }
        // The page asks this before it requests the list; the offline failure case overrides the
        // answer with false.
        java->setAnswer("isConnected", true);
    }

    // Builds the list by plain concatenation without escaping, which works because the generated
    // names and links hold no quotes or backslashes. The comma is written before each game but the
    // first, so zero games still give a valid empty array.
    std::string listJson(int games) const {
        std::string json = "{\"moregame\":[";
        for (int i = 0; i < games; ++i) {
            if (i) json += ",";
            json += "{\"icon\":\"" + web.url(iconPath(i)) + "\",\"ituneslink\":\"" + storeLink(i) +
                    "\",\"appname\":\"" + gameName(i) + "\"}";
        }
        return json + "]}";
    }
    // `delayMs` holds the answer back, for tests that look at the page before it arrives.
    void serveList(int games, int delayMs = 0) { web.answer(kListPath, listJson(games), "application/json", 200, delayMs); }
    // The range is half open: serveIcons(0, 2) serves icons 0 and 1 and leaves icon 2 without an
    // answer, which is how a test makes the chain fail at a chosen place.
    void serveIcons(int from, int to) {
        for (int i = from; i < to; ++i) web.answer(iconPath(i), squarePng(iconSide(i), driver.writablePath()), "image/png");
    }
    // A complete catalogue, as the prefetch leaves it.
    void fillCatalogue() {
        // Icon addresses stay empty here, since a page built from a finished catalogue uses the
        // textures and doesn't download. Different sides give each game its own texture, so a
        // mixed-up icon shows in the comparison.
        for (int i = 0; i < CallCount; ++i) {
            webStrName[i] = gameName(i);
            webStrMoregameURL[i] = storeLink(i);
            const std::vector<uint8_t> rgba(static_cast<size_t>(iconSide(i) * iconSide(i) * 4), 255);
            webTexture[i] = eng::Texture::createFromRgba(iconSide(i), iconSide(i), rgba.data());
        }
        // This flag is what sends the page down the catalogue road; with the arrays filled but the
        // flag at 0, the catalogue would still count as unfinished.
        isLoadedAllImageFromServer = 1;
    }

    // The opener's side of the hand-shake; the page's first frame is the next step.
    RingAlert_MoreGame* open() {
        // Touch goes off and the index goes to 200 before the page exists. The index must be 200
        // while a download runs, because a list that arrives when it is 0 is dropped; it returns
        // to 0 with the close signal, and the opener then takes touch back.
        opener->handshake.TouchStatus(false);
        AlertIndex_MoreGame = 200;
        auto created = RingAlert_MoreGame::create();
        if (!created) return nullptr;
        // The opener holds the page from here on. The returned raw pointer is valid only while the
        // page stays in the tree, so tests must not use it after the page has been removed.
        opener->addChild(created, 101, 1001);
        return created.get();
    }
    // The title's hidden prefetch: far off-screen at scale 0.
    RingAlert_MoreGame* openHidden() {
        RingAlert_MoreGame* p = open();
        // Both settings are made on the page node itself. Its frame still runs its own pop-in
        // below it, which is why a hidden page can report a frame scale of 1.
        p->setPosition(50000, 6000);
        p->setScale(0);
        return p;
    }
    // Searches the running scene afresh at each call, so a null result is the tests' proof that
    // the page has left it.
    RingAlert_MoreGame* page() const { return driver.findOfType<RingAlert_MoreGame>(); }
    bool stepUntil(const std::function<bool()>& done) { return LoopbackWebService::stepUntil(driver, done); }
    bool settle() { return LoopbackWebService::settle(driver); }
    // Links come back in call order. Comparing the result with a one-element vector therefore also
    // shows that no second link was opened.
    std::vector<std::string> moreAppsLinks() const {
        std::vector<std::string> links;
        for (const auto& call : java->callsTo("showMoreApps")) links.push_back(call.args.at(0));
        return links;
    }
    std::string savedList() const {
        return eng::FileUtils::instance().getStringFromFile(driver.writablePath() + "moregame.json");
    }
    // An empty body is saved as an empty file, so its contents can't show whether it was written;
    // this asks the file system instead.
    bool savedListExists() const { return std::filesystem::exists(driver.writablePath() + "moregame.json"); }

    // The base class, and with it the driver, is constructed before this member and destroyed
    // after it, so the service is in place only while there is a driver to serve.
    LoopbackWebService web;
};

void expectAt(const eng::Node* n, Vec2 p) {
    // A failed ASSERT leaves just this helper, not the calling test, so a null node is reported
    // and the caller carries on with its next line.
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->getPositionX(), p.x, 0.01) << n->typeName();
    EXPECT_NEAR(n->getPositionY(), p.y, 0.01) << n->typeName();
}

// Returns the first label among the direct children, or null when the box has none; callers check
// for null before reading the text.
eng::Label* labelOf(const eng::Node* box) {
    for (const auto& child : box->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label;
    return nullptr;
}

// --- the catalogue road, on three screens ---

class MoreGameCatalogueTest : public ::testing::TestWithParam<eng::Size> {
protected:
    // The stage and the scale come from the same parameter, so expected sizes are worked out for
    // the very screen the page is shown on.
    MoreGameCatalogueTest() : stage(GetParam()), s(DesignScale::fromVisibleSize(GetParam())) {}
    bool landscape() const { return GetParam().width > GetParam().height; }
    RingAlert_MoreGame* openComplete() {
        // The catalogue has to be complete before open(), since the page has already chosen its
        // road when open() returns: on the download road the connecting panel is there before the
        // first step.
        stage.fillCatalogue();
        RingAlert_MoreGame* p = stage.open();
        stage.driver.step();
        return p;
    }
    MoreGameStage stage;
    DesignScale s;
};

TEST_P(MoreGameCatalogueTest, aCompleteCatalogueBuildsThePageOfTheOrientationWithoutTheNetwork) {
    RingAlert_MoreGame* p = openComplete();
    const MoreGameLayout& layout = landscape() ? kMoreGameLandscape : kMoreGamePortrait;

    ASSERT_NE(p->backdrop, nullptr);
    EXPECT_EQ(p->backdrop->getFileName(), "black_screen.png");
    // Both orientations centre the page on the screen.
    const Vec2 centre(GetParam().width / 2, GetParam().height / 2);
    expectAt(p->backdrop, centre);
    EXPECT_FLOAT_EQ(p->backdrop->getScaleX(), s.scaleX);
    EXPECT_FLOAT_EQ(p->backdrop->getScaleY(), s.scaleY);
    EXPECT_EQ(p->backdrop->getOpacity(), 145);

    ASSERT_NE(p->pageFrame, nullptr);
    EXPECT_EQ(p->pageFrame->getFileName(), landscape() ? "web_moregameAlert.png" : "web_moregameAlert1.png");
    expectAt(p->pageFrame, centre);
    EXPECT_TRUE(p->pageFrame->isVisible());
    const eng::Size frame = p->pageFrame->getContentSize();

    ASSERT_NE(p->scrollView, nullptr);
    EXPECT_EQ(p->scrollView->getParent(), p->pageFrame);
    expectAt(p->scrollView, {0, 18});
    EXPECT_EQ(p->scrollView->getDirection(), eng::ScrollView::Direction::Vertical);
    // The visible window is shorter than the 1024-high inner container, so there is something to
    // scroll: 589 units in landscape and 104 in portrait.
    EXPECT_EQ(p->scrollView->getContentSize(), eng::Size(frame.width, landscape() ? 435.0f : 920.0f));
    EXPECT_EQ(p->scrollView->getInnerContainerSize(), eng::Size(frame.width, 1024));
    EXPECT_TRUE(p->scrollView->isBounceEnabled());
    EXPECT_FALSE(p->scrollView->isScrollBarEnabled());

    // Rows are 128 apart and run from the top down, two boxes to a row. Box 5 has column 5 % 2 = 1
    // and row 5 / 2 = 2, so it sits at boxX[1] and 700. Eight rows hold sixteen boxes; a larger
    // CallCount would need more rows here.
    const float rows[8] = {956, 828, 700, 572, 444, 316, 188, 60};
    for (int i = 0; i < CallCount; ++i) {
        SCOPED_TRACE(i);
        eng::Button* box = p->gameBoxes[i];
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getFileName(), landscape() ? "game_box.png" : "game_box1.png");
        EXPECT_EQ(box->getTag(), i);
        EXPECT_EQ(box->getParent(), p->scrollView->getInnerContainer());
        expectAt(box, {layout.boxX[i % 2], rows[i / 2]});

        eng::Sprite* icon = p->gameIcons[i];
        ASSERT_NE(icon, nullptr);
        expectAt(icon, {59, 59.5f});
        EXPECT_EQ(icon->getTexture(), webTexture[i].get());
        // Giving the sprite a downloaded texture must not resize it: game 0 brings a 40-pixel
        // square, yet the icon keeps the size of web_icon.png and so still fits its box.
        EXPECT_EQ(icon->getContentSize(), eng::TextureCache::instance().addImage("web_icon.png")->getContentSize());

        eng::Label* label = labelOf(box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), gameName(i));
        expectAt(label, {120, 90});
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(label->getTextColor(), eng::Color4B(0, 0, 0, 255));
        EXPECT_EQ(label->getFontSize(), 18);
    }

    ASSERT_NE(p->upperFrame, nullptr);
    EXPECT_EQ(p->upperFrame->getFileName(), landscape() ? "web_alert_upper.png" : "web_alert_upper1.png");
    expectAt(p->upperFrame, landscape() ? Vec2(415.5f, 338) : Vec2(frame.width / 2, frame.height / 2));
    // This frame is drawn over the list, so if it took touches it could catch taps meant for the
    // boxes below.
    EXPECT_FALSE(p->upperFrame->isTouchEnabled());
    ASSERT_NE(p->closeButton, nullptr);
    EXPECT_EQ(p->closeButton->getFileName(), "web_close.png");
    expectAt(p->closeButton, landscape() ? Vec2(788, 636) : Vec2(704, 987));
    // Drawn in this order: the list, then the upper frame over it, then the close button.
    const auto& inFrame = p->pageFrame->getChildren();
    // The size is asserted, not just expected, because the lines below index into the children.
    ASSERT_EQ(inFrame.size(), 3u);
    EXPECT_EQ(inFrame[0].get(), p->scrollView);
    EXPECT_EQ(inFrame[1].get(), p->upperFrame);
    EXPECT_EQ(inFrame[2].get(), p->closeButton);

    ASSERT_NE(p->touchListener, nullptr);
    EXPECT_TRUE(p->touchListener->isEnabled());
    EXPECT_EQ(p->connectingLayer, nullptr);
    // Ten more frames give a late request the chance to appear before the hits are counted.
    stage.driver.step(10);
    EXPECT_EQ(stage.web.hits(kListPath), 0);
}

TEST_P(MoreGameCatalogueTest, thePagePopsInTo1_1TimesScaleMinAndBack) {
    RingAlert_MoreGame* p = openComplete();
    // One frame has run, so the frame has barely begun to grow. With scaleMin at 1 the test
    // expects less than 0.1 now, about 1.1 after a further 0.5 s and 1 after another 0.2 s.
    EXPECT_LT(p->pageFrame->getScale(), 0.1f * s.scaleMin);
    stage.driver.stepFor(0.5);
    EXPECT_NEAR(p->pageFrame->getScale(), 1.1f * s.scaleMin, 0.01);
    stage.driver.stepFor(0.2);
    // The frame is at rest by now, so the tolerance is much tighter than at the peak, where the
    // sampled frame may fall slightly beside the largest value.
    EXPECT_NEAR(p->pageFrame->getScale(), s.scaleMin, 1e-4);
}

TEST_P(MoreGameCatalogueTest, aTapOnABoxOpensItsStoreLinkAndThePageStays) {
    RingAlert_MoreGame* p = openComplete();
    // 0.8 s outlasts the 0.7 s pop-in, so the box has stopped moving when the tap is aimed.
    // Clearing the records afterwards leaves only what the tap causes.
    stage.driver.stepFor(0.8);
    stage.driver.clearRecords();
    stage.tapOn(p->gameBoxes[5]);
    EXPECT_EQ(stage.moreAppsLinks(), std::vector<std::string>{storeLink(5)});
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_TRUE(stage.driver.logged("Request to: " + storeLink(5)));
    // A tap that also closed the page would have removed it well within these 60 frames, as the
    // closing shrink is much shorter.
    stage.driver.step(60);
    EXPECT_EQ(stage.page(), p);
}

TEST_P(MoreGameCatalogueTest, closeShrinksTheFrameThenSignalsAndTheOpenerGetsTouchOnTheNextFrame) {
    RingAlert_MoreGame* p = openComplete();
    stage.driver.stepFor(0.8);
    stage.driver.clearRecords();
    // Set again right before the tap, so the 2 checked later can only come from this close.
    isWebPosterLoaded = 3;
    stage.tapOn(p->closeButton);
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    // The listener goes off at the tap itself, before the frame starts to shrink.
    EXPECT_FALSE(p->touchListener->isEnabled());

    stage.driver.stepFor(0.3);
    EXPECT_NEAR(p->pageFrame->getScale(), s.scaleMin, 0.01);  // the first step changes nothing
    stage.driver.stepFor(0.15);
    // The close holds full size for 0.3 s and then shrinks; 0.15 s into the shrink the frame is
    // about half size. With scaleMin at 1 the accepted range is 0.45 to 0.55.
    EXPECT_NEAR(p->pageFrame->getScale(), 0.5f * s.scaleMin, 0.05f * s.scaleMin);

    // Stepping stops on the frame that removes the page, which exposes the state between signal
    // and answer: RingIndex is 20 and the opener is still without touch. One frame later the
    // opener has read the signal, taken touch back and reset RingIndex to 0.
    ASSERT_TRUE(stage.driver.stepUntil([&] { return stage.page() == nullptr; }, 1));
    EXPECT_EQ(RingIndex, 20);
    EXPECT_EQ(isWebPosterLoaded, 2);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_FALSE(stage.opener->touchOn());
    stage.driver.step();
    EXPECT_TRUE(stage.opener->touchOn());
    EXPECT_EQ(RingIndex, 0);
}

TEST_P(MoreGameCatalogueTest, aBoxTappedWhileThePageClosesStillOpensItsLink) {
    RingAlert_MoreGame* p = openComplete();
    stage.driver.stepFor(0.8);
    stage.tapOn(p->closeButton);
    // 0.1 s falls in the first 0.3 s of the close, while the frame still has its full size, so the
    // tap meets box 2 where it is drawn. The boxes take touches on their own, whether or not the
    // page's listener is enabled.
    stage.driver.stepFor(0.1);
    stage.tapOn(p->gameBoxes[2]);
    EXPECT_EQ(stage.moreAppsLinks(), std::vector<std::string>{storeLink(2)});
}

TEST_P(MoreGameCatalogueTest, theDownloadRoadShowsTheConnectingPanelOverTheScreenWithATurningSpinner) {
    // The failure answers late, so the panel is still up while the spinner is watched.
    stage.web.answer(kListPath, "", "application/json", 503, 1500);
    RingAlert_MoreGame* p = stage.open();
    // No step has run yet, so the panel is put up as the page opens and not on its first frame.
    ASSERT_NE(p->connectingLayer, nullptr);
    EXPECT_EQ(p->connectingLayer->getLocalZOrder(), 15);
    auto* panel = static_cast<eng::Sprite*>(stage.driver.findByImage("web_connecting_alert.png", p));
    expectAt(panel, {GetParam().width / 2, GetParam().height / 2});
    EXPECT_FLOAT_EQ(panel->getScaleX(), s.scaleX);
    EXPECT_FLOAT_EQ(panel->getScaleY(), s.scaleY);
    EXPECT_EQ(panel->getOpacity(), 145);
    auto* spinner = stage.driver.findByImage("web_progress_loading.png", p);
    // The spot is given in the design space of its orientation and stretched to the real screen on
    // each axis. On a 2048 by 1536 screen, (512, 360) becomes (1024, 720).
    const Vec2 spot = landscape() ? Vec2(512, 360) : Vec2(384, 492);
    const eng::Size space = landscape() ? eng::Size(1024, 768) : eng::Size(768, 1024);
    expectAt(spinner, {spot.x * GetParam().width / space.width, spot.y * GetParam().height / space.height});
    EXPECT_FLOAT_EQ(spinner->getScale(), s.scaleMin);
    stage.driver.stepFor(0.75);
    // Half a turn in 0.75 s means one turn takes 1.5 s. The remainder drops completed turns, and 5
    // degrees allow for about 0.02 s of frame timing.
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360.0f), 180, 5);
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(p->connectingLayer, nullptr);  // the list failed
}

INSTANTIATE_TEST_SUITE_P(Screens, MoreGameCatalogueTest, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);

// --- the download road ---

TEST(MoreGameDownload, theListIsSavedAndReadAndTheIconsArriveOneAfterAnotherInCatalogueOrder) {
    MoreGameStage stage;
    // The delay keeps the list away long enough for the first step to find the connecting panel up
    // and no page frame built.
    stage.serveList(20, 300);
    stage.serveIcons(0, 20);
    RingAlert_MoreGame* p = stage.openHidden();
    stage.driver.step();
    ASSERT_NE(p->connectingLayer, nullptr);
    EXPECT_EQ(p->pageFrame, nullptr);

    for (int k = 0; k < CallCount; ++k) {
        SCOPED_TRACE(k);
        // nextIcon passes k once icon k is stored, so the loop looks at the chain after each link.
        // A chain that asked for several icons at once would show hits on icon k + 2 here.
        ASSERT_TRUE(stage.stepUntil([&] { return p->nextIcon > k; }));
        // Icon k + 1 has just been asked for; nothing after it yet.
        if (k + 2 < 20) {
            EXPECT_EQ(stage.web.hits(iconPath(k + 2)), 0);
        }
        // The flag turns to 1 with the last of the CallCount icons and not before, so a
        // half-loaded catalogue isn't taken for a complete one.
        EXPECT_EQ(isLoadedAllImageFromServer, k + 1 == CallCount ? 1 : 0);
        if (k == 0) {
            EXPECT_EQ(p->connectingLayer, nullptr);
            EXPECT_TRUE(p->pageFrame->isVisible());
            EXPECT_TRUE(p->backdrop->isVisible());
            ASSERT_NE(p->touchListener, nullptr);
        }
    }
    ASSERT_TRUE(stage.settle());

    EXPECT_EQ(stage.savedList(), stage.listJson(20));
    EXPECT_EQ(p->savedFilePath, stage.driver.writablePath() + "moregame.json");
    EXPECT_EQ(stage.web.hits(kListPath), 1);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(webStrIconURL[i], stage.web.url(iconPath(i)));
        EXPECT_EQ(webStrMoregameURL[i], storeLink(i));
        EXPECT_EQ(webStrName[i], gameName(i));
        EXPECT_EQ(stage.web.hits(iconPath(i)), i < CallCount ? 1 : 0);
        // Names and links are kept for all twenty games, but icons are fetched only for the first
        // CallCount, so the later games have no texture or box to check.
        if (i >= CallCount) continue;
        ASSERT_NE(webTexture[i], nullptr);
        EXPECT_EQ(webTexture[i]->getPixelsWide(), iconSide(i));
        EXPECT_EQ(p->gameIcons[i]->getTexture(), webTexture[i].get());
        ASSERT_NE(labelOf(p->gameBoxes[i]), nullptr);
        EXPECT_EQ(labelOf(p->gameBoxes[i])->getString(), gameName(i));
    }
    EXPECT_TRUE(stage.driver.logged("URL Value appname is19: Game 19"));
    stage.driver.stepFor(0.7);
    EXPECT_NEAR(p->pageFrame->getScale(), 1.0f, 1e-4);  // popped in, out of sight
    EXPECT_FALSE(stage.opener->touchOn());  // no close signal
    EXPECT_EQ(AlertIndex_MoreGame, 200);
    EXPECT_EQ(stage.page(), p);  // stays hidden where the prefetch put it
}

TEST(MoreGameDownload, theCatalogueKeepsAtMost100Games) {
    MoreGameStage stage;
    stage.serveList(130);
    RingAlert_MoreGame* p = stage.openHidden();
    // The first icon is requested after the list has been read, so this wait guarantees that the
    // arrays are filled before they are checked.
    ASSERT_TRUE(stage.stepUntil([&] { return stage.web.hits(iconPath(0)) == 1; }));
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(webStrName[99], gameName(99));
    EXPECT_EQ(webStrMoregameURL[99], storeLink(99));
    EXPECT_FALSE(stage.driver.logged("URL Value appname is100: Game 100"));
    // The limit applies to the arrays; the file keeps the body as it was received, with all 130
    // games.
    EXPECT_EQ(stage.savedList(), stage.listJson(130));
    EXPECT_EQ(p->nextIcon, 0);  // icon 0 is not served: the chain ends silently
}

TEST(MoreGameDownload, aShortListLeavesTheLaterEntriesAndEndsAtTheFirstEmptyIcon) {
    MoreGameStage stage;
    // Placed beyond the end of the three-game list, this shows that reading a list overwrites the
    // entries it has and doesn't clear the rest.
    webStrName[5] = "kept";
    stage.serveList(3);
    stage.serveIcons(0, 3);
    RingAlert_MoreGame* p = stage.openHidden();
    ASSERT_TRUE(stage.stepUntil([&] { return p->nextIcon == 3; }));
    ASSERT_TRUE(stage.settle());
    // Checked again after settling, to show that the chain really stopped at entry 3, whose icon
    // address the constructor left empty, and wasn't just caught passing through.
    EXPECT_EQ(p->nextIcon, 3);
    EXPECT_EQ(webStrName[2], gameName(2));
    EXPECT_EQ(webStrName[5], "kept");
    EXPECT_EQ(webTexture[3], nullptr);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    EXPECT_FALSE(stage.opener->touchOn());  // nothing is signalled
    EXPECT_EQ(stage.page(), p);
}

TEST(MoreGameDownload, playTappedDuringTheDownloadsEndsTheChainAtTheNextIcon) {
    MoreGameStage stage;
    stage.serveList(CallCount);
    stage.serveIcons(0, CallCount);
    RingAlert_MoreGame* p = stage.openHidden();
    ASSERT_TRUE(stage.stepUntil([&] { return p->nextIcon == 7; }));
    // Icon 7 has already been asked for at this point. Its answer still comes in, but the page
    // doesn't store it, doesn't ask for icon 8 and raises the close signal instead.
    isSplash = false;
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(p->nextIcon, 7);
    EXPECT_NE(webTexture[6], nullptr);
    EXPECT_EQ(webTexture[7], nullptr);
    EXPECT_EQ(stage.web.hits(iconPath(8)), 0);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    EXPECT_TRUE(stage.opener->touchOn());  // the close signal reached the opener
    EXPECT_EQ(AlertIndex_MoreGame, 0);
}

// --- failure paths ---

struct FailureCase {
    const char* name;
    bool online;
    int listStatus;     // 0: no list served at all
    std::string body;   // the list's body when served
    // True where a body arrived with status 200, whatever it holds: the HTML page is saved too, so
    // saving doesn't depend on the text being a readable list.
    bool expectFileWritten;
    // In the table this goes with expectFileWritten: a page that received an unusable body is
    // removed, while one that got no list stays in the scene, empty.
    bool expectPageRemoved;
    int expectPosterLock;  // isWebPosterLoaded afterwards (3 = untouched)
};

// The test library finds this by the argument's type, so it has to stay in the same namespace as
// FailureCase; it makes failure messages show the case name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class MoreGameFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MoreGameFailureTest, raisesTheCloseSignalAsItsPathSays) {
    const FailureCase& c = GetParam();
    MoreGameStage stage;
    stage.java->setAnswer("isConnected", c.online);
    if (c.listStatus) stage.web.answer(kListPath, c.body, "application/json", c.listStatus);
    RingAlert_MoreGame* p = stage.openHidden();
    ASSERT_TRUE(stage.settle());
    // The opener answers a close signal on the frame after it is raised, so the touch check below
    // needs these extra frames.
    stage.driver.step(2);

    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_EQ(isWebPosterLoaded, c.expectPosterLock);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    EXPECT_EQ(stage.savedListExists(), c.expectFileWritten);
    if (c.expectFileWritten) {
        EXPECT_EQ(stage.savedList(), c.body);
    }
    EXPECT_TRUE(stage.opener->touchOn());  // the signal reached the opener
    EXPECT_EQ(stage.page() == nullptr, c.expectPageRemoved);
    // The pointer may be used only in this branch, since in the other cases the page has been
    // removed.
    if (!c.expectPageRemoved) {
        // The empty page stays: nothing built, no listener, no connecting panel.
        EXPECT_EQ(p->pageFrame, nullptr);
        EXPECT_EQ(p->connectingLayer, nullptr);
        EXPECT_EQ(p->touchListener, nullptr);
    }
    // This also covers the game without a name: an incomplete entry must not leave anything in the
    // name array.
    for (int i = 0; i < CallCount; ++i) EXPECT_TRUE(webStrName[i].empty());
    EXPECT_EQ(stage.web.hits(iconPath(0)), 0);

    const bool offline = !c.online;
    EXPECT_EQ(stage.driver.system().messageBoxes().size(), offline ? 1u : 0u);
    if (offline) {
        EXPECT_EQ(stage.driver.system().messageBoxes()[0].message, "Please check your internet connection and try again");
        EXPECT_EQ(stage.driver.system().messageBoxes()[0].title, "No connection to store");
        // The offline case does have a list ready to be served, so zero hits show that the page
        // gave up before making a request.
        EXPECT_EQ(stage.web.hits(kListPath), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MoreGameFailureTest,
    ::testing::Values(FailureCase{"offline", false, 200, "{}", false, false, 2},
                      FailureCase{"listFails", true, 500, "server error", false, false, 2},
                      FailureCase{"emptyBody", true, 200, "", true, true, 3},
                      FailureCase{"emptyArray", true, 200, "[]", true, true, 3},
                      FailureCase{"htmlErrorPage", true, 200, "<html><body>Oops</body></html>", true, true, 3},
                      FailureCase{"gameWithoutName", true, 200,
                                  "{\"moregame\":[{\"icon\":\"x\",\"ituneslink\":\"y\"}]}", true, true, 3}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

TEST(MoreGameDownload, aFailedIconEndsTheChainSilently) {
    MoreGameStage stage;
    stage.serveList(CallCount);
    stage.serveIcons(0, 2);  // icon 2 answers 404
    RingAlert_MoreGame* p = stage.openHidden();
    ASSERT_TRUE(stage.stepUntil([&] { return stage.web.hits(iconPath(2)) == 1; }));
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(p->nextIcon, 2);
    EXPECT_EQ(stage.web.hits(iconPath(3)), 0);
    // Unlike a tap on play, a failed icon raises no close signal: the opener stays without touch
    // and the index stays at 200.
    EXPECT_FALSE(stage.opener->touchOn());
    EXPECT_EQ(AlertIndex_MoreGame, 200);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
}

TEST(MoreGameDownload, answersForAPageThatHasGoneDoNothing) {
    MoreGameStage stage;
    stage.serveList(CallCount);
    stage.serveIcons(0, CallCount);
    RingAlert_MoreGame* p = stage.openHidden();
    ASSERT_TRUE(stage.stepUntil([&] { return p->nextIcon == 3; }));
    // Icon 3 is on its way when the page goes. Its answer must find no page to act on, and p must
    // not be used from here on.
    p->removeFromParent();  // the title scene left
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(webTexture[3], nullptr);
    EXPECT_FALSE(stage.opener->touchOn());
    EXPECT_EQ(AlertIndex_MoreGame, 200);

    // The list answer too: a page removed before it arrives saves nothing.
    MoreGameStage again;
    // Building this second stage reset the shared globals, so the checks for the first stage have
    // to come before it.
    again.serveList(CallCount);
    again.openHidden()->removeFromParent();
    ASSERT_TRUE(again.settle());
    EXPECT_FALSE(again.savedListExists());
}

TEST(MoreGameDownload, theListActsOnlyWhileThePageIsWanted) {
    MoreGameStage stage;
    stage.serveList(CallCount);
    RingAlert_MoreGame* p = stage.openHidden();
    // open() set this to 200, and it is cleared while the list request is under way. The answer
    // arrives for a page that still exists but is no longer wanted, so it is neither saved nor
    // shown.
    AlertIndex_MoreGame = 0;
    ASSERT_TRUE(stage.settle());
    EXPECT_FALSE(stage.savedListExists());
    EXPECT_EQ(p->pageFrame, nullptr);
    EXPECT_EQ(stage.web.hits(iconPath(0)), 0);
}

// --- the title scene's prefetch and more-games button ---

TEST(MoreGameFromTheTitle, thePrefetchCompletesTheCatalogueAndTheButtonOpensThePageFromIt) {
    GameDriver game;
    LoopbackWebService web;  // after the driver, whose silent service it replaces
    std::string list = "{\"moregame\":[";
    for (int i = 0; i < CallCount; ++i) {
        list += std::string(i ? "," : "") + "{\"icon\":\"" + web.url(iconPath(i)) + "\",\"ituneslink\":\"" +
                storeLink(i) + "\",\"appname\":\"" + gameName(i) + "\"}";
        // The answers are registered before launch, because the title starts its prefetch by
        // itself and would otherwise meet a service without icons.
        web.answer(iconPath(i), squarePng(iconSide(i), game.writablePath()), "image/png");
    }
    web.answer(kListPath, list + "]}");
    game.launch();
    ASSERT_TRUE(LoopbackWebService::stepUntil(game, [] { return isLoadedAllImageFromServer == 1; }));
    Splash* splash = game.findOfType<Splash>();
    ASSERT_TRUE(game.stepUntil([&] { return splash->isPlayReady(); }, 20));
    // The prefetch has already asked for the list, so the check at the end compares with this
    // count and not with zero.
    const int listHits = web.hits(kListPath);

    const DesignScale s = DesignScale::current();
    game.tap(s.xy(667, 55));  // the more-games button's final place
    game.step();
    RingAlert_MoreGame* shown = nullptr;
    // The hidden prefetch page can still be in the scene at scale 0, so a search by type alone
    // could return the wrong one; the page opened by the button is the one at scale 1.
    for (RingAlert_MoreGame* p : game.findAllOfType<RingAlert_MoreGame>())
        if (p->getScale() == 1) shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 101);
    EXPECT_EQ(shown->getTag(), 1001);
    // Comparing the pointers shows that the page uses the very texture the prefetch stored, not a
    // second copy.
    EXPECT_EQ(shown->gameIcons[15]->getTexture(), webTexture[15].get());
    // The title's side of the hand-shake: its menu is off while the page is open, so taps don't
    // reach the buttons behind it.
    EXPECT_FALSE(splash->getMenu()->isEnabled());
    EXPECT_EQ(web.hits(kListPath), listHits);  // built from the catalogue
}

}  // namespace
