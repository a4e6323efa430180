// The decorating level's end: the next button's first press (camera mode, the tap hint's drop,
// panel, buttons and menu away), the capture and its failure path, the photograph covering the
// scene with the decorations, frosting and batter taken away behind it, bites in the bite box
// with their voices by count, the camera button after the fifth bite, and the second press.
// Without a GL renderer the capture fails; its success is driven with a picture file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ImageWriter.h"
#include "engine/scene/TransitionScene.h"
#include "finish/LastScreen.h"
#include "tests/finish/CupCake_Level6Stage.h"

namespace {

using eng::Vec2;
using level6_test::DecoratingStage;
using levels_test::inputOn;

// A solid picture of the screen's size, as the capture would have written it.
std::string writeCapture(const DecoratingStage& st) {
    const eng::Size size = st.game.visibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // All four bytes of a pixel are 200, alpha included, so the picture is uniform and slightly
    // translucent. The width is widened to size_t before the multiplications, which keeps the
    // product out of int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
    const std::string path = st.game.writablePath() + "Screenshot1.png";
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which this string
    // function can't do. The path comes back even if writing failed.
    EXPECT_TRUE(eng::writeImageFile(path, w, h, px, eng::ImageFormat::PNG));
    return path;
}

class EatingTest : public ::testing::TestWithParam<eng::Size> {
protected:
    EatingTest() : st(GetParam()) {}
    CupCake_Level6* level = nullptr;

    void SetUp() override {
        // openReady returns once the panel has landed and input is on, with the sound records
        // cleared, so each case starts from an idle level.
        level = st.openReady();
        ASSERT_NE(level, nullptr);
    }
    void pressNext() { st.game.tap(st.centreOf(level->nextItem)); }
    // The first press, the hint's drop and the capture answered with a picture.
    void photograph() {
        pressNext();
        // The hint's four legs take 1.5 + 3 x 0.75 = 3.75 s, so 3.8 s ends just after the last
        // one.
        st.game.stepFor(3.8);
        // Calls the capture's callback directly with success and a real file, which takes the
        // place of the renderer's answer.
        level->afterCaptured(true, writeCapture(st));
        st.game.stepFor(0.6);
        // Drops the sounds of the press, so later counts hold only what the bites and the second
        // press play.
        st.game.clearRecords();
    }
    // The slack is 383 x (scaleY - scaleMin), so design height 383, the cup's own, lands at 383 x
    // scaleY, and other heights keep their scaleMin distance from it. With scaleY 2 and scaleMin
    // 1, 383 becomes 383 + 383 = 766.
    Vec2 box(float x, float y) const { return {x * st.s.scaleX, y * st.s.scaleMin + st.slack()}; }

