// The web poster against a loopback web service: the title poster fetched and shown, the last
// element of a turn's list winning, the five-turn rotation and its cache flags, the cached poster
// of a turn whose link has not changed, the final-screen poster from the cache, the tap, the close
// hand-shake, failure and short-file paths, and answers that arrive after the poster has gone.
// Then the poster in the title scene, and the saved poster file with a real GL renderer.
#include "promo/RingAlert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JavaLayer.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "engine/texture/Texture.h"
#include "promo/PosterLayout.h"
#include "promo/PosterRotation.h"
#include "shell/AdmobHelper.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/PopupHandshake.h"
#include "shell/Splash.h"
#include "tests/promo/LoopbackWebService.h"
#include "tests/shell/GameDriver.h"

namespace {

using eng::Vec2;

// Answered and counted by this exact path, so a test that expects no fetch checks for zero hits on
// it.
constexpr const char* kListPath = "/webservice/api/banner/26";

// One element of a turn's poster list: paths on the loopback service and the store link.
struct PosterItem {
    // The landscape path comes first, so the brace lists below read {landscape, portrait, link};
    // swapping two strings still compiles and serves the wrong orientation.
    std::string landscape, portrait, link;
};

// A poster list with every turn; a turn not given holds one element of its own.
std::string posterList(const test::LoopbackWebService& web, std::map<int, std::vector<PosterItem>> turns = {}) {
    std::string json = "{";
    for (int turn = 1; turn <= 5; ++turn) {
        if (!turns.count(turn)) {
            const std::string n = std::to_string(turn);
            turns[turn] = {{"/land" + n + ".png", "/port" + n + ".png", "market://game" + n}};
        }
        // The comma goes before each key but the first: turn 1 writes "banner1":[ and turn 2
        // writes ,"banner2":[ so the object has no trailing comma.
        json += (turn > 1 ? ",\"banner" : "\"banner") + std::to_string(turn) + "\":[";
        for (size_t i = 0; i < turns[turn].size(); ++i) {
            const PosterItem& item = turns[turn][i];
            // The std::string in the middle turns the joining into string concatenation; without
            // it two char pointers would be added, which does not compile.
            json += (i ? "," : "") + std::string("{\"bannerlandscape\":\"") + web.url(item.landscape) +
                    "\",\"bannerportrait\":\"" + web.url(item.portrait) + "\",\"ituneslink\":\"" + item.link + "\"}";
        }
        json += "]";
    }
    return json + "}";
}

// The bytes of a solid w x h PNG.
std::string pngBytes(int w, int h, eng::Color4B c = {200, 40, 90, 255}) {
    // Four bytes per pixel in R, G, B, A order. The cast comes first so that the whole product is
    // worked out in size_t and not in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
    }
    // The encoder writes to a file, so the bytes take a round trip through one fixed name in the
    // writable folder. They are read into a string before the file is removed, which leaves
    // nothing behind that a test could mistake for a saved poster.
    const std::string path = eng::FileUtils::instance().getWritablePath() + "served.png";
    eng::writeImageFile(path, w, h, px, eng::ImageFormat::PNG);
    std::string bytes = eng::FileUtils::instance().getStringFromFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The scene that opens the poster: its own touch and menu switched together, and the per-frame
// poller of the hand-shake.
class PosterOpener : public eng::Layer {
public:
    static eng::RefPtr<PosterOpener> create() { return eng::makeInit<PosterOpener>(); }
    bool init() override {
        if (!eng::Layer::init()) return false;
        listener = eng::EventListenerTouchAllAtOnce::create();
        // The handler does nothing on purpose: the listener exists for its enabled state, which
        // touchOn() reads.
        listener->onTouchesBegan = [](const std::vector<eng::Touch*>&, eng::Event*) {};
        eng::Director::getInstance()->getEventDispatcher().addListener(listener, this);
        auto m = eng::Menu::create();
        addChild(m);
        // A plain pointer is enough because the menu is a child of this layer and is used only
        // while the layer is there.
        menu = m.get();
        handshake.bind(listener, menu);
        // The close signal is polled, not delivered by a call. A poster leaves RingIndex at 20 and
        // a later frame of this poll takes it, so tests step once more after the poster has gone
        // before they expect touch to be on and RingIndex to be 0.
        schedule([this](float) { handshake.takeClosedSignal(); }, "checkSchedule");
        return true;
    }
    // Touch goes off before the poster exists and comes back only through the close signal.
    // create() takes no argument, so the mode has to be in AlertIndex before the call: 201 is the
    // title poster, 202 the final-screen one.
    RingAlert* open(int mode) {
        handshake.TouchStatus(false);
        AlertIndex = mode;
        auto poster = RingAlert::create();
        if (!poster) return nullptr;
        // The second 102 is the tag by which the play tap, and the tests that imitate it, remove
        // the poster.
        addChild(poster, 102, 102);
        return poster.get();
    }
    // Both halves must be on, so a hand-shake that restored just the listener or just the menu
    // would fail the tests.
    bool touchOn() const { return listener->isEnabled() && menu->isEnabled(); }

