/*
 * Wires the engine, the Java layer and the game together in steps that the host calls one by one.
 * Folders come first because the settings store opens inside the writable one, and the Java layer
 * and web base go in before the library entry runs. Whether that entry made an application decides
 * the later steps: launch and the background hooks go to the application, or straight to the
 * Director when there is none.
 */
#include "desktop/GameBoot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "desktop/DemoScene.h"
#include "desktop/DesktopJavaLayer.h"
#include "desktop/EventRecorder.h"
#include "desktop/ScriptedJavaBackend.h"
#include "desktop/UrlOpener.h"
#include "engine/app/Application.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JavaLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "engine/system/SystemServices.h"
#include "promo/WebService.h"
#include "shell/LibraryEntry.h"

namespace host {
namespace {

// Set during static initialisation, so traced times also cover work done before main.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

}  // namespace

void GameBoot::traceStartup(const char* stage) {
    // The environment is read once, at the first call; setting the variable later has no effect.
    static const bool enabled = std::getenv("CUPCAKE_STARTUP_TRACE") != nullptr;
    if (!enabled) return;
    const std::chrono::duration<double, std::milli> t = std::chrono::steady_clock::now() - programStart;
    std::fprintf(stderr, "startup: %.1f ms %s\n", t.count(), stage);
}

bool GameBoot::prepareFolders(const std::string& writableDir, const std::string& assetsDir, std::string& error) {
    eng::FileUtils& files = eng::FileUtils::instance();
    if (!files.setWritablePath(writableDir)) {
        error = "cannot create the data folder " + writableDir;
        return false;
    }
    // A missing asset folder is only logged and the call still succeeds, with the search paths
    // left as they were.
    if (assetsDir.empty())
        eng::log("no asset folder known: pass --assets DIR or set CUPCAKE_ASSETS");
    else
        files.setSearchPaths({assetsDir});
    eng::Settings::instance().openInWritableFolder();
    return true;
}

std::shared_ptr<ScriptedJavaBackend> GameBoot::installJavaLayer(
    EventRecorder* recorder, bool offline,
    std::function<void(std::chrono::milliseconds, std::function<void()>)> videoClock) {
    DesktopJavaLayer::Options options;
    options.online = !offline;
    options.videoClock = std::move(videoClock);
    if (recorder) {
        // The recorder is captured as a plain pointer, so it must live as long as the Java layer
        // can still open links.
        options.openLink = [recorder](const std::string& url) {
            recorder->record("url", {EventField::of("url", url), EventField::of("web", isWebLink(url)),
                                     EventField::of("from", "javaLayer")});
            // Nothing opens here, yet the game is told whether the link is a web link, and that
            // answer stands in for success.
            return isWebLink(url);
        };
    }
    // The same front is installed in the engine and returned, so an answer the host sets on it
    // reaches the game's next call.
    auto front = std::make_shared<ScriptedJavaBackend>(std::make_shared<DesktopJavaLayer>(std::move(options)), recorder);
    eng::JavaLayer::setBackend(front);
    return front;
}

void GameBoot::useWebService(const std::string& base) {
    if (base.empty()) return;
    WebService::setWebServiceBase(base);
    eng::log("web service: %s", WebService::webServiceBase().c_str());
}

void GameBoot::loadLibrary() {
    // The thread is marked before the entry runs, so game code called from it already finds the
    // main thread known.
    eng::markMainThread();
    // No JVM on the desktop: the entry gets no JNI environment, as the game's entry allows.
    cupcake_main(nullptr);
    if (!application()) eng::log("no game application: playing the engine demo scene");
}

eng::Application* GameBoot::application() const { return eng::Application::getInstance(); }

void GameBoot::prepareGLView(const std::string& title) {
    // The application must state its attributes before they are read back on the next line.
    if (eng::Application* app = application()) app->initGLContextAttributes();
    const eng::GLContextAttributes wanted = eng::GLView::getGLContextAttributes();
    // The engine's contexts are always RGBA8, depth 24, stencil 8, no multisampling.
    if (!(wanted == eng::GLContextAttributes{}))
        eng::log("GL view: asked for other context attributes than RGBA8/D24/S8; using those");
    eng::GLView::setCurrent(std::make_unique<eng::GLView>(title));
}

void GameBoot::launch(eng::Size visibleSize) {
    eng::Director* director = eng::Director::getInstance();
    // Set before the launch hook, which may lay out its first scene from this size.
    director->setVisibleSize(visibleSize);
    if (eng::Application* app = application()) {
        if (!app->onLaunch()) eng::log("the application's launch hook failed");
    } else {
        director->runWithScene(createDemoScene().get());
    }
}

void GameBoot::enterBackground() {
    if (eng::Application* app = application())
        app->onEnterBackground();
    else
        eng::Director::getInstance()->stopAnimation();
}

void GameBoot::enterForeground() {
    if (eng::Application* app = application())
        app->onEnterForeground();
    else
        eng::Director::getInstance()->startAnimation();
}

}  // namespace host
