// Headless GL ES 2.0 context from SDL2's offscreen video driver.
#include "engine/render/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GLContextAttributes.h"
#include "engine/system/Log.h"

namespace eng {
namespace {

// Keeps the GL driver's libraries loaded until the process ends. The EGL loader unloads them at
// exit otherwise, and the leak checker can then neither name nor follow the driver's own
// allocations (reported as leaks of an unknown module).
void keepDriverLoaded() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"_dri.so", "libEGL_mesa", "libgallium", "libglapi", "libgbm"})
                if (path.find(part) != std::string::npos) {
                    static_cast<std::vector<std::string>*>(out)->push_back(path);
                    break;
                }
            return 0;
        },
        &paths);
    for (const std::string& p : paths) dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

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
    keepDriverLoaded();
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL video stays up for the rest of the process once a headless context has worked:
    // quitting it unloads the GL driver, which leaves the driver's own allocations looking
    // leaked to the leak checker, and the next context (the next test) would load it again.
    if (videoStarted_ && !context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void OffscreenContext::swapBuffers() {
    if (context_) glFinish();
}

}  // namespace eng