    eng::RefPtr<eng::EventListenerTouchAllAtOnce> listener;
    eng::Menu* menu = nullptr;
    PopupHandshake handshake;
};

// One opener scene on a driven screen with its own web service and a recording Java side. The
// constructor sets the globals and the turn before the scene runs, because these outlive a single
// test in the process and a poster opened on leftovers would take another path.
class PosterStage {
public:
    explicit PosterStage(eng::Size size = {768, 1024}, bool online = true)
        : driver(size), java(std::make_shared<eng::RecordingJavaBackend>(AdmobHelper::javaMethods())),
          s(DesignScale::fromVisibleSize(size)) {
        // The answer is set before the backend is installed, so the first connectivity question
        // already gets it.
        java->setAnswer("isConnected", online);
        eng::JavaLayer::setBackend(java);
        // 1024 x 768 gives 1.33 and so 1, landscape; 768 x 1024 gives 0.75 and so 2, portrait. A
        // square screen gives exactly 1 and counts as portrait.
        deviceOrientation = size.width / size.height > 1 ? 1 : 2;
        isSplash = true;
        AlertIndex = AlertIndexEx = RingIndex = 0;
        // 3 is the value the failure and final-screen tests expect to find unchanged; a shown
        // title poster moves it to 1 and its close to 2.
        isWebPosterLoaded = 3;
        webPosterURL.clear();
        webPosterGameLink.clear();
        settings().setInt(kKeyGetPosterTurnIndex, 1);
        auto scene = eng::Scene::create();
        auto layer = PosterOpener::create();
        scene->addChild(layer);
        opener = layer.get();
        driver.runScene(scene);
    }
    // The body runs before the members are destroyed, so the Java layer lets go of the backend
    // while the scene and driver are still being taken down.
    ~PosterStage() { eng::JavaLayer::setBackend(nullptr); }

    static eng::Settings& settings() { return eng::Settings::instance(); }
    RingAlert* open(int mode) { return opener->open(mode); }
    // Searches the running scene each time, so it turns null once the poster has left; tests use
    // that as the sign that a close has finished.
    RingAlert* poster() const { return driver.findOfType<RingAlert>(); }
    bool settled() { return test::LoopbackWebService::settle(driver); }
    // Answers the list and every turn's posters (portrait w x h, landscape h x w).
    void serveAll(int w = 500, int h = 600) {
        web.answer(kListPath, posterList(web));
        for (int turn = 1; turn <= 5; ++turn) {
            web.answer("/port" + std::to_string(turn) + ".png", pngBytes(w, h), "image/png");
            web.answer("/land" + std::to_string(turn) + ".png", pngBytes(h, w), "image/png");
        }
    }
    std::string posterPath(int turn) const { return portrait() ? "/port" + std::to_string(turn) + ".png"
                                                               : "/land" + std::to_string(turn) + ".png"; }
    bool portrait() const { return deviceOrientation != 1; }
    // A layout point on screen: portrait points are in the 768 x 1024 design, landscape points in
    // a 1024 x 768 one (they centre the poster on such a screen).
    eng::Vec2 at(float x, float y) const {
        // Landscape scales each axis by itself, so on 1024 x 768 a layout point comes back
        // unchanged, while portrait goes through the design scale.
        if (portrait()) return s.xy(x, y);
        const eng::Size v = driver.visibleSize();
        return {x * v.width / 1024.0f, y * v.height / 768.0f};
    }
    int imageHits() const {
        // Counts only the images of the current orientation; a request for the other one would not
        // show up here.
        int n = 0;
        for (int turn = 1; turn <= 5; ++turn) n += web.hits(posterPath(turn));
        return n;
    }
    // Waits until a title poster rests on screen.
    RingAlert* waitShown(RingAlert* p) {
        // The expectation does not stop the test: this helper returns a value, so a poster that
        // never shows is recorded as a failure and the caller runs on.
        EXPECT_TRUE(test::LoopbackWebService::stepUntil(driver, [&] { return p->poster->isVisible(); }));
        // One second is longer than the 0.8 s drop-in and lets the backdrop reach its full
        // opacity, so positions and opacity can be compared exactly afterwards.
        driver.stepFor(1.0);
        return p;
    }
    RingAlert* openShown() { return waitShown(open(201)); }
    // Taps the close button and steps until the poster has gone.
    bool closeAndWait(RingAlert* p) {
        // The tap goes through the real touch path at the button's place on screen, so a button
        // that is covered or disabled would make this return false after three seconds.
        driver.tap(centreOf(p->closeButton));
        return driver.stepUntil([&] { return poster() == nullptr; }, 3);
    }
    Vec2 centreOf(const eng::Node* node) const {
        // The box is in screen coordinates, which matters for the close button: its own position
        // is relative to the poster.
        const eng::Rect box = driver.worldBox(node);
        return {box.getMidX(), box.getMidY()};
    }
    // Null as long as no poster has been shown, which the failed-download test relies on.
    eng::Sprite* backdrop() const { return static_cast<eng::Sprite*>(driver.findByImage("black_screen.png")); }
    // A poster file of `turn` in the writable folder, as a close of that turn would have left it.
    void cache(int turn, int w, int h, bool flag = true) {
        // Sizes differ from those served, so the texture width tells a test where the picture came
        // from. With flag false the file is there but the turn does not count as cached.
        const std::string bytes = pngBytes(w, h);
        eng::FileUtils::writeFileAtomically(driver.writablePath() + PosterRotation::posterFileName(turn), bytes);
        settings().setBool(settingKey(kKeyIsWebPosterLoadedInCache, turn), flag);
    }

    // Declared first and so destroyed last: the service is still there while the driver and its
    // scene are taken down with requests possibly open.
    test::LoopbackWebService web;
    eng::TestDriver driver;
    std::shared_ptr<eng::RecordingJavaBackend> java;
    DesignScale s;
    PosterOpener* opener = nullptr;
};

void expectAt(const eng::Node* n, Vec2 p) {
    // The assertion leaves only this helper; the calling test goes on. Positions are relative to
    // the node's parent, so a poster is compared with screen points and its close button with
    // plain layout numbers.
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->getPositionX(), p.x, 0.01);
    EXPECT_NEAR(n->getPositionY(), p.y, 0.01);
}

