// The exports called from a thread of the Java layer while the main thread plays frames and
// reads the flags and settings they write (runs under ThreadSanitizer in CI).
#include "shell/NativeExports.h"

#include "engine/settings/Settings.h"
#include "shell/GameGlobals.h"
#include "tests/shell/JavaLayerFixture.h"

#include <atomic>
#include <thread>

namespace {

class NativeExportsThreadTest : public JavaLayerFixture {};

TEST_F(NativeExportsThreadTest, exportsFromAJavaThreadReachTheGameOnLaterFrames) {
    constexpr int kRounds = 200;
    std::atomic<bool> javaDone{false};
    // The level names the item of the offer before the Java thread starts watching videos.
    requestVideoItemIndex = 111;

    std::thread javaThread([&] {
        for (int i = 0; i < kRounds; ++i) {
            Java_com_tovrel_vellora_CupcakeActivity_AvailAd(nullptr, nullptr);
            Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd(nullptr, nullptr);
            Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(nullptr, nullptr);
            Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd(nullptr, nullptr);
            if (i % 50 == 0) {
                Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
                Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage(nullptr, nullptr);
                Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative(nullptr, nullptr);
            }
        }
        Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(nullptr, nullptr);
        javaDone = true;
    });

    // The main thread: frames that read what the exports write, as the levels and banners do.
    int frames = 0;
    bool sawUnlock = false;
    while (!javaDone || frames < 2) {
        driver.step();
        ++frames;
        (void)isAvail.load();
        (void)IsBannerShow.load();
        sawUnlock = eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, 111)) || sawUnlock;
    }
    javaThread.join();
    driver.step();

    EXPECT_TRUE(eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, 111)));
    EXPECT_FALSE(isAvail);
    EXPECT_TRUE(IsBannerShow);
    EXPECT_EQ(driver.system().messageBoxes().size(), size_t{kRounds / 50});
    EXPECT_EQ(java->callsTo("loadApp").size(), size_t{kRounds / 50});
}

TEST_F(NativeExportsThreadTest, aRewardFromAnotherThreadIsSeenByTheNextFramesPoll) {
    requestVideoItemIndex = 2;
    eng::RecordingJavaBackend::onOtherThread(
        [] { Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr); });
    driver.step();
    EXPECT_TRUE(eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, 2)));
}

}  // namespace
