// The game-wide state as a fresh process loads it, and the settings keys.
#include "shell/GameGlobals.h"

#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Reads the globals without setting them first, so it holds only when nothing earlier in the same
// process has changed them.
TEST(GameGlobalsTest, aFreshProcessStartsFromTheLoadValues) {
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(AlertIndexEx, 0);
    EXPECT_EQ(AlertIndex, 0);
    EXPECT_EQ(AlertIndex_MoreGame, 0);
    EXPECT_EQ(indexScene, 0);
    EXPECT_EQ(requestVideoItemIndex.load(), 1);
    EXPECT_FALSE(isAvail);
    EXPECT_FALSE(IsBannerShow);
    EXPECT_FALSE(AdManage);
    EXPECT_EQ(bannerAdLocation, 2);
    EXPECT_EQ(AccountNo, 1);
    EXPECT_EQ(BannerNo, 1);
    EXPECT_TRUE(isSplash);
    EXPECT_EQ(isWebPosterLoaded, 3);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    EXPECT_FALSE(webNewGameTexture);
    EXPECT_EQ(SelctedCupCake, 1);
    EXPECT_EQ(SelectedFrost, 1);
    EXPECT_EQ(CallCount, 16);
    EXPECT_EQ(isPlayGoogleAccountIndex, 1);
    for (int v : var_Fruits_Pop_Selected_Fruits) EXPECT_EQ(v, 0);
    // The four arrays decay to pointers to their first element and lose their length, which is why
    // the inner loop spells out the 4.
    for (const int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cup[i], 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(webStrIconURL[i].empty() && webStrMoregameURL[i].empty() && webStrName[i].empty());
        EXPECT_FALSE(webTexture[i]);
    }
}

// The number is appended to the key without padding or a separator: 118 gives "V4VC_PlayVideo118".
// Saved games are found by these exact strings, so changing the format would lose stored unlocks.
TEST(GameGlobalsTest, numberedKeysTakeThePlainDecimalNumber) {
    EXPECT_EQ(settingKey(kKeyV4VC_PlayVideo, 1), "V4VC_PlayVideo1");
    EXPECT_EQ(settingKey(kKeyV4VC_PlayVideo, 118), "V4VC_PlayVideo118");
    EXPECT_EQ(settingKey(kKeyIsWebPosterLoadedInCache, 5), "isWebPosterLoadedInCache5");
    EXPECT_EQ(settingKey(kKeyWebPosterGameLink, 3), "webPosterGameLink3");
}

// No key is written for a locked item. A missing key reads as false, so item 101 is locked without
// any setup.
TEST(GameGlobalsTest, anItemNeverUnlockedReadsLocked) {
    EXPECT_FALSE(eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, 101)));
}

}  // namespace