// A case's own name in test listings.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // gtest accepts only letters, digits and underscores in these names, and they must differ
    // within a suite.
    return info.param.name;
}

std::string sizeName(const ::testing::TestParamInfo<eng::Size>& info) {
    // The casts drop the decimals, which would put a dot into the test name: 768 and 1024 give
    // 768x1024.
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

// --- layout, on three screens ---

class RingAlertLayoutTest : public ::testing::TestWithParam<eng::Size> {
protected:
    // The order of the two members matters: building the stage sets deviceOrientation, and only
    // then can the layout for it be chosen.
    RingAlertLayoutTest() : stage(GetParam()), l(PosterLayout::forOrientation(deviceOrientation)) {}
    PosterStage stage;
    const PosterLayout& l;
};

TEST_P(RingAlertLayoutTest, aFetchedPosterDropsInOverTheDimmedSceneInThePlaceholdersSize) {
    // The portrait images are 500 x 600 and the landscape ones 600 x 500, so the width checked
    // below shows which of the two links was followed.
    stage.serveAll(500, 600);
    RingAlert* p = stage.open(201);
    ASSERT_NE(p->poster, nullptr);
    EXPECT_FALSE(p->poster->isVisible());  // nothing shows until a poster arrives
    expectAt(p->poster, stage.at(l.startX, l.startY));
    EXPECT_EQ(p->poster->getFileName(), l.placeholder);
    const eng::Size placeholder = p->poster->getContentSize();

    stage.waitShown(p);
    EXPECT_TRUE(p->poster->isVisible());
    expectAt(p->poster, stage.at(l.restX, l.restY));
    EXPECT_FLOAT_EQ(p->poster->getScale(), stage.s.scaleMin);
    // The picture is 500 or 600 pixels wide, yet the node keeps the placeholder's size; the close
    // button's layout point depends on that.
    EXPECT_EQ(p->poster->getContentSize(), placeholder);
    const bool portrait = stage.portrait();
    EXPECT_EQ(p->poster->getTexture()->getPixelsWide(), portrait ? 500 : 600);  // the orientation's image
    EXPECT_EQ(p->poster->getLocalZOrder(), 0);
    EXPECT_EQ(isWebPosterLoaded, 1);

    ASSERT_NE(p->closeButton, nullptr);
    EXPECT_EQ(p->closeButton->getParent(), p->poster);
    // No screen scaling here: the button is a child of the poster and moves and scales with it.
    expectAt(p->closeButton, {l.closeX, l.closeY});
    EXPECT_FLOAT_EQ(p->closeButton->getZoomScale(), 0.01f);

    eng::Sprite* backdrop = stage.backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), p);
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    expectAt(backdrop, stage.at(l.backdropX, l.backdropY));
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), stage.s.scaleX);
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), stage.s.scaleY);
    EXPECT_EQ(backdrop->getOpacity(), 145);
}

TEST_P(RingAlertLayoutTest, theDropInAndTheSlideOutFollowTheirPaths) {
    // The cached poster shows at once, so the path can be timed from the frame it is added.
    stage.settings().setInt(kKeyLastPosterWas, 2);
    // With turn 2 as the last closed one, its file and its flag in place, mode 202 needs no web
    // answer.
    stage.cache(2, 300, 400);
    RingAlert* p = stage.open(202);
    expectAt(p->poster, stage.at(l.startX, l.startY));
    // The steps add up, so each expected point is the end of one move and the start of the next; a
    // wrong duration shows as a wrong position.
    for (const PosterLayout::Move& m : l.dropIn) {
        stage.driver.stepFor(m.seconds);
        expectAt(p->poster, stage.at(m.x, m.y));
    }
    EXPECT_LT(stage.backdrop()->getOpacity(), 145);  // still fading in at 0.8 s
    stage.driver.stepFor(0.3);
    EXPECT_EQ(stage.backdrop()->getOpacity(), 145);

    // The title poster's slide-out, with the real fetch.
    stage.driver.tap(stage.centreOf(p->closeButton));
    // The cached poster must be gone first, because poster() and backdrop() search the scene by
    // type and image and could find the old one.
    ASSERT_TRUE(stage.driver.stepUntil([&] { return stage.poster() == nullptr; }));
    stage.serveAll();
    p = stage.openShown();
    stage.driver.tap(stage.centreOf(p->closeButton));
    // The last move is left out because the poster is removed at its end and there would be no
    // node left to measure.
    for (size_t i = 0; i + 1 < l.slideOut.size(); ++i) {
        stage.driver.stepFor(l.slideOut[i].seconds);
        expectAt(p->poster, stage.at(l.slideOut[i].x, l.slideOut[i].y));
    }
    // Brackets the removal: the poster is still there 0.05 s before the last move ends and gone
    // 0.05 s after it.
    stage.driver.stepFor(l.slideOut.back().seconds - 0.05);
    EXPECT_EQ(stage.poster(), p);
    stage.driver.stepFor(0.1);
    EXPECT_EQ(stage.poster(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, RingAlertLayoutTest,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}, eng::Size{720, 1280}),
                         sizeName);

// --- title poster: fetch, cache and rotation ---

