// Boots the game the way both desktop hosts do: the engine's folders and settings store, the
// Java layer, the library entry (which creates the game's application), then at launch the GL
// context attributes, the visible size and the launch hook. With no game application the
// engine's demo scene plays instead. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Application;
class JavaBackend;
}

namespace host {

class ScriptedJavaBackend;
class EventRecorder;

class GameBoot {
public:
    // Sets the writable folder (created if needed), the asset search path and opens the
    // settings store there. False with `error` when the folder cannot be made.
    static bool prepareFolders(const std::string& writableDir, const std::string& assetsDir, std::string& error);

    // Installs the Java layer: the desktop table (its network check answers !offline) behind a
    // scripted front that answers what a script fixes. With a recorder (headless) every call is
    // recorded and links are recorded instead of opening in the browser; without one (the
    // window) links open in the browser.
    // `videoClock` (optional) times the rewarded videos (DesktopJavaLayer::Options::videoClock).
    std::shared_ptr<ScriptedJavaBackend> installJavaLayer(
        EventRecorder* recorder, bool offline,
        std::function<void(std::chrono::milliseconds, std::function<void()>)> videoClock = {});
    // Points the game's web requests at `base` (scheme and host) instead of the build's web
    // service; an empty base changes nothing. Before loadLibrary.
    static void useWebService(const std::string& base);
    // The library entry, as the engine's load hook calls it; it creates the game's application.
    void loadLibrary();
    eng::Application* application() const;

    // Before the GL context is made: the application's context attributes.
    void prepareGLView(const std::string& title);
    // The visible size, then the launch hook (or the demo scene).
    void launch(eng::Size visibleSize);
    void enterBackground();
    void enterForeground();

    // With CUPCAKE_STARTUP_TRACE set, prints "startup: T ms STAGE" to stderr, T counted from
    // the program's start (static initialisation, after dynamic linking); silent otherwise.
    // For measuring where start-up time goes; the run's event log never sees it.
    static void traceStartup(const char* stage);
};

}  // namespace host
