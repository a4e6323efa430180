// The desktop program's window and its GL ES 2.0 context, from SDL2. The host owns the window's
// events; this class owns the window and the context. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace eng {

class SdlWindowContext : public GLContext {
public:
    // Opens a shown window of width x height pixels with a current context; null (with a log
    // line) when SDL's video or the GL context cannot be had.
    static std::unique_ptr<SdlWindowContext> create(const std::string& title, int width, int height);
    ~SdlWindowContext() override;
    SdlWindowContext(const SdlWindowContext&) = delete;
    SdlWindowContext& operator=(const SdlWindowContext&) = delete;

    bool makeCurrent() override;
    void swapBuffers() override;
    int drawableWidth() const override;
    int drawableHeight() const override;

    SDL_Window* window() const { return window_; }
    // 1 waits for the display's refresh; 0 does not.
    void setSwapInterval(int interval);

private:
    SdlWindowContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