TEST(RingAlertTest, firstRunDownloadsTheTurnsPosterStoresItsLinkAndTriesToSaveIt) {
    PosterStage stage;
    stage.serveAll();
    RingAlert* p = stage.openShown();
    EXPECT_EQ(stage.web.hits(kListPath), 1);
    EXPECT_EQ(stage.web.hits("/port1.png"), 1);
    // The list is stored as received, byte for byte, so it can be compared with the served string.
    EXPECT_EQ(eng::FileUtils::instance().getStringFromFile(stage.driver.writablePath() + "bannerFile.json"),
              posterList(stage.web));
    EXPECT_EQ(PosterRotation::storedLink(1), "market://game1");
    EXPECT_EQ(webPosterGameLink, "market://game1");
    EXPECT_EQ(webPosterURL, stage.web.url("/port1.png"));
    // Without a renderer the save is asked for and writes nothing.
    EXPECT_TRUE(stage.driver.logged("webPoster1.png not saved"));
    EXPECT_EQ(p->savedFilePath, stage.driver.writablePath() + "webPoster1.png");
    EXPECT_FALSE(PosterRotation::isCached(1));  // only the close sets the flag
}

TEST(RingAlertTest, theLastElementOfTheTurnsListWins) {
    PosterStage stage;
    stage.settings().setInt(kKeyGetPosterTurnIndex, 3);
    // Only turn 3 gets three elements and only the third element's portrait image is served.
    // Choosing another element would meet a 404 and the poster would never show.
    stage.web.answer(kListPath, posterList(stage.web, {{3,
                                                        {{"/a-l.png", "/a-p.png", "market://a"},
                                                         {"/b-l.png", "/b-p.png", "market://b"},
                                                         {"/c-l.png", "/c-p.png", "market://c"}}}}));
    stage.web.answer("/c-p.png", pngBytes(40, 50), "image/png");
    RingAlert* p = stage.openShown();
    EXPECT_TRUE(p->poster->isVisible());
    EXPECT_EQ(webPosterURL, stage.web.url("/c-p.png"));
    EXPECT_EQ(PosterRotation::storedLink(3), "market://c");
    // The earlier elements are not even requested, so their links cannot have been chosen first
    // and replaced later.
    EXPECT_EQ(stage.web.hits("/a-p.png") + stage.web.hits("/b-p.png"), 0);
}

TEST(RingAlertTest, closingATitlePosterMovesTheRotationOnAndBackTo1After5) {
    PosterStage stage;
    stage.serveAll();
    // The sixth round returns to turn 1, since 5 % 5 + 1 is 1, and finds the link and flag that
    // the first round stored.
    for (int turn : {1, 2, 3, 4, 5, 1}) {
        SCOPED_TRACE(turn);
        ASSERT_EQ(PosterRotation::currentTurn(), turn);
        // The previous round left this at 2, so it is put back before the next poster opens.
        isWebPosterLoaded = 3;
        RingAlert* p = stage.openShown();
        ASSERT_TRUE(p->poster->isVisible());
        // Clears the sounds recorded so far, so the single button.mp3 below belongs to this close.
        stage.driver.clearRecords();
        ASSERT_TRUE(stage.closeAndWait(p));
        EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
        EXPECT_EQ(PosterRotation::lastClosedTurn(), turn);
        EXPECT_TRUE(PosterRotation::isCached(turn));
        EXPECT_EQ(PosterRotation::currentTurn(), turn % 5 + 1);
        EXPECT_EQ(isWebPosterLoaded, 2);
        EXPECT_EQ(AlertIndex, 0);
        stage.driver.step();
        EXPECT_TRUE(stage.opener->touchOn());
        EXPECT_EQ(RingIndex, 0);  // the opener has taken the signal
    }
    // Turn 1's second round: its link had not changed and its flag was set, so no new download.
    EXPECT_EQ(stage.web.hits("/port1.png"), 1);
}

