// The loading hand-off: banner area gone at once, one tick 0.01 s later that asks for
// availability, requests the next level's interstitial and opens that level; taps ignored.
#include <gtest/gtest.h>

#include <functional>

#include "finish/CupCake_Level6.h"
#include "levels/CupCake_Level1.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "promo/MyAds.h"
#include "tests/shell/RingAlertExtraFixture.h"

namespace {

constexpr int kKind = 199;

// Holds no stage, because loadingScreenTag must be set after the stage's constructor has reset it
// and before the pop-up opens; each test builds its own.
class HandOff : public ::testing::TestWithParam<eng::Size> {};

TEST_P(HandOff, hidesTheBannerAreaAndShowsNothing) {
    PopupStage stage(GetParam());
    loadingScreenTag = 0;
    RingAlertExtra* popup = stage.open(kKind, 101, 101);
    ASSERT_NE(popup, nullptr);
    // No frame has run yet, so the unfiltered list is exact: the banner layer hasn't polled and
    // the availability request is still waiting for the tick.
    EXPECT_EQ(stage.javaCallNames(), std::vector<std::string>{"hideAd"});
    EXPECT_TRUE(AdManage);
    EXPECT_EQ(popup->getTag(), 101);

    auto* banners = dynamic_cast<MyAds*>(popup->getChildByTag(500));
    ASSERT_NE(banners, nullptr);
    EXPECT_EQ(banners->getLocalZOrder(), 105);
    ASSERT_NE(popup->backdrop, nullptr);
    // The backdrop exists but is scaled to nothing, so no dimming is seen. With the banner layer
    // it makes up the two children counted below.
    EXPECT_EQ(popup->backdrop->getScale(), 0.0f);
    EXPECT_EQ(popup->alertSprite, nullptr);
    EXPECT_EQ(popup->getChildrenCount(), 2u);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
}

// Pairs a loadingScreenTag value with the Java method its tick must call and a check that the
// right level is on screen.
struct TargetCase {
    int tag;
    const char* interstitial;
    std::function<bool(eng::TestDriver&)> levelShows;
};

// Gives every level type the same function signature, so the checks fit in one table.
template <class Level>
bool shows(eng::TestDriver& driver) {
    return driver.findOfType<Level>() != nullptr;
}

const std::vector<TargetCase>& targetCases() {
    static const std::vector<TargetCase> cases{
        {1, "loadAdmob", &shows<CupCake_Level1>},
        {3, "loadChartboost", &shows<CupCake_Level3>},
        {4, "loadAdmob", &shows<CupCake_Level4>},
        {6, "loadAdmob", &shows<CupCake_Level6>},
    };
    return cases;
}

TEST_P(HandOff, itsSingleTickRequestsTheNextLevelsInterstitialAndOpensTheLevel) {
    for (const TargetCase& c : targetCases()) {
        SCOPED_TRACE(c.tag);
        // A new stage for each case, since the last one ended inside a level's scene; it also
        // resets the globals and starts an empty call list.
        PopupStage stage(GetParam());
        loadingScreenTag = c.tag;
        ASSERT_NE(stage.open(kKind, 101, 101), nullptr);
        // One frame lasts about 0.017 s, longer than the 0.01 s delay, so a single step is enough.
        stage.driver.step();  // 0.01 s later: the tick
        EXPECT_EQ(stage.javaCallNamesBesidesBannerPolls(), (std::vector<std::string>{"hideAd", "isAvailAd", c.interstitial}));
        EXPECT_EQ(indexScene, 1);

        // The level arrives through its transition; the hand-off leaves with the old scene.
        EXPECT_TRUE(stage.driver.stepUntil([&] { return c.levelShows(stage.driver); }, 3));
        // The old scene is still alive during the transition, so the checks for its removal have
        // to wait for the end.
        EXPECT_TRUE(stage.driver.stepUntil([] { return !eng::Director::getInstance()->isTransitionRunning(); }, 3));
        EXPECT_EQ(stage.popup(), nullptr);
        EXPECT_EQ(stage.driver.findOfType<PopupOpener>(), nullptr);
        // Still three calls after all those frames, which shows that the tick didn't repeat.
        EXPECT_EQ(stage.javaCallNamesBesidesBannerPolls().size(), 3u);
    }
}

TEST_P(HandOff, anUnknownTargetAsksOnceAndOpensNothingAndTapsDoNothing) {
    PopupStage stage(GetParam());
    // No case in the table uses 2. The half second that follows is 30 frames, so a repeating tick
    // would show up as extra isAvailAd calls.
    loadingScreenTag = 2;
    RingAlertExtra* popup = stage.open(kKind, 101, 101);
    stage.driver.stepFor(0.5);
    stage.driver.tap({stage.driver.visibleSize().width / 2, stage.driver.visibleSize().height / 2});
    stage.driver.pressKey();
    stage.driver.stepFor(0.5);

    EXPECT_EQ(stage.javaCallNamesBesidesBannerPolls(), (std::vector<std::string>{"hideAd", "isAvailAd"}));
    EXPECT_EQ(stage.popup(), popup);
    EXPECT_EQ(AlertIndexEx, kKind);
    EXPECT_EQ(RingIndex, 0);
    // The opener's own listener was switched off when it opened the pop-up, so the tap doesn't
    // fall through to it either.
    EXPECT_EQ(stage.opener->touchesSeen, 0);
    EXPECT_TRUE(stage.driver.effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, HandOff, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);

}  // namespace
