// The game's own scenes drawn with each of the renderer's pixel savings (each quad trimmed to the
// part of its texture that can show; what opaque pixels drawn later hide left out) on and off,
// compared byte for byte; the saving draws fewer pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>

#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "finish/CupCake_Level4_1.h"
#include "finish/LastScreen.h"
#include "levels/CupCake_Level2.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenManager.h"
#include "shell/Splash.h"
#include "tests/engine/render/FrameCompare.h"
#include "tests/shell/GameDriver.h"

namespace eng::test {
namespace {

// Brings the real game to eight moments and draws each one with a renderer saving off and then on,
// expecting identical bytes for less drawing. Every SceneCase holds a function that launches the
// game, steps it to its moment and returns whether it got there. The test is run for each pairing
// of a scene with a Saving, whose setter drawnWith() uses to switch that one saving. Game globals
// and the picture file that a scene depends on are prepared before that scene is created.
Splash* title(GameDriver& g) { return g.findOfType<Splash>(); }

// Jumps straight to a level without playing up to it. It returns true regardless, so callers check
// with findOfType() that the level is there. The scene is an argument, so it is created before
// launch() runs.
bool openLevel(GameDriver& g, RefPtr<Scene> scene, double settle) {
    g.launch();
    Director::getInstance()->runWithScene(scene);
    g.step(2);
    g.stepFor(settle);
    return true;
}

// Each brings the game to a moment worth drawing; false when it does not get there.
struct SceneCase {
    const char* name;
    std::function<bool(GameDriver&)> reach;
    // Read only for the occlusion saving, where false relaxes "fewer pixels" to "no more pixels".
    bool opaqueOverOpaque = true;  // false: nothing opaque hides enough to be worth leaving out
};

bool loadingShow(GameDriver& g) {
    g.launch();
    g.stepFor(1);
    return title(g) && title(g)->getLoadingLayer();
}

bool readyTitle(GameDriver& g) {
    g.launch();
    if (!g.stepUntil([&] { return title(g) && title(g)->isPlayReady(); }, 20)) return false;
    g.stepFor(1);
    return true;
}

bool bowl(GameDriver& g) {
    if (!readyTitle(g)) return false;
    ScreenManager::onCupCake_Level1();
    // Lets the change of scene get under way; without it the wait below could find no transition
    // running yet and end at once.
    g.step();
    if (!g.stepUntil([] { return !Director::getInstance()->isTransitionRunning(); }, 5)) return false;
    g.stepFor(2);
    return true;
}

bool mixerRunning(GameDriver& g) {
    openLevel(g, CupCake_Level2::createScene(), 0);
    // No settling time was given above, so the wait for the armed button does that job; a tap
    // before then might not start the mixer.
    auto* level = g.findOfType<CupCake_Level2>();
    if (!level || !g.stepUntil([level] { return level->powerButton->getTag() == CupCake_Level2::kArmed; }, 3))
        return false;
    g.stepFor(0.5);
    const Rect box = g.worldBox(level->powerButton);
    g.tap({box.getMidX(), box.getMidY()});
    g.stepFor(1);
    return level->isMixerOn();
}

bool flavours(GameDriver& g) {
    openLevel(g, CupCake_Level3::createScene(), 2);
    return g.findOfType<CupCake_Level3>() != nullptr;
}

bool cups(GameDriver& g) {
    // Set before createScene() so the level finds them from the start: fruits 1 to 6 chosen, and
    // all four layers of each cup at 0.
    for (int i = 0; i < 6; ++i) var_Fruits_Pop_Selected_Fruits[i] = i + 1;
    for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color}) std::fill(cup, cup + 4, 0);
    openLevel(g, CupCake_Level4::createScene(), 2);
    return g.findOfType<CupCake_Level4>() != nullptr;
}

bool oven(GameDriver& g) {
    int* layers[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 4; ++j) layers[c][j] = 1 + (c + j) % 6;
    SelctedCupCake = 1;
    openLevel(g, CupCake_Level4_1::createScene(), 2);
    return g.findOfType<CupCake_Level4_1>() != nullptr;
}

bool finalScreen(GameDriver& g) {
    const int w = 768, h = 1024;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red rises from 0 in the first column to 767 * 255 / 768 = 254 in the last, so the
        // picture is not one flat colour.
        px[i] = static_cast<uint8_t>(i / 4 % w * 255 / w);
        px[i + 1] = 120; px[i + 2] = 200; px[i + 3] = 255;
    }
    // The file has to exist before the last screen is created; if it can't be written, the moment
    // counts as not reached.
    if (!writeImageFile(g.writablePath() + LastScreen::kPictureFile, w, h, px, ImageFormat::JPEG)) return false;
    g.launch();
    g.runScene(LastScreen::createScene());
    g.stepFor(2);
    return g.findOfType<LastScreen>() != nullptr;
}

struct Saving {
    const char* name;
    // A pointer to the setter, so the test can both switch the saving and tell which one it has.
    void (GLRenderer::*set)(bool);
};

// GoogleTest finds these by argument type; without them it would print the parameters as raw
// bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Saving& s, std::ostream* os) { *os << s.name; }

const SceneCase kScenes[] = {{"loadingShow", loadingShow, false}, {"readyTitle", readyTitle}, {"bowl", bowl},
                             {"mixerRunning", mixerRunning}, {"flavours", flavours}, {"cups", cups},
                             {"oven", oven}, {"finalScreen", finalScreen}};
const Saving kSavings[] = {{"trimmed", &GLRenderer::setTrimTransparent}, {"occluded", &GLRenderer::setOccludeCovered}};

using TrimmedDrawGameTest = GameGLTest<::testing::TestWithParam<std::tuple<SceneCase, Saving>>>;

TEST_P(TrimmedDrawGameTest, drawsTheSameFrameWithFewerPixels) {
    const auto& [scene, saving] = GetParam();
    ASSERT_TRUE(scene.reach(*game));
    const Drawn without = drawnWith(saving.set, false);
    const Drawn with = drawnWith(saving.set, true);
    // The loop below indexes both frames by the length of one, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(with.frame.size(), without.frame.size());
    // Counting the differing bytes keeps a failure down to one number instead of a dump of two
    // frames.
    size_t differing = 0;
    for (size_t i = 0; i < without.frame.size(); ++i) differing += with.frame[i] != without.frame[i];
    EXPECT_EQ(differing, 0u);
    // Strictly fewer pixels are required except for loadingShow with occlusion, where an equal
    // count passes too.
    if (scene.opaqueOverOpaque || saving.set != &GLRenderer::setOccludeCovered)
        EXPECT_LT(with.screens, without.screens);
    else
        EXPECT_LE(with.screens, without.screens);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TrimmedDrawGameTest, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kSavings)),
                         [](const auto& p) {
                             // Gives names such as bowl_trimmed; they must be unique and made of
                             // letters, digits and underscores, so new case names need to keep to
                             // that.
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
}  // namespace eng::test