TEST(RingAlertTest, closeWritesFlagThenLastTurnThenNextTurnAndASecondTapDoesNothing) {
    PosterStage stage;
    stage.serveAll();
    stage.settings().setInt(kKeyGetPosterTurnIndex, 4);
    RingAlert* p = stage.openShown();
    // Opening the poster already wrote settings, so only the entries after this count are the
    // close's own.
    const size_t before = stage.driver.settingsWrites().size();
    stage.driver.tap(stage.centreOf(p->closeButton));
    EXPECT_FALSE(p->closeButton->isEnabled());
    const std::vector<std::string> all = stage.driver.settingsWrites();
    const std::vector<std::string> writes(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(writes, (std::vector<std::string>{"isWebPosterLoadedInCache4", "lastPosterWas", "getPosterTurnIndex"}));
    EXPECT_EQ(RingIndex, 0);  // the signal comes at the end of the slide-out
    // Tapped again while the poster slides out. From turn 4 the first tap gives 5; a second one
    // that counted would give 1.
    stage.driver.tap(stage.centreOf(p->closeButton));
    EXPECT_EQ(PosterRotation::currentTurn(), 5);
    EXPECT_EQ(stage.java->callsTo("showMoreApps").size(), 0u);  // the close button is no poster tap
    ASSERT_TRUE(stage.driver.stepUntil([&] { return stage.poster() == nullptr; }));
    EXPECT_EQ(PosterRotation::currentTurn(), 5);
}

struct CacheCase {
    const char* name;
    bool flag;
    bool sameLink;
    bool downloads;
};

class RingAlertCacheTest : public ::testing::TestWithParam<CacheCase> {};

// The four inputs work together: the stored link is compared with the fresh list, the flag says
// the file belongs to that link, and the file is 70 wide where the served image is 500. Either a
// changed link or a missing flag is enough to cause a download.
TEST_P(RingAlertCacheTest, theTurnsPosterComesFromTheCacheOnlyWhenItsLinkIsUnchangedAndFlagged) {
    const CacheCase c = GetParam();
    PosterStage stage;
    stage.serveAll(500, 600);
    stage.settings().setInt(kKeyGetPosterTurnIndex, 2);
    stage.cache(2, 70, 80, c.flag);
    PosterRotation::storeLink(2, c.sameLink ? "market://game2" : "market://old");
    RingAlert* p = stage.openShown();
    ASSERT_TRUE(p->poster->isVisible());
    EXPECT_EQ(isWebPosterLoaded, 1);
    EXPECT_EQ(stage.web.hits("/port2.png"), c.downloads ? 1 : 0);
    EXPECT_EQ(p->poster->getTexture()->getPixelsWide(), c.downloads ? 500 : 70);
    EXPECT_EQ(stage.driver.logged("webPoster2.png not saved"), c.downloads);  // a cached one is not saved again
    // Holds in all three cases: after the list has been read, the stored link is the list's,
    // whether or not it was before.
    EXPECT_EQ(PosterRotation::storedLink(2), "market://game2");
}

INSTANTIATE_TEST_SUITE_P(Cases, RingAlertCacheTest,
                         ::testing::Values(CacheCase{"cached", true, true, false},
                                           CacheCase{"changedLink", true, false, true},
                                           CacheCase{"notFlagged", false, true, true}),
                         caseName<CacheCase>);

TEST(RingAlertTest, aNewLinkWhosePosterNeverArrivesIsNotPairedWithTheOldPoster) {
    PosterStage stage;
    stage.cache(1, 70, 80);  // the old poster, flagged
    PosterRotation::storeLink(1, "market://old");
    stage.web.answer(kListPath, posterList(stage.web));                           // turn 1 now links market://game1
    stage.web.answer("/port1.png", pngBytes(500, 600), "image/png", 200, 600000);  // and its poster never comes
    RingAlert* p = stage.open(201);
    // A filled webPosterURL marks the moment the list has been read and the image chosen, while
    // the image itself is still outstanding.
    ASSERT_TRUE(test::LoopbackWebService::stepUntil(stage.driver, [] { return !webPosterURL.empty(); }));
    EXPECT_EQ(PosterRotation::storedLink(1), "market://game1");
    EXPECT_FALSE(PosterRotation::isCached(1));  // the saved poster is the old link's
    stage.driver.stepFor(1.0);
    EXPECT_FALSE(p->poster->isVisible());

    // The next visit: the link is the same as stored now, but the poster is fetched, not the
    // old one shown under the new link.
    isSplash = false;
    // Removed as the play tap does it, by tag and without a close, so the turn's flag is not set
    // again.
    stage.opener->removeChildByTag(102);
    isSplash = true;
    stage.web.answer("/port1.png", pngBytes(500, 600), "image/png");
    RingAlert* again = stage.openShown();
    // One request from the abandoned visit and one from this visit; a count of 1 would mean the
    // old file had been shown.
    EXPECT_EQ(stage.web.hits("/port1.png"), 2);
    ASSERT_NE(again->poster->getTexture(), nullptr);
    EXPECT_EQ(again->poster->getTexture()->getPixelsWide(), 500);
    // Its close flags the turn again, now for the new poster.
    ASSERT_TRUE(stage.closeAndWait(again));
    EXPECT_TRUE(PosterRotation::isCached(1));
}

TEST(RingAlertTest, aCachedFileThatDoesNotDecodeShowsAnEmptyPosterThatStillCloses) {
    PosterStage stage;
    stage.serveAll();
    PosterRotation::storeLink(1, "market://game1");
    stage.settings().setBool(settingKey(kKeyIsWebPosterLoadedInCache, 1), true);
    // Link and flag match the list, so the cache path is taken and the broken file is read instead
    // of a download starting.
    eng::FileUtils::writeFileAtomically(stage.driver.writablePath() + "webPoster1.png", "not a picture");
    RingAlert* p = stage.openShown();
    EXPECT_TRUE(p->poster->isVisible());
    EXPECT_EQ(p->poster->getTexture(), nullptr);
    EXPECT_EQ(stage.backdrop()->getOpacity(), 145);
    EXPECT_TRUE(stage.closeAndWait(p));
    // closeAndWait stops as soon as the poster has gone, before the opener's next poll, so the
    // signal can still be read here.
    EXPECT_EQ(RingIndex, 20);
}

// --- the tap ---

TEST(RingAlertTest, aTapOnTheTitlePosterOpensTheLinkStoredForTheTurnAtThatMoment) {
    PosterStage stage;
    stage.serveAll();
    RingAlert* p = stage.openShown();
    AlertIndexEx = 51;
    // The link changes after the poster is on screen, so the Java call proves that the tap reads
    // the stored link and does not reuse the one kept from the list.
    PosterRotation::storeLink(1, "market://changed");
    stage.driver.clearRecords();
    stage.driver.tap(stage.centreOf(p->poster) + Vec2(-50, -50));
    const auto calls = stage.java->callsTo("showMoreApps");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"market://changed"});
    EXPECT_EQ(webPosterGameLink, "market://changed");
    EXPECT_TRUE(stage.driver.logged("Request to: market://changed"));
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(AlertIndexEx, 0);
    EXPECT_EQ(stage.poster(), p);  // it stays open

    // Set to a non-zero value again, so the reset to 0 can only come from the second tap.
    AlertIndexEx = 51;
    stage.driver.tap({2, 2});  // off the poster: only AlertIndexEx changes
    EXPECT_EQ(AlertIndexEx, 0);
    EXPECT_EQ(stage.java->callsTo("showMoreApps").size(), 1u);
}

// --- the final-screen poster ---

