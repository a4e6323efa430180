// Frames drawn with one of the renderer's savings switched on and off, for tests that prove a
// saving changes no pixel: the running scene drawn once more as it stands (no step, so
// animations stay where they are), with the pixels and the screens of pixels the renderer drew.
// GameGLTest runs the real game on a 768 x 1024 headless context for such comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "tests/shell/GameDriver.h"

namespace eng::test {

struct Drawn {
    std::vector<uint8_t> frame;  // top row first
    double screens = 0;
    unsigned drawCalls = 0;
};

// `saving` is a switch of the renderer (setSkipHidden, setTrimTransparent, setOccludeCovered);
// it is left on. `heldOff`, another one switched off meanwhile, so that a count shows one
// saving alone.
inline Drawn drawnWith(void (GLRenderer::*saving)(bool), bool on, void (GLRenderer::*heldOff)(bool) = nullptr) {
    GLRenderer* gl = GLRenderer::attached();
    (gl->*saving)(on);
    if (heldOff) (gl->*heldOff)(false);
    Drawn d;
    gl->readNextFrame([&d](int, int, std::vector<uint8_t> px) { d.frame = std::move(px); });
    gl->renderFrame(Director::getInstance()->getRunningScene());
    d.screens = gl->screensDrawnLastFrame();
    d.drawCalls = gl->drawCallsLastFrame();
    (gl->*saving)(true);
    if (heldOff) (gl->*heldOff)(true);
    return d;
}

// The game, offline, at 768 x 1024 with the GL renderer attached; skips where no GL context can
// be had.
template <class Base = ::testing::Test>
class GameGLTest : public Base {
protected:
    void SetUp() override {
        game = std::make_unique<GameDriver>(GameDriverOptions{{768, 1024}, false});
        context = OffscreenContext::create(768, 1024);
        if (!context) GTEST_SKIP() << "no headless GL ES 2.0 context";
        renderer = std::make_unique<GLRenderer>(*context);
        if (!renderer->isReady()) GTEST_SKIP() << "the renderer's shaders do not build here";
        Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override {
        if (Director::hasInstance()) Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        context.reset();
        game.reset();
    }
    std::unique_ptr<GameDriver> game;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GLRenderer> renderer;
};

}  // namespace eng::test
