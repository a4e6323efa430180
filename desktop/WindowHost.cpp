/*
 * Starts the game in an SDL window, runs its frame loop and takes it down again. Each pass of the
 * loop turns SDL events into touches, back keys and background changes, lets the director run one
 * frame with the clock's time step, shows it and sleeps off what is left of the frame. runWindow
 * builds in a fixed order: folders, library, window and GL context, renderer, sound, then the
 * game. The close button, the director ending or a stop signal leads to the same teardown.
 */
#include "desktop/WindowHost.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "desktop/DataFolders.h"
#include "desktop/DesktopSystemBackend.h"
#include "desktop/FrameClock.h"
#include "desktop/GameBoot.h"
#include "desktop/StopSignal.h"
#include "engine/http/HttpClient.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SdlWindowContext.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/system/SystemServices.h"
#include "engine/texture/TexturePreloader.h"

namespace host {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Lives for one run and owns neither the window nor the game boot, which must outlast it. The
// flags keep beginnings and ends paired: a press with a release, a background with a foreground.
class WindowLoop {
public:
    WindowLoop(eng::SdlWindowContext& window, GameBoot& boot, eng::Size visible)
        : window_(window), boot_(boot), visible_(visible) {}

    void run() {
        eng::Director* director = eng::Director::getInstance();
        while (!quit_ && !director->isEnded() && StopSignal::received() == 0) {
            const double frameStart = nowSeconds();
            pollEvents();
            // Looked at again because the events just handled may have asked to quit; no further
            // frame is then run.
            if (quit_ || StopSignal::received() != 0) break;
            director->mainLoop(static_cast<float>(clock_.tick(frameStart)));
            window_.swapBuffers();
            if (!firstFrameDrawn_) {
                firstFrameDrawn_ = true;
                GameBoot::traceStartup("first frame");
                // What the first scene did not take from the preloader is not kept.
                eng::TexturePreloader::instance().stop();
            }
            // Without vsync (or while minimised) the loop paces itself to 60 frames a second.
            const double spent = nowSeconds() - frameStart;
            // With 5 ms spent, 11.67 ms are left and the cast cuts the delay to 11. Below 1 ms the
            // delay would come to 0, so it is skipped.
            if (spent < kFrameSeconds - 0.001) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
        }
    }

private:
    // The window is not resizable, but a high-density display may scale it: touches are turned
    // into the visible size's view coordinates.
    eng::Vec2 viewPoint(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.window(), &w, &h);
        // With a visible width of 640 in a window 1280 wide, x 320 becomes 160. A window size of 0
        // leaves the coordinate unscaled, which avoids a division by zero.
        const float sx = w > 0 ? visible_.width / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? visible_.height / static_cast<float>(h) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    void touch(eng::TouchPhase phase, int x, int y) {
        eng::Director::getInstance()->getEventDispatcher().queueTouch(phase, 0, viewPoint(x, y));
    }

    void pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_MOUSEBUTTONDOWN:
                    // A second press before the release is ignored, so that no Began follows
                    // another without an Ended between them.
                    if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                        pressed_ = true;
                        touch(eng::TouchPhase::Began, e.button.x, e.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Motion with no button held is not a touch.
                    if (pressed_) touch(eng::TouchPhase::Moved, e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                        pressed_ = false;
                        touch(eng::TouchPhase::Ended, e.button.x, e.button.y);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const SDL_Keycode key = e.key.keysym.sym;
                    // Repeats of a held key are dropped, so holding it is one press.
                    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE) && !e.key.repeat)
                        eng::Director::getInstance()->getEventDispatcher().queueKey(eng::KeyCode::Back,
                                                                                     e.type == SDL_KEYDOWN);
                    break;
                }
                case SDL_WINDOWEVENT: windowEvent(e.window.event); break;
                default: break;
            }
        }
    }

    void windowEvent(Uint8 event) {
        if (event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
            background_ = true;
            boot_.enterBackground();
        } else if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) && background_) {
            // Coming back can bring both RESTORED and SHOWN; clearing the flag lets only the first
            // of them through.
            background_ = false;
            boot_.enterForeground();
            // Time spent minimised should not reach the game as one long step.
            clock_.restart();
        }
    }

    eng::SdlWindowContext& window_;
    GameBoot& boot_;
    eng::Size visible_;
    FrameClock clock_;
    bool quit_ = false;
    bool pressed_ = false;
    bool background_ = false;
    bool firstFrameDrawn_ = false;
};

}  // namespace

int runWindow(const HostOptions& options) {
    GameBoot::traceStartup("host start");
    eng::markMainThread();
    StopSignal::install();
    if (options.seed) eng::seedRandom(*options.seed);
    const std::string dataDir = options.dataDir.empty() ? defaultUserDataDir() : options.dataDir;
    std::string error;
    if (!GameBoot::prepareFolders(dataDir, resolveAssetsDir(options.assetsDir), error)) {
        std::fprintf(stderr, "cupcake: %s\n", error.c_str());
        return 1;
    }
    GameBoot boot;
    boot.installJavaLayer(nullptr, options.offline);
    GameBoot::useWebService(options.webBase);
    boot.loadLibrary();
    GameBoot::traceStartup("library loaded");
    boot.prepareGLView("cupcake");

    auto window = eng::SdlWindowContext::create("Cupcake", options.width, options.height);
    if (!window || !window->makeCurrent()) {
        std::fprintf(stderr, "cupcake: cannot open a window with a GL ES 2.0 context\n");
        return 1;
    }
    GameBoot::traceStartup("GL context");
    window->setSwapInterval(1);
    auto renderer = std::make_unique<eng::GLRenderer>(*window);
    if (!renderer->isReady()) {
        std::fprintf(stderr, "cupcake: the GL renderer could not start\n");
        return 1;
    }
    // A plain pointer is handed over and renderer stays the owner, so it is taken back below
    // before the reset.
    eng::Director::getInstance()->setRenderer(renderer.get());
    GameBoot::traceStartup("renderer");
    eng::AudioEngine::instance().setBackend(std::make_unique<eng::SdlMixerAudioBackend>());
    GameBoot::traceStartup("audio device");
    eng::setSystemBackend(std::make_unique<DesktopSystemBackend>(DesktopSystemBackend::forWindow(window->window())));

    // The same size as the window asked for, so viewPoint scales by 1 unless the display changes
    // the window.
    const eng::Size visible(static_cast<float>(options.width), static_cast<float>(options.height));
    boot.launch(visible);
    GameBoot::traceStartup("first scene");
    WindowLoop(*window, boot, visible).run();

    eng::HttpClient::getInstance()->shutdown();  // nothing in flight outlives the run
    eng::AudioEngine::instance().end();
    // The order matters from here: the director lets go of the renderer before it is destroyed,
    // and the renderer goes before the window whose context it was built on.
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::destroyInstance();
    renderer.reset();
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::setSystemBackend(nullptr);
    window.reset();
    SDL_Quit();
    eng::flushRepeatedLogLines();
    return StopSignal::exitCode();
}

}  // namespace host
