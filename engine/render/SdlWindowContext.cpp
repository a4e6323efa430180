// SDL2 window + GL ES 2.0 context for the desktop program.
#include "engine/render/SdlWindowContext.h"

#include <SDL.h>

#include "engine/render/GLContextAttributes.h"
#include "engine/system/Log.h"

namespace eng {

// Starts video, then makes the window, then the context, each needing the one before.
std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const std::string& title, int width,
                                                           int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GL: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Made only after video has started, because its destructor quits video. Every later early
    // return then undoes exactly what was done, and a failed start is not matched by a quit.
    std::unique_ptr<SdlWindowContext> c(new SdlWindowContext());
    // SDL reads the GL attributes when it creates the window, so they have to be set before it.
    setEngineGLAttributes();
    c->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!c->window_) {
        log("GL: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) {
        log("GL: cannot create a GL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    return c;
}

// Tears down in reverse order, the context before its window. SDL counts subsystem starts, so this
// quit only balances the one in create().
SdlWindowContext::~SdlWindowContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void SdlWindowContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

// Asked of SDL on each call and not cached, so the answer follows the window's present size.
int SdlWindowContext::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindowContext::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// SDL applies the interval to the current GL context, so this one must be current when it is
// called.
void SdlWindowContext::setSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

}  // namespace eng
