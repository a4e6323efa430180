// Headless GL ES 2.0 context from SDL2's offscreen video driver.
#include "engine/render/OffscreenContext.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/GLContextAttributes.h"
#include "engine/system/Log.h"

namespace eng {

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("GL: no offscreen context of %d x %d pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // The driver is chosen when video starts; an SDL_VIDEODRIVER from the environment must
        // not send the headless context to a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GL: cannot start SDL's offscreen video: %s", SDL_GetError());
        return nullptr;
    }
    c->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) {
        log("GL: SDL video already runs with driver %s, not offscreen", driver ? driver : "(none)");
        return nullptr;
    }
    setEngineGLAttributes();
    c->window_ = SDL_CreateWindow("cupcake", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c->window_) {
        log("GL: cannot create an offscreen surface of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) {
        log("GL: cannot create an offscreen GL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    c->width_ = width;
    c->height_ = height;
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

}  // namespace eng