TEST(RingAlertTest, theFinalScreenPosterShowsTheLastClosedTurnsFileAndShrinksAway) {
    PosterStage stage;
    stage.settings().setInt(kKeyLastPosterWas, 4);
    // The file is 120 pixels wide, and no web answers are set up, so this width can only come from
    // the cache.
    stage.cache(4, 120, 90);
    RingAlert* p = stage.open(202);
    ASSERT_NE(p->poster, nullptr);
    EXPECT_TRUE(p->poster->isVisible());
    EXPECT_EQ(p->poster->getTexture()->getPixelsWide(), 120);
    EXPECT_EQ(p->savedFilePath, stage.driver.writablePath() + "webPoster4.png");
    stage.driver.stepFor(1.0);
    EXPECT_EQ(isWebPosterLoaded, 3);  // the title's lock is not touched

    stage.driver.tap(stage.centreOf(p->poster) + Vec2(-50, -50));
    EXPECT_TRUE(stage.java->callsTo("showMoreApps").empty());  // a tap does nothing here

    stage.driver.tap(stage.centreOf(p->closeButton));
    // The scale is back at its resting value after 0.3 s, the poster still exists at 0.55 s and is
    // gone by 0.65 s, so a changed duration fails one of these three checks.
    stage.driver.stepFor(0.3);
    EXPECT_NEAR(p->poster->getScale(), stage.s.scaleMin, 1e-4);
    stage.driver.stepFor(0.25);
    EXPECT_EQ(stage.poster(), p);
    ASSERT_TRUE(stage.driver.stepUntil([&] { return stage.poster() == nullptr; }, 0.1));
    // The signal is the same 20 as the title poster's, but neither the lock nor the rotation has
    // moved.
    EXPECT_EQ(RingIndex, 20);
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(isWebPosterLoaded, 3);
    EXPECT_EQ(PosterRotation::currentTurn(), 1);  // the rotation does not move
    EXPECT_EQ(stage.web.hits(kListPath), 0);
    stage.driver.step();
    EXPECT_TRUE(stage.opener->touchOn());
}

struct NoCacheCase {
    const char* name;
    int lastTurn;
    bool flag;
};

class RingAlertNoCacheTest : public ::testing::TestWithParam<NoCacheCase> {};

TEST_P(RingAlertNoCacheTest, withoutACachedPosterTheFinalScreenPosterSignalsCloseAndStaysEmpty) {
    PosterStage stage;
    const NoCacheCase c = GetParam();
    // A zero leaves the key unwritten, so the first case really has nothing stored. The third case
    // flags turn 0 to show that the flag alone does not make a poster available without a closed
    // turn.
    if (c.lastTurn) stage.settings().setInt(kKeyLastPosterWas, c.lastTurn);
    stage.settings().setBool(settingKey(kKeyIsWebPosterLoadedInCache, c.lastTurn), c.flag);
    RingAlert* p = stage.open(202);
    // The signal is already there when open() returns, with no frame stepped, so an opener that
    // switched its touch off gets it back on its next poll.
    EXPECT_EQ(RingIndex, 20);
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(p->poster, nullptr);
    EXPECT_EQ(p->touchListener, nullptr);
    stage.driver.step();
    EXPECT_EQ(stage.poster(), p);  // it stays, empty
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_TRUE(stage.opener->touchOn());
}

INSTANTIATE_TEST_SUITE_P(Cases, RingAlertNoCacheTest,
                         ::testing::Values(NoCacheCase{"nothingStored", 0, false},
                                           NoCacheCase{"turnNotFlagged", 3, false},
                                           NoCacheCase{"turn0Flagged", 0, true}),
                         caseName<NoCacheCase>);

// --- failures ---

struct ListFailure {
    const char* name;
    int status;
    std::string body;
    int turn;
    bool failureLines;
};

class RingAlertListFailureTest : public ::testing::TestWithParam<ListFailure> {};

TEST_P(RingAlertListFailureTest, aFailedOrUnusablePosterListClosesThePosterAtOnce) {
    const ListFailure c = GetParam();
    PosterStage stage;
    stage.settings().setInt(kKeyGetPosterTurnIndex, c.turn);
    // The word "list" stands for a full valid list, which can only be built here because its links
    // need the address of this stage's service. Turns 0 and 6 use it: the list is fine, but it
    // holds banner1 to banner5 only.
    stage.web.answer(kListPath, c.body == "list" ? posterList(stage.web) : c.body, "application/json", c.status);
    stage.open(201);
    ASSERT_TRUE(stage.settled());
    EXPECT_EQ(stage.poster(), nullptr);
    EXPECT_EQ(AlertIndex, 0);
    // The lock is untouched, because it moves to 1 only when a poster is shown.
    EXPECT_EQ(isWebPosterLoaded, 3);
    // Only the failed HTTP status logs this; a 200 with an unusable body closes the poster without
    // the line.
    EXPECT_EQ(stage.driver.logged("onHttpRequestCompleted - Response failed"), c.failureLines);
    EXPECT_EQ(stage.imageHits(), 0);
    EXPECT_EQ(PosterRotation::currentTurn(), c.turn);
    // The opener gets its touch back from the close signal.
    EXPECT_TRUE(stage.opener->touchOn());
}

INSTANTIATE_TEST_SUITE_P(Cases, RingAlertListFailureTest,
                         ::testing::Values(ListFailure{"serverError", 500, "oops", 1, true},
                                           ListFailure{"emptyBody", 200, "", 1, false},
                                           ListFailure{"twoBytes", 200, "[]", 1, false},
                                           ListFailure{"htmlPage", 200, "<html><body>error</body></html>", 1, false},
                                           ListFailure{"turn0", 200, "list", 0, false},
                                           ListFailure{"turn6", 200, "list", 6, false}),
                         caseName<ListFailure>);