    DecoratingStage st;
};

TEST_P(EatingTest, theFirstPressEndsDecoratingAndDropsTheTapHint) {
    const DesignScale& s = st.s;
    // Both positions are read before the press, which sets the menu moving.
    const Vec2 cupAt = level->cup->getPosition();
    const float menuY = level->menu->getPositionY();
    pressNext();
    EXPECT_EQ(level->nextItem->getTag(), 2);
    ASSERT_FALSE(st.game.audio().records().empty());
    // The stop has to be the first record: coming after the click, it would cut off button.mp3 as
    // well.
    EXPECT_EQ(st.game.audio().records().front().op, eng::AudioOp::StopAllEffects);
    EXPECT_EQ(st.game.effectsPlayed(), std::vector<std::string>{"button.mp3"});
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(level->itemList->isEnabled());
    // Visible and enabled are checked apart because they come back apart: the fifth bite enables
    // the button before it is shown.
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FALSE(level->nextItem->isEnabled());
    EXPECT_FALSE(level->replayItem->isVisible());
    EXPECT_FALSE(level->replayItem->isEnabled());
    auto* normal = dynamic_cast<eng::Sprite*>(level->nextItem->getNormalImage());
    auto* selected = dynamic_cast<eng::Sprite*>(level->nextItem->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(normal->getFileName().ends_with("BT_Camera.png"));
    EXPECT_TRUE(selected->getFileName().ends_with("BT_Camera.png"));

    eng::Sprite* hint = level->tapHint;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getLocalZOrder(), 12);
    EXPECT_EQ(hint->getGlobalZOrder(), 1);
    EXPECT_FLOAT_EQ(hint->getScale(), s.scaleMin);
    EXPECT_NEAR(hint->getPositionX(), cupAt.x, 0.01);
    // The drop is 200 unscaled, the bounces scaled.
    const float ys[] = {cupAt.y - 200, cupAt.y - 180 * s.scaleMin, cupAt.y - 220 * s.scaleMin, cupAt.y - 200 * s.scaleMin};
    // The legs end at 1.5, 2.25, 3 and 3.75 s. At a scaleMin of 0.75 the hint is then 200, 135,
    // 165 and 150 below the cup's position.
    const double at[] = {1.5, 0.75, 0.75, 0.75};
    for (int leg = 0; leg < 4; ++leg) {
        st.game.stepFor(at[leg]);
        // A leg may end between two frames, so the height has 12 units to spare.
        EXPECT_NEAR(hint->getPositionY(), ys[leg], 12) << "leg " << leg;
        if (leg == 0) {
            EXPECT_NEAR(level->menu->getPositionY(), menuY + 200 * s.scaleY, 0.01);
            EXPECT_NEAR(level->itemPanel->getPositionX(), -300 * s.scaleX, 0.01);
            // Horns and ears leave to the left, candies and sprinkles to the right; 983 is 300
            // beyond the 683 where the right-hand buttons rest.
            const float away[] = {-300, -300, 983, 983};
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(level->categoryButtons[c]->getPositionX(), away[c] * s.scaleX, 0.01);
        }
    }
    st.game.step(2);
    EXPECT_FALSE(hint->isVisible());
}

TEST_P(EatingTest, aFailedCaptureOnlyLogsAndLeavesTheSceneAsTheFirstPressLeftIt) {
    // No GL renderer here: the engine's capture reports failure.
    pressNext();
    // Longer than the 3.75 s drop, so the capture has been tried and has answered.
    st.game.stepFor(4);
    EXPECT_TRUE(st.game.logged("Screen capture failed"));
    EXPECT_FALSE(inputOn(level));
    EXPECT_FALSE(level->nextItem->isVisible());
    EXPECT_FALSE(level->captureTexture->isVisible());
    EXPECT_TRUE(level->frosting->isVisible());
    // The sprite exists only after a successful capture, so code that runs before one must expect
    // null here.
    EXPECT_EQ(level->captureSprite, nullptr);
}

TEST_P(EatingTest, theCaptureCoversTheSceneAndTakesAwayWhatLiesBehindIt) {
    st.pick(1, 102);
    st.pressCategory(4);
    st.game.tap(st.onCup({60, 330}));  // inside the sprinkle area on every size
    st.game.stepFor(0.7);
    // Fatal, because with no pieces the opacity loop below would pass without checking anything.
    ASSERT_EQ(level->sprinklePieces.size(), 13u);
    const float menuY = level->menu->getPositionY();
    photograph();
    EXPECT_TRUE(inputOn(level));
    EXPECT_NEAR(level->menu->getPositionY(), menuY, 0.01);
    ASSERT_NE(level->captureSprite, nullptr);
    // The loaded picture stays hidden; the node on screen is captureTexture, the one bites cut
    // into.
    EXPECT_FALSE(level->captureSprite->isVisible());
    EXPECT_EQ(level->captureSprite->getLocalZOrder(), 10);
    EXPECT_EQ(level->captureSprite->getPosition(), st.s.xy(384, 512));
    EXPECT_TRUE(level->captureTexture->isVisible());
    EXPECT_EQ(level->captureTexture->getPosition(), Vec2(GetParam().width / 2, GetParam().height / 2));
    for (eng::Sprite* d : level->decorations) EXPECT_EQ(d->getOpacity(), 0);
    for (eng::Sprite* p : level->sprinklePieces) {
        // Pieces are taken away by opacity alone and keep their visible flag, unlike the frosting
        // and batter, which are switched invisible.
        EXPECT_EQ(p->getOpacity(), 0);
        EXPECT_TRUE(p->isVisible());
    }
    EXPECT_FALSE(level->frosting->isVisible());
    for (eng::ProgressTimer* layer : level->cupcakeLayers) EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(level->cup->isVisible());
    EXPECT_TRUE(level->cupcakeRim->isVisible());
}

struct BitePoint {
    float x, y;  // bite-box design units
    bool counts;
};

TEST_P(EatingTest, onlyTapsInsideTheBiteBoxBiteWithSoundCrumbsAndTheMaskThere) {
    photograph();
    // The box runs from 164 to 610 across and 225 to 975 up. Each rejected point misses one edge
    // by 0.1; the two accepted ones lie 0.1 inside opposite corners.
    const BitePoint points[] = {{163.9f, 500, false}, {610.1f, 500, false}, {300, 224.9f, false},
                                {300, 975.1f, false}, {164.1f, 225.1f, true}, {609.9f, 974.9f, true}};
    int count = 0;
    for (const BitePoint& p : points) {
        st.game.clearRecords();
        const Vec2 at = box(p.x, p.y);
        st.game.tap(at);
        if (p.counts) ++count;
        EXPECT_EQ(level->biteCount, count) << p.x << "," << p.y;
        EXPECT_EQ(st.played("eat_sound_effect.mp3"), p.counts ? 1 : 0);
        if (!p.counts) continue;
        EXPECT_TRUE(st.game.logged("Count=" + std::to_string(count)));
        EXPECT_NEAR(level->biteMask->getPositionX(), at.x, 0.05);
        EXPECT_NEAR(level->biteMask->getPositionY(), at.y, 0.05);
        eng::ParticleSystem* last = nullptr;
        // Only systems directly under the level count, which leaves out those of deeper nodes such
        // as the background. The last one found is taken as this bite's crumbs.
        for (eng::ParticleSystem* system : st.game.findAllOfType<eng::ParticleSystem>(level))
            if (system->getParent() == level) last = system;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getLocalZOrder(), 14);
        EXPECT_NEAR(last->getPositionX(), at.x, 0.05);
        st.game.stepFor(0.5);
    }
    EXPECT_EQ(level->biteMask->getLocalZOrder(), -1);
}

