// A GL ES 2.0 context with no display, for the headless runner, the tests and the benchmarks:
// SDL2's "offscreen" video driver (EGL underneath; Mesa's llvmpipe where there is no GPU) with
// a hidden window of the visible size. Nothing is shown, so swapBuffers() only waits for the
// frame's drawing to finish: a host that swaps every frame keeps the driver from queueing frame
// after frame (memory stays flat). Main thread only.
#pragma once

#include <memory>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace eng {

class OffscreenContext : public GLContext {
public:
    // Null (with a log line) when no offscreen GL ES context can be had here, for instance when
    // SDL video is already running with another driver.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent() override;
    void swapBuffers() override;
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }

private:
    OffscreenContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
