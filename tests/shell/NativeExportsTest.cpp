// The exports the Java layer calls: flags, the reward unlock, the message box, the hand-over of
// the ad-network values and the end of the engine.
#include "shell/NativeExports.h"

#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"
#include "tests/shell/JavaLayerFixture.h"

#include <regex>

namespace {

class NativeExportsTest : public JavaLayerFixture {
protected:
    // Reads the same numbered key that the reward export writes, so the tests see the stored
    // setting and not a flag in memory.
    static bool unlocked(int item) {
        return eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, item));
    }
};

// requestVideoItemIndex starts at 1, so a reward that comes before any offer goes to item 1. The
// has() check shows that the key was really stored under its full name.
TEST_F(NativeExportsTest, aRewardBeforeAnyOfferUnlocksItemOne) {
    EXPECT_FALSE(unlocked(1));
    Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    EXPECT_TRUE(unlocked(1));
    EXPECT_TRUE(eng::Settings::instance().has("V4VC_PlayVideo1"));
}

// An offer is just an assignment to requestVideoItemIndex, so 105 replaces 12 and the reward goes
// to 105 alone. The export does not reset the index, so a second reward unlocks the same item
// again and changes nothing else.
TEST_F(NativeExportsTest, aRewardUnlocksOnlyTheItemOfTheLastOffer) {
    requestVideoItemIndex = 12;
    requestVideoItemIndex = 105;
    Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    EXPECT_TRUE(unlocked(105));
    EXPECT_FALSE(unlocked(12));
    EXPECT_FALSE(unlocked(1));
    EXPECT_EQ(requestVideoItemIndex.load(), 105);
    // The unlock only touches the settings: it calls no Java method and plays no sound.
    EXPECT_TRUE(java->calls().empty());
    EXPECT_TRUE(driver.audio().records().empty());
}

// The exports of a pair write the same flag and keep no count, so one call is enough to undo the
// other.
TEST_F(NativeExportsTest, theLastAdAndBannerReportWins) {
    Java_com_tovrel_vellora_CupcakeActivity_AvailAd(nullptr, nullptr);
    EXPECT_TRUE(isAvail);
    Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd(nullptr, nullptr);
    EXPECT_FALSE(isAvail);

    Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(nullptr, nullptr);
    EXPECT_TRUE(IsBannerShow);
    Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd(nullptr, nullptr);
    EXPECT_FALSE(IsBannerShow);
}

TEST_F(NativeExportsTest, noAdMessageShowsTheMessageBox) {
    Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage(nullptr, nullptr);
    // Runs a frame before looking, so the check does not depend on the box appearing within the
    // export call itself.
    driver.step();
    ASSERT_EQ(driver.system().messageBoxes().size(), 1u);
    EXPECT_EQ(driver.system().messageBoxes()[0].message, "");
    EXPECT_EQ(driver.system().messageBoxes()[0].title, "No Ad to show");
}

// The six values are all strings, so the compiler and the JNI signature would both accept them in
// the wrong order. Comparing the whole list pins each one to its position.
TEST_F(NativeExportsTest, initGameHandsTheSixAdNetworkValuesToJavaInOrder) {
    Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative(nullptr, nullptr);
    const auto calls = java->callsTo("loadApp");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string> expected{
        BuildConfig::kAdmobAppId, BuildConfig::kAdmobUnit1,      BuildConfig::kAdmobUnit2,
        BuildConfig::kAdmobUnit3, BuildConfig::kChartboostAppId, BuildConfig::kChartboostSignature};
    EXPECT_EQ(calls[0].args, expected);
}

// Checks the form of the build settings, not whether the networks accept them. An app id has "~"
// before its last ten digits and an ad unit has "/", so one pasted in place of the other fails.
TEST_F(NativeExportsTest, adNetworkValuesHaveTheNetworksShapes) {
    const std::regex appId("ca-app-pub-[0-9]{16}~[0-9]{10}");
    const std::regex unit("ca-app-pub-([0-9]{16})/[0-9]{10}");
    EXPECT_TRUE(std::regex_match(BuildConfig::kAdmobAppId, appId));
    // The prefix "ca-app-pub-" is 11 characters long, so the 16 digits after it are the publisher
    // number. Each unit id must carry the same number, which catches a unit taken from another
    // account.
    const std::string publisher = std::string(BuildConfig::kAdmobAppId).substr(11, 16);
    for (const char* id : {BuildConfig::kAdmobUnit1, BuildConfig::kAdmobUnit2, BuildConfig::kAdmobUnit3}) {
        std::cmatch m;
        ASSERT_TRUE(std::regex_match(id, m, unit)) << id;
        EXPECT_EQ(m[1].str(), publisher) << id;
    }
    EXPECT_TRUE(std::regex_match(BuildConfig::kChartboostAppId, std::regex("[0-9a-f]{24}")));
    EXPECT_TRUE(std::regex_match(BuildConfig::kChartboostSignature, std::regex("[0-9a-f]{40}")));
    // Allows no path and no trailing slash after the host.
    EXPECT_TRUE(std::regex_match(BuildConfig::kWebServiceBase, std::regex("https://[^/]+")));
    EXPECT_TRUE(std::string(BuildConfig::kYouTubeChannel).ends_with("sub_confirmation=1"));
    EXPECT_TRUE(std::string(BuildConfig::kPrivacyPolicyPage).ends_with("/privacy-policy"));
}

TEST_F(NativeExportsTest, endGameEndsTheEngine) {
    // Checked first, so that the final result can only come from the export.
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    Java_com_tovrel_vellora_Feedback_endGame(nullptr, nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

}  // namespace