// The counterpart of a failed list: there the poster removes itself and signals, here it stays in
// the scene unseen, so the opener's touch remains off.
TEST(RingAlertTest, aFailedPosterDownloadLeavesThePosterHiddenWithoutASignal) {
    PosterStage stage;
    stage.web.answer(kListPath, posterList(stage.web));  // the images answer 404
    RingAlert* p = stage.open(201);
    ASSERT_TRUE(stage.settled());
    EXPECT_EQ(stage.web.hits("/port1.png"), 1);
    EXPECT_EQ(stage.poster(), p);
    EXPECT_FALSE(p->poster->isVisible());
    EXPECT_EQ(stage.backdrop(), nullptr);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(AlertIndex, 201);
    EXPECT_EQ(isWebPosterLoaded, 3);
    EXPECT_FALSE(stage.opener->touchOn());
}

TEST(RingAlertTest, offlineTheTitlePosterBuildsAndSendsNothing) {
    PosterStage stage({768, 1024}, false);
    stage.serveAll();
    RingAlert* p = stage.open(201);
    ASSERT_TRUE(stage.settled());
    // The answers are all in place, so zero hits means that no request was sent, not that one
    // failed.
    EXPECT_EQ(stage.web.hits(kListPath), 0);
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(p->touchListener, nullptr);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(AlertIndex, 201);
    EXPECT_EQ(stage.poster(), p);
}

// --- answers after the poster has gone ---

struct LateCase {
    const char* name;
    bool waitForList;  // remove once the list has been read (the image still on its way)
};

class RingAlertLateAnswerTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(RingAlertLateAnswerTest, anAnswerAfterThePlayTapRemovedThePosterDoesNothing) {
    PosterStage stage;
    stage.web.answer(kListPath, posterList(stage.web));
    // The image takes a while, so the list is read before the poster goes.
    stage.web.answer("/port1.png", pngBytes(30, 30), "image/png");
    RingAlert* p = stage.open(201);
    if (GetParam().waitForList) {
        ASSERT_TRUE(test::LoopbackWebService::stepUntil(stage.driver, [] { return !webPosterURL.empty(); }));
    }
    // What the title's play tap does.
    isSplash = false;
    // Taken out by tag with its request still open. No close runs, so there is no signal, no flag
    // and no move of the turn, as the checks below confirm.
    stage.opener->removeChildByTag(102);
    (void)p;
    // Lets the outstanding answers come in after the poster has been removed, which is the moment
    // under test.
    ASSERT_TRUE(stage.settled());
    EXPECT_EQ(stage.poster(), nullptr);
    EXPECT_EQ(isWebPosterLoaded, 3);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(PosterRotation::currentTurn(), 1);
    EXPECT_FALSE(PosterRotation::isCached(1));
    EXPECT_EQ(stage.driver.logged("not saved"), false);
    // Only when the list was still pending: in the other case it was read before the removal, so
    // its file and link had rightly been stored by then.
    if (!GetParam().waitForList) {
        EXPECT_FALSE(eng::FileUtils::instance().isFileExist(stage.driver.writablePath() + "bannerFile.json"));
        EXPECT_EQ(PosterRotation::storedLink(1), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RingAlertLateAnswerTest,
                         ::testing::Values(LateCase{"listPending", false}, LateCase{"imagePending", true}),
                         caseName<LateCase>);

TEST(RingAlertTest, aListAnswerWhilePlayHasBeenTappedButThePosterStillExistsIsNotSaved) {
    PosterStage stage;
    stage.serveAll();
    RingAlert* p = stage.open(201);
    // The poster itself stays in the scene, so the only thing that can stop the answer from being
    // used is this flag.
    isSplash = false;
    ASSERT_TRUE(stage.settled());
    EXPECT_EQ(stage.poster(), p);
    EXPECT_FALSE(eng::FileUtils::instance().isFileExist(stage.driver.writablePath() + "bannerFile.json"));
    EXPECT_EQ(stage.imageHits(), 0);
    EXPECT_FALSE(p->poster->isVisible());
}

// --- in the title scene ---

class RingAlertTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        isLoadChartBoost = false;  // this visit opens the poster, also when cases share a process
        // The title's other web lists answer quietly, so only the poster moves the title's lock.
        web.answer("/webservice/api/moregames/26", R"({"moregame":[]})");
        web.answer("/webservice/api/singlegame/26", R"({"singlegame":[]})");
        web.answer(kListPath, posterList(web));
        web.answer("/port1.png", pngBytes(500, 600), "image/png");
    }
    Splash* splash() { return game.findOfType<Splash>(); }
    RingAlert* poster() { return game.findOfType<RingAlert>(); }
    bool posterShown() {
        // The poster is searched for anew each frame and checked for null first, since it may not
        // be there or may leave while waiting.
        return test::LoopbackWebService::stepUntil(game, [&] { return poster() && poster()->poster->isVisible(); });
    }
    // Comes before the game, so the answers are ready at launch and the service outlives the
    // scenes that use it.
    test::LoopbackWebService web;
    GameDriver game;
};

