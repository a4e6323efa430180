// The desktop program's Java layer: every method the game calls is there and behaves like a
// friendly phone.
#include "desktop/DesktopJavaLayer.h"

#include "engine/jni/JavaLayer.h"
#include "engine/settings/Settings.h"
#include "engine/testing/TestDriver.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

class DesktopJavaLayerTest : public ::testing::Test {
protected:
    // May be called again within a test, in which case the new layer takes the place of the
    // previous one.
    void install(host::DesktopJavaLayer::Options options = {}) {
        options.openLink = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // A length still equal to the default is cut to 20 ms to keep tests quick; a test that
        // chose another length, such as longVideos, keeps it.
        if (options.videoLength == host::DesktopJavaLayer::Options{}.videoLength)
            options.videoLength = std::chrono::milliseconds(20);
        // The options are moved from here, so they must not be read after this line.
        table = std::make_shared<host::DesktopJavaLayer>(std::move(options));
        eng::JavaLayer::setBackend(table);
    }
    static host::DesktopJavaLayer::Options offline() {
        host::DesktopJavaLayer::Options o;
        o.online = false;
        return o;
    }
    static host::DesktopJavaLayer::Options picturesIn(const std::string& dir) {
        host::DesktopJavaLayer::Options o;
        o.picturesDir = dir;
        return o;
    }
    // One minute is far longer than the test runs, so the video is still playing when the layer is
    // taken down.
    static host::DesktopJavaLayer::Options longVideos() {
        host::DesktopJavaLayer::Options o;
        o.videoLength = std::chrono::milliseconds(60000);
        return o;
    }
    // Plays frames in real time until `done` or five seconds have passed.
    bool framesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is checked before the deadline, so one that already holds returns true
        // without playing a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            driver.step();
            // Real time has to pass between frames because the result comes from another thread,
            // not from the driver's clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The backend is set on the class, not on the fixture, so it is cleared here to keep it from
    // carrying over into the next test.
    void TearDown() override { eng::JavaLayer::setBackend(nullptr); }

    // Declared before table, so it is destroyed after it and the layer goes away while the driver
    // still exists.
    eng::TestDriver driver;
    std::shared_ptr<host::DesktopJavaLayer> table;
    std::vector<std::string> opened;
};

TEST_F(DesktopJavaLayerTest, everyMethodTheGameCallsIsThere) {
    install();
    for (const eng::JavaMethod& m : AdmobHelper::javaMethods())
        EXPECT_TRUE(table->defines(m)) << m.name << m.signature;
}

TEST_F(DesktopJavaLayerTest, onlyWebLinksOpenAndEachAsItIs) {
    install();
    const std::string web[] = {"https://play.google.com/store/apps/details?id=a&b=c",
                               "HTTP://example.com/x;rm%20-rf"};
    // Covers other schemes, an option-like word, an empty link, a space inside a web link and a
    // scheme with nothing after it.
    const std::string refused[] = {"file:///etc/passwd", "market://details?id=x", "javascript:alert(1)",
                                   "-h", "", "https://example.com/ x", "https://"};
    for (const auto& link : web) AdmobHelper::showMoreApps(link);
    for (const auto& link : refused) AdmobHelper::showMoreApps(link);
    // Comparing the whole list proves three things at once: the refused links were not passed on,
    // the order held, and characters such as & ; and % arrived unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{web[0], web[1]}));
    EXPECT_TRUE(driver.logged("refused to open file:///etc/passwd"));
}

TEST_F(DesktopJavaLayerTest, savingCopiesThePictureIntoThePicturesFolder) {
    const std::string pictures = driver.writablePath() + "gallery/";
    install(picturesIn(pictures));
    AdmobHelper::SaveImageAndroidJNI();  // nothing rendered yet
    EXPECT_EQ(table->lastSavedPicture(), "");

    std::ofstream(driver.writablePath() + "RenderedImage.jpg", std::ios::binary) << "jpeg bytes";
    AdmobHelper::SaveImageAndroidJNI();
    // The second save must take the next number and leave the first picture in place, so the last
    // name ends in 2 while the bytes are read from 1.
    AdmobHelper::SaveImageAndroidJNI();
    EXPECT_EQ(table->lastSavedPicture(), pictures + "Cupcake-2.jpg");
    std::ifstream first(pictures + "Cupcake-1.jpg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(first)), {});
    EXPECT_EQ(bytes, "jpeg bytes");
}

TEST_F(DesktopJavaLayerTest, sharingTellsWhereThePictureIs) {
    install();
    AdmobHelper::ShareImageJNI();
    EXPECT_TRUE(driver.logged(driver.writablePath() + "RenderedImage.jpg"));
}

TEST_F(DesktopJavaLayerTest, noBannerNoInterstitialAndTheNetworkAsConfigured) {
    install();
    AdmobHelper::showAd();
    EXPECT_TRUE(IsBannerShow);
    // Set to true first, so the false checked below can come only from the call.
    isAvail = true;
    AdmobHelper::isAvailAd();
    EXPECT_FALSE(isAvail);
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    install(offline());
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(DesktopJavaLayerTest, ThreadRewardedVideoIsWatchedThenReportedFromAnotherThread) {
    install();
    // The reward is recorded under a key built from this index, so the wait below polls the key
    // for 14.
    requestVideoItemIndex = 14;
    AdmobHelper::loadAdcolony_Reward();
    const std::string key = settingKey(kKeyV4VC_PlayVideo, 14);
    EXPECT_TRUE(framesUntil([&] { return eng::Settings::instance().getBool(key); }));
}

TEST_F(DesktopJavaLayerTest, ThreadClosingDuringAVideoGivesNoReward) {
    install(longVideos());
    AdmobHelper::loadAdcolony_Reward();
    // The backend is detached before table is reset, so that a share held there cannot keep the
    // layer alive past the reset.
    eng::JavaLayer::setBackend(nullptr);
    table.reset();  // returns at once, the video cut short
    EXPECT_FALSE(eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, 1)));
}

}  // namespace
