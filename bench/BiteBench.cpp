// One bite of the decorating level against one ordinary frame of it, at 768 x 1024 on the
// headless GL context: the real level (its placeholder assets) is photographed once, then
// BM_Bite erases one bite from the full-screen capture texture and renders it at once, as the
// touch handler does, and BM_LevelFrame draws the level's whole frame. BM_BiteVsFrame times both
// alternately and reports bite_ms, frame_ms and their ratio; a bite should cost well under a
// frame, since it draws only the mask into the texture. glFinish ends each so the figure is the
// drawing, not the queueing of commands.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/jni/JavaLayer.h"
#include "engine/render/BackgroundWriter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/testing/RecordingJavaBackend.h"
#include "engine/testing/TestDriver.h"
#include "finish/CupCake_Level6.h"
#include "shell/AdmobHelper.h"

namespace {

using namespace eng;

constexpr int kWidth = 768, kHeight = 1024;

// The level opened, decorated with nothing, photographed and ready to be bitten.
struct Bench {
    std::unique_ptr<TestDriver> driver;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GLRenderer> renderer;
    CupCake_Level6* level = nullptr;

    Bench() {
        driver = std::make_unique<TestDriver>(Size{kWidth, kHeight});
        JavaLayer::setBackend(std::make_shared<RecordingJavaBackend>(AdmobHelper::javaMethods()));
        context = OffscreenContext::create(kWidth, kHeight);
        if (!context) return;
        renderer = std::make_unique<GLRenderer>(*context);
        if (!renderer->isReady()) return;
        Director::getInstance()->setRenderer(renderer.get());
        driver->runScene(CupCake_Level6::createScene());
        level = driver->findOfType<CupCake_Level6>();
        if (!level) return;
        driver->stepFor(2);
        level->onNextLevel(nullptr);
        driver->stepFor(3.8);
        driver->step();
        BackgroundWriter::instance().waitIdle();
        driver->stepUntil([this] { return level->captureTexture->isVisible(); }, 1);
        driver->step();
        level->biteMask->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    }
    bool ok() const { return level && level->captureTexture->isVisible(); }

    void bite() {
        level->drawTextureRendering2();
        glFinish();
    }
    void frame() {
        renderer->renderFrame(Director::getInstance()->getRunningScene());
        glFinish();
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_Bite(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context, or the level was not photographed");
        return;
    }
    for (auto _ : state) b.bite();
}
BENCHMARK(BM_Bite)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context, or the level was not photographed");
        return;
    }
    for (auto _ : state) b.frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

void BM_BiteVsFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok()) {
        state.SkipWithError("no headless GL ES context, or the level was not photographed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double biteMs = 0, frameMs = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        b.bite();
        const auto t1 = Clock::now();
        b.frame();
        const auto t2 = Clock::now();
        biteMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        frameMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++n;
    }
    if (n == 0) return;
    state.counters["bite_ms"] = biteMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["ratio"] = frameMs > 0 ? biteMs / frameMs : 0;
}
BENCHMARK(BM_BiteVsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