TEST_F(RingAlertTitleTest, closingThePosterDuringTheLoadingShowGivesTheTitleItsTouchAtOnce) {
    game.launch();
    ASSERT_NE(poster(), nullptr);
    EXPECT_EQ(poster()->getLocalZOrder(), 102);
    EXPECT_EQ(poster()->getTag(), 102);
    ASSERT_TRUE(posterShown());
    game.stepFor(1.0);
    EXPECT_EQ(isWebPosterLoaded, 1);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    // Makes sure that the close falls inside the loading show; if play were ready already, this
    // would repeat the next test.
    ASSERT_FALSE(splash()->isPlayReady());

    const eng::Rect box = game.worldBox(poster()->closeButton);
    game.tap({box.getMidX(), box.getMidY()});
    // Waits for the signal and not for the poster to go, so the menu can be checked both in the
    // signal's frame and in the one after it.
    ASSERT_TRUE(game.stepUntil([&] { return RingIndex == 20; }, 2));
    EXPECT_FALSE(splash()->getMenu()->isEnabled());
    game.step();
    EXPECT_TRUE(splash()->getMenu()->isEnabled());  // the frame after the signal
    EXPECT_EQ(isWebPosterLoaded, 2);                // until play is ready
    ASSERT_TRUE(game.stepUntil([&] { return splash()->isPlayReady(); }, 20));
    game.step();
    EXPECT_EQ(isWebPosterLoaded, 3);
    EXPECT_TRUE(splash()->getMenu()->isEnabled());
    EXPECT_EQ(PosterRotation::currentTurn(), 2);
}

TEST_F(RingAlertTitleTest, aPosterStillOpenAfterTheEntranceKeepsTheTitleOffUntilItCloses) {
    game.launch();
    ASSERT_TRUE(posterShown());
    ASSERT_TRUE(game.stepUntil([&] { return splash()->isPlayReady(); }, 20));
    // Gives the title two frames in which the end of its entrance could switch the menu on by
    // mistake.
    game.step(2);
    EXPECT_FALSE(splash()->getMenu()->isEnabled());  // the poster's lock wins over the entrance
    const eng::Rect box = game.worldBox(poster()->closeButton);
    game.tap({box.getMidX(), box.getMidY()});
    ASSERT_TRUE(game.stepUntil([&] { return poster() == nullptr; }, 2));
    game.step();
    EXPECT_TRUE(splash()->getMenu()->isEnabled());
    // With play already ready, one frame takes the value from the close to 3; in the test above it
    // stays at 2 until the entrance has ended.
    EXPECT_EQ(isWebPosterLoaded, 3);
}

TEST_F(RingAlertTitleTest, playTappedBeforeThePosterAppearedRemovesItAndTheTurnStays) {
    web.answer("/port1.png", "missing", "text/plain", 404);  // the poster never arrives
    game.launch();
    ASSERT_TRUE(test::LoopbackWebService::settle(game));
    // The failed download left the hidden poster in the scene, so there is something for the play
    // tap to remove.
    ASSERT_NE(poster(), nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return splash()->isPlayReady(); }, 20));
    const eng::Rect play = game.worldBox(splash()->getPlayButton());
    game.tap({play.getMidX(), play.getMidY()});
    EXPECT_EQ(poster(), nullptr);
    EXPECT_FALSE(isSplash);
    // The turn moves only on a close, so the next visit asks for turn 1 again.
    EXPECT_EQ(PosterRotation::currentTurn(), 1);
    EXPECT_FALSE(PosterRotation::isCached(1));
}

// --- the saved poster, with a real renderer ---

TEST(RingAlertTest, aDownloadedPosterIsSavedAsAPngOfItsSizeTimesScaleMin) {
    PosterStage stage({720, 1280});
    auto context = eng::OffscreenContext::create(720, 1280);
    if (!context) GTEST_SKIP() << "no headless GL ES 2.0 context (SDL offscreen driver) on this machine";
    eng::GLRenderer renderer(*context);
    if (!renderer.isReady()) GTEST_SKIP() << "the GL ES context cannot build the renderer's shaders";
    // Set before the poster arrives, because the save draws through the Director's renderer and
    // writes nothing without one.
    eng::Director::getInstance()->setRenderer(&renderer);

    stage.web.answer(kListPath, posterList(stage.web));
    stage.web.answer("/port1.png", pngBytes(400, 300, {20, 160, 60, 255}), "image/png");
    stage.openShown();
    const std::string file = stage.driver.writablePath() + "webPoster1.png";
    ASSERT_TRUE(eng::FileUtils::instance().isFileExist(file));
    auto saved = eng::Texture::createFromFile(file);
    ASSERT_NE(saved, nullptr);
    const float scaleMin = stage.s.scaleMin;  // 0.9375
    // 400 x 0.9375 is 375 and 300 x 0.9375 is 281.25, cut to 281 by the cast.
    EXPECT_EQ(saved->getPixelsWide(), static_cast<int>(400 * scaleMin));
    EXPECT_EQ(saved->getPixelsHigh(), static_cast<int>(300 * scaleMin));
    const auto& px = saved->pixels();
    // The offset of the middle pixel: row 140 of 375 pixels plus column 187 is pixel 52687, times
    // 4 bytes is 210748. The middle lies away from the edges, where scaling may blend the colour.
    const size_t mid = (static_cast<size_t>(saved->getPixelsHigh() / 2) * saved->getPixelsWide() +
                        saved->getPixelsWide() / 2) * 4;
    // A tolerance of 3 allows for rounding when the picture is drawn and read back; alpha must be
    // exactly 255.
    EXPECT_NEAR(px[mid], 20, 3);
    EXPECT_NEAR(px[mid + 1], 160, 3);
    EXPECT_NEAR(px[mid + 2], 60, 3);
    EXPECT_EQ(px[mid + 3], 255);
    // The renderer and its context are locals that are destroyed before the stage, so the Director
    // must drop its pointer while they still exist.
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::destroyInstance();
}

}  // namespace
