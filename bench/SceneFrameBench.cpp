// One frame of each of the game's real scenes at 768 x 1024 on the headless GL context, built
// with the test driver as a player reaches them: the title during its loading show (and, for
// comparison, the loading layer alone), the ready title, the bowl level, the mixer idle and
// running, the flavour, cup and oven levels and the final screen. Each iteration steps the game
// one 1/60 s frame, drawing included, and waits for the drawing to finish; the rasteriser runs
// on this thread alone (LP_NUM_THREADS=0 unless set), so CPU time per iteration is the frame's
// whole cost. Counters: screens (pixels drawn per frame, in screens), shows (the pixels of the
// last frame that cannot go undrawn, counted on the CPU: the floor for screens) and draw_calls.
// BM_DrawCallCost weighs a draw call against pixels, BM_DrawCallWeight draws real scenes at
// several weights of a draw call (see there).
// Run: build/bench/cupcake_scene_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ShownPixels.h"
#include "engine/app/Application.h"
#include "engine/jni/JavaLayer.h"
#include "engine/render/CoverageGrid.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "finish/CupCake_Level4_1.h"
#include "finish/LastScreen.h"
#include "levels/CupCake_Level2.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/LibraryEntry.h"
#include "shell/ScreenManager.h"
#include "shell/Splash.h"

namespace {

using namespace eng;

constexpr Size kScreen{768, 1024};
constexpr int kFrames = 120;  // measured frames per scene: 2 s of play

// llvmpipe reads this when the first context starts.
const bool kSingleThreadRaster = [] { return setenv("LP_NUM_THREADS", "0", 0) == 0; }();

OffscreenContext* sharedContext() {
    static std::unique_ptr<OffscreenContext> context =
        OffscreenContext::create(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height));
    return context.get();
}

bool transitionDone() { return !Director::getInstance()->isTransitionRunning(); }

// The game launched offline on a fresh engine, drawing through a GL renderer.
class Stage {
public:
    Stage() : java_(std::make_shared<RecordingJavaBackend>(AdmobHelper::javaMethods())) {
        java_->setAnswer("isConnected", false);
        JavaLayer::setBackend(java_);
        if (OffscreenContext* context = sharedContext()) {
            renderer_ = std::make_unique<GLRenderer>(*context);
            if (renderer_->isReady()) Director::getInstance()->setRenderer(renderer_.get());
            else renderer_.reset();
        }
    }
    ~Stage() {
        Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        JavaLayer::setBackend(nullptr);
    }

    bool ok() const { return renderer_ != nullptr; }
    TestDriver& driver() { return driver_; }
    GLRenderer& renderer() { return *renderer_; }

    void launch() {
        cupcake_main(nullptr);
        Application::getInstance()->initGLContextAttributes();
        Application::getInstance()->onLaunch();
        driver_.step();
    }
    // Opens a scene straight after the launch, as the level tests do, and lets it settle.
    void open(RefPtr<Scene> scene, double settle) {
        launch();
        Director::getInstance()->runWithScene(scene);
        driver_.step(2);
        driver_.stepFor(settle);
    }
    void frame() {
        driver_.step();
        glFinish();
    }

private:
    TestDriver driver_{kScreen};
    std::shared_ptr<RecordingJavaBackend> java_;
    std::unique_ptr<GLRenderer> renderer_;
};

Splash* title(Stage& st) { return st.driver().findOfType<Splash>(); }

// Setups return an error, empty when the scene stands ready to be measured.
std::string loadingShow(Stage& st) {
    st.launch();
    st.driver().stepFor(1);
    return title(st) && title(st)->getLoadingLayer() ? "" : "no loading show";
}

// The same moment with everything but the loading layer hidden.
std::string loadingLayerAlone(Stage& st) {
    if (std::string e = loadingShow(st); !e.empty()) return e;
    Node* keep = title(st)->getLoadingLayer();
    for (Node* n = keep; n->getParent(); n = n->getParent()) {
        for (const auto& sibling : n->getParent()->getChildren())
            if (sibling.get() != n) sibling->setVisible(false);
    }
    return "";
}

std::string readyTitle(Stage& st) {
    st.launch();
    if (!st.driver().stepUntil([&] { return title(st) && title(st)->isPlayReady(); }, 20)) return "title never ready";
    st.driver().stepFor(1);
    return "";
}

std::string bowl(Stage& st) {
    if (std::string e = readyTitle(st); !e.empty()) return e;
    ScreenManager::onCupCake_Level1();
    st.driver().step();
    if (!st.driver().stepUntil(transitionDone, 5)) return "no bowl level";
    st.driver().stepFor(2);
    return "";
}