TEST_P(EatingTest, voicesFollowTheCountWhenTheyPlayAndTheCameraComesBackAfterFiveBites) {
    photograph();
    const Vec2 at = box(380, 600);
    const char* voices[] = {"yummy.mp3", "tasty.mp3", "my_favorite-02.mp3"};
    for (int bite = 1; bite <= 5; ++bite) {
        st.game.clearRecords();
        st.game.tap(at);
        st.game.stepFor(0.35);
        // Bite 1 expects only yummy, bite 2 only tasty, bite 3 only my_favorite-02; for bites 4
        // and 5 no index matches, so none of the three may play.
        for (int v = 0; v < 3; ++v) EXPECT_EQ(st.played(voices[v]), v == bite - 1 ? 1 : 0) << bite;
        if (bite < 5) {
            EXPECT_FALSE(level->nextItem->isEnabled());
        }
    }
    // Enabled at the fifth bite, shown half a second later with a firework and then praise.
    EXPECT_TRUE(level->nextItem->isEnabled());
    EXPECT_FALSE(level->nextItem->isVisible());
    // 0.35 + 0.2 = 0.55 s after the fifth bite, just past the half second.
    st.game.stepFor(0.2);
    EXPECT_TRUE(level->nextItem->isVisible());
    EXPECT_EQ(st.played("particle.mp3"), 1);
    EXPECT_EQ(st.game.findAllOfType<eng::ParticleSystem>(level->nextItem).size(), 1u);
    st.game.stepFor(1.0);
    int praised = 0;
    // Any one of the praise voices may be chosen, so the counts are summed and the total must be
    // one.
    for (const char* p : levels_test::kPraiseVoices) praised += st.played(p);
    EXPECT_EQ(praised, 1);
    // Bites go on counting.
    st.game.tap(at);
    EXPECT_EQ(level->biteCount, 6);
}

TEST_P(EatingTest, twoQuickBitesChooseTheirVoicesByTheCountWhenTheyPlay) {
    photograph();
    st.game.tap(box(380, 600));
    st.game.tap(box(300, 500));
    st.game.stepFor(0.4);
    EXPECT_EQ(st.played("yummy.mp3"), 0);
    // The voice is picked when its delay ends, not at the tap. By then the count is 2 for both
    // bites, so each picks tasty and yummy is never heard.
    EXPECT_EQ(st.played("tasty.mp3"), 2);
}

TEST_P(EatingTest, theSecondPressPlaysTheShutterAndFadesToTheFinalScreen) {
    photograph();
    for (int i = 0; i < 5; ++i) st.game.tap(box(380, 600));
    st.game.stepFor(0.6);
    st.game.clearRecords();
    st.game.tap(st.centreOf(level->nextItem));
    EXPECT_EQ(st.game.effectsPlayed(), std::vector<std::string>{"camera.mp3"});
    // Unlike the first press, this one must not stop the effects that are playing.
    for (const auto& r : st.game.audio().records()) EXPECT_NE(r.op, eng::AudioOp::StopAllEffects);
    st.game.step();
    EXPECT_TRUE(eng::Director::getInstance()->isTransitionRunning());
    st.game.stepFor(0.1);
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    EXPECT_NE(st.game.findOfType<LastScreen>(), nullptr);
}

TEST_P(EatingTest, afterTheFirstCloseWhileEatingBitesDoNotCountUntilAnotherClose) {
    photograph();
    // 20 in RingIndex is the signal that a pop-up has closed; the level picks it up on the next
    // frame. The first one gives back the menu but not scene touches, so the tap below can't bite.
    RingIndex = 20;
    st.game.step();
    EXPECT_TRUE(level->menu->isEnabled());
    st.game.tap(box(380, 600));
    EXPECT_EQ(level->biteCount, 0);
    RingIndex = 20;
    st.game.step();
    st.game.tap(box(380, 600));
    EXPECT_EQ(level->biteCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EatingTest, ::testing::Values(eng::Size{768, 1024}, eng::Size{1024, 768}),
                         [](const auto& p) { return levels_test::sizeName(p.param); });

}  // namespace
