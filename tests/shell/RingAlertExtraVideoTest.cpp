// The video offer and the rewarded-video unlock: close leaves the item locked, watch asks for
// the video, and the Java layer's myCppFunction unlocks the item of the last offer, also when
// it calls from a thread of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/jni/JniTypes.h"
#include "engine/settings/Settings.h"
#include "tests/shell/RingAlertExtraFixture.h"

extern "C" void Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(JNIEnv*, jobject);

namespace {

constexpr int kKind = 52;

bool unlocked(int item) { return eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, item)); }

// The reward answer, as the Java layer sends it after a watched video.
void rewardWatched() { Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr); }

class VideoOffer : public ::testing::TestWithParam<eng::Size> {
protected:
    // What a level does when a locked item is tapped.
    RingAlertExtra* offerFor(int item) {
        requestVideoItemIndex = item;
        indexScene = 1;
        return stage.open(kKind);
    }
    PopupStage stage{GetParam()};
};

TEST_P(VideoOffer, liesAboveTheLevelsOwnGlobalZAndBumps) {
    RingAlertExtra* popup = offerFor(11);
    ASSERT_NE(popup, nullptr);
    for (eng::Node* node : std::initializer_list<eng::Node*>{popup->backdrop, popup->alertSprite,
                                                             popup->actionButton, popup->closeButton})
        EXPECT_EQ(node->getGlobalZOrder(), 10.0f);
    EXPECT_TRUE(stage.driver.logged("ex-init2"));
    EXPECT_FALSE(stage.driver.logged("ex-init1"));
    stage.driver.step(12);
    EXPECT_NEAR(popup->alertSprite->getScale(), 1.1f * popup->scaleMin, 1e-4f);
    stage.driver.step(12);
    EXPECT_NEAR(popup->alertSprite->getScale(), popup->scaleMin, 1e-4f);
}

TEST_P(VideoOffer, closeLeavesTheItemLockedAndTheOfferCanOpenAgain) {
    RingAlertExtra* popup = offerFor(12);
    stage.tapOn(popup->closeButton);
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    ASSERT_NE(stage.framesUntilClosed(), -1);
    stage.driver.step();
    EXPECT_TRUE(stage.java->calls().empty());
    EXPECT_FALSE(unlocked(12));

    ASSERT_TRUE(stage.opener->touchOn());
    EXPECT_NE(offerFor(12), nullptr);
    EXPECT_EQ(stage.popup()->alertSprite->getFileName(), "Alert_video_ad.png");
}

TEST_P(VideoOffer, watchStopsTheEffectsAsksForTheVideoAndClosesWhateverTheJavaLayerDoes) {
    RingAlertExtra* popup = offerFor(13);
    stage.driver.clearRecords();
    stage.pressOn(popup->actionButton);
    std::vector<eng::AudioOp> ops;
    for (const auto& r : stage.driver.audio().records()) ops.push_back(r.op);
    EXPECT_EQ(ops, (std::vector<eng::AudioOp>{eng::AudioOp::StopAllEffects, eng::AudioOp::PlayEffect}));
    EXPECT_EQ(stage.driver.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_EQ(stage.javaCallNames(), std::vector<std::string>{"loadAdcolony_Reward"});
    EXPECT_EQ(AlertIndexEx, 0);
    stage.release();
    EXPECT_NE(stage.framesUntilClosed(), -1);
    EXPECT_FALSE(unlocked(13));  // nothing unlocks until the Java layer answers
}

TEST_P(VideoOffer, aRewardBeforeAnyOfferUnlocksItemOne) {
    rewardWatched();
    EXPECT_TRUE(unlocked(1));
    EXPECT_FALSE(unlocked(2));
}

TEST_P(VideoOffer, aRewardAfterTwoOffersUnlocksOnlyTheSecondItem) {
    stage.tapOn(offerFor(2)->closeButton);
    stage.driver.stepFor(0.5);
    stage.tapOn(offerFor(3)->actionButton);
    stage.driver.stepFor(0.5);
    rewardWatched();
    EXPECT_TRUE(unlocked(3));
    EXPECT_FALSE(unlocked(2));
    EXPECT_FALSE(unlocked(1));
}

TEST_P(VideoOffer, aRewardFromAJavaThreadIsSeenByTheMainThreadOnALaterFrame) {
    stage.tapOn(offerFor(105)->actionButton);
    ASSERT_EQ(stage.java->callsTo("loadAdcolony_Reward").size(), 1u);

    // The main thread keeps stepping frames while the Java thread answers.
    std::atomic<bool> answered{false};
    std::thread javaThread([&answered] {
        rewardWatched();
        answered = true;
    });
    while (!answered.load()) stage.driver.step();
    javaThread.join();
    stage.driver.step();
    EXPECT_TRUE(unlocked(105));
    EXPECT_FALSE(unlocked(104));
    EXPECT_NE(stage.framesUntilClosed(), -1);
}

INSTANTIATE_TEST_SUITE_P(Screens, VideoOffer, ::testing::ValuesIn(popupScreenSizes()), screenSizeName);

}  // namespace