CupCake_Level2* mixerArmed(Stage& st) {
    st.open(CupCake_Level2::createScene(), 0);
    auto* level = st.driver().findOfType<CupCake_Level2>();
    if (!level || !level->powerButton) return nullptr;
    const bool armed =
        st.driver().stepUntil([level] { return level->powerButton->getTag() == CupCake_Level2::kArmed; }, 3);
    if (!armed) return nullptr;
    st.driver().stepFor(0.5);  // touch is given back 0.3 s after arming
    return level;
}

std::string mixerIdle(Stage& st) { return mixerArmed(st) ? "" : "mixer never armed"; }

std::string mixerRunning(Stage& st) {
    CupCake_Level2* level = mixerArmed(st);
    if (!level) return "mixer never armed";
    const Rect box = st.driver().worldBox(level->powerButton);
    st.driver().tap({box.getMidX(), box.getMidY()});
    st.driver().stepFor(1);  // the batter has faded in, the wave runs
    return level->isMixerOn() ? "" : "mixer did not start";
}

std::string flavours(Stage& st) {
    st.open(CupCake_Level3::createScene(), 2);
    return st.driver().findOfType<CupCake_Level3>() ? "" : "no flavour level";
}

std::string cups(Stage& st) {
    for (int i = 0; i < 6; ++i) var_Fruits_Pop_Selected_Fruits[i] = i + 1;
    for (int* cup : {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color}) std::fill(cup, cup + 4, 0);
    st.open(CupCake_Level4::createScene(), 2);
    return st.driver().findOfType<CupCake_Level4>() ? "" : "no cup level";
}

std::string oven(Stage& st) {
    int* cupsLayers[4] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 4; ++j) cupsLayers[c][j] = 1 + (c + j) % 6;
    SelctedCupCake = 1;
    st.open(CupCake_Level4_1::createScene(), 2);
    return st.driver().findOfType<CupCake_Level4_1>() ? "" : "no oven level";
}

std::string finalScreen(Stage& st) {
    // The photograph the decorating level leaves, at the screen's size.
    const int w = static_cast<int>(kScreen.width), h = static_cast<int>(kScreen.height);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i / 4 % w * 255 / w);
        px[i + 1] = 120; px[i + 2] = 200; px[i + 3] = 255;
    }
    if (!writeImageFile(st.driver().writablePath() + LastScreen::kPictureFile, w, h, px, ImageFormat::JPEG))
        return "cannot write the photograph";
    st.launch();
    st.driver().runScene(LastScreen::createScene());
    st.driver().stepFor(2);
    return st.driver().findOfType<LastScreen>() ? "" : "no final screen";
}

// Brings the stage to the scene to measure; false (the benchmark skipped, saying why) when it
// cannot.
bool ready(Stage& st, std::string (*setup)(Stage&), benchmark::State& state) {
    if (!st.ok()) {
        state.SkipWithError("no headless GL ES context");
        return false;
    }
    if (const std::string error = setup(st); !error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_SceneFrame(benchmark::State& state, std::string (*setup)(Stage&)) {
    Stage st;
    if (!ready(st, setup, state)) return;
    double screens = 0, calls = 0;
    for (auto _ : state) {
        st.frame();
        screens += st.renderer().screensDrawnLastFrame();
        calls += st.renderer().drawCallsLastFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["screens"] = n > 0 ? screens / n : 0;
    state.counters["shows"] = shownScreens(Director::getInstance()->getRunningScene(), static_cast<int>(kScreen.width),
                                           static_cast<int>(kScreen.height), Director::getInstance()->getVisibleSize());
    state.counters["draw_calls"] = n > 0 ? calls / n : 0;
}

// The cost of a draw call against the cost of pixels, which decides how many scissor boxes a
// draw is worth cutting into: one screen-sized opaque quad drawn whole, then as rows x columns
// draws under clips that tile the screen (the same pixels), frames taken in turn; per_draw_us is
// the difference per extra draw, pixel_ns the whole frame's cost per pixel. Strips across the
// screen, and boxes of 64 and 32 pixels (as small as the boxes real scenes are cut into).
class StripedQuad : public Node {
public:
    RefPtr<Texture> texture;
    int rows = 1, columns = 1;
    void draw(Renderer& renderer, const AffineTransform& world) override {
        QuadCommand q;
        q.texture = texture.get();
        q.texRect = Rect(0, 0, kScreen.width, kScreen.height);
        q.size = kScreen;
        q.world = world;
        const float w = kScreen.width / columns, h = kScreen.height / rows;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                renderer.pushClip(Rect(w * j, h * i, w, h));
                renderer.drawQuad(q);
                renderer.popClip();
            }
    }
};

void BM_DrawCallCost(benchmark::State& state) {
    Stage st;
    if (!st.ok()) {
        state.SkipWithError("no headless GL ES context");
        return;
    }
    const int w = static_cast<int>(kScreen.width), h = static_cast<int>(kScreen.height);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(i / 4 % 251);
    auto quad = make<StripedQuad>();
    quad->texture = Texture::createFromRgba(w, h, px.data());
    auto scene = Scene::create();
    scene->addChild(quad);
    const int rows = static_cast<int>(state.range(0)), columns = static_cast<int>(state.range(1));
    using Clock = std::chrono::steady_clock;
    double whole = 0, cut = 0;
    for (auto _ : state) {
        for (bool cutUp : {false, true}) {
            quad->rows = cutUp ? rows : 1;
            quad->columns = cutUp ? columns : 1;
            const auto t0 = Clock::now();
            st.renderer().renderFrame(scene.get());
            glFinish();
            (cutUp ? cut : whole) += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    const int draws = rows * columns;
    if (n == 0 || draws <= 1) return;
    state.counters["per_draw_us"] = (cut - whole) / n / (draws - 1);
    state.counters["pixel_ns"] = whole / n * 1000 / (kScreen.width * kScreen.height);
}
BENCHMARK(BM_DrawCallCost)
    ->Args({64, 1})
    ->Args({256, 1})
    ->Args({16, 12})
    ->Args({32, 24})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// The same scene's frames drawn in turn at several weights of a draw call (in pixels; 0: every
// box that saves a pixel is drawn as its own call), the renderer's own (kDrawCallPixels) among
// them: ms and screens at each, which is how that weight was chosen.
constexpr double kWeights[] = {3000, 2000, 1500, 1000, 700, 400, 0};

void BM_DrawCallWeight(benchmark::State& state, std::string (*setup)(Stage&)) {
    Stage st;
    if (!ready(st, setup, state)) return;
    using Clock = std::chrono::steady_clock;
    constexpr size_t kCount = std::size(kWeights);
    double ms[kCount] = {}, screens[kCount] = {};
    size_t first = 0;  // the weight drawn first turns each iteration, so no weight always comes first
    for (auto _ : state) {
        for (size_t k = 0; k < kCount; ++k) {
            const size_t w = (first + k) % kCount;
            st.renderer().setDrawCallPixels(kWeights[w]);
            const auto t0 = Clock::now();
            st.frame();
            ms[w] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            screens[w] += st.renderer().screensDrawnLastFrame();
        }
        first = (first + 1) % kCount;
    }
    st.renderer().setDrawCallPixels(CoverageGrid::kDrawCallPixels);
    const double n = static_cast<double>(state.iterations());
    if (n == 0) return;
    for (size_t w = 0; w < kCount; ++w) {
        const std::string at = std::to_string(static_cast<int>(kWeights[w]));
        state.counters["ms_" + at] = ms[w] / n;
        state.counters["screens_" + at] = screens[w] / n;
    }
}

#define SCENE_BENCHMARK(name) \
    BENCHMARK_CAPTURE(BM_SceneFrame, name, &name)->Iterations(kFrames)->Unit(benchmark::kMillisecond)

SCENE_BENCHMARK(loadingShow);
SCENE_BENCHMARK(loadingLayerAlone);
SCENE_BENCHMARK(readyTitle);
SCENE_BENCHMARK(bowl);
SCENE_BENCHMARK(mixerIdle);
SCENE_BENCHMARK(mixerRunning);
SCENE_BENCHMARK(flavours);
SCENE_BENCHMARK(cups);
SCENE_BENCHMARK(oven);
SCENE_BENCHMARK(finalScreen);

#define WEIGHT_BENCHMARK(name) \
    BENCHMARK_CAPTURE(BM_DrawCallWeight, name, &name)->Iterations(kFrames)->Unit(benchmark::kMillisecond)

WEIGHT_BENCHMARK(loadingShow);
WEIGHT_BENCHMARK(readyTitle);
WEIGHT_BENCHMARK(bowl);
WEIGHT_BENCHMARK(mixerIdle);
WEIGHT_BENCHMARK(mixerRunning);
WEIGHT_BENCHMARK(flavours);
WEIGHT_BENCHMARK(cups);
WEIGHT_BENCHMARK(oven);
WEIGHT_BENCHMARK(finalScreen);

}  // namespace
