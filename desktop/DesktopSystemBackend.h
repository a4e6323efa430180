// The desktop hosts' system services. In the window, a message box is SDL's modal message box
// and a web link opens in the browser (UrlOpener's rules); headless, nothing is shown or
// opened and both only go into the run's event record. Main thread only (the engine hands
// message boxes from other threads to the main thread).
#pragma once

#include "engine/system/SystemServices.h"

struct SDL_Window;

namespace host {

class EventRecorder;

class DesktopSystemBackend : public eng::SystemBackend {
public:
    // Window: message boxes over `window`, links in the browser; `recorder` may be null.
    static DesktopSystemBackend forWindow(SDL_Window* window);
    // Headless: every call is recorded and nothing else happens.
    static DesktopSystemBackend forHeadless(EventRecorder& recorder);

    void messageBox(const std::string& message, const std::string& title) override;
    void openURL(const std::string& url) override;

private:
    DesktopSystemBackend(SDL_Window* window, EventRecorder* recorder, bool shows)
        : window_(window), recorder_(recorder), shows_(shows) {}

    SDL_Window* window_;
    EventRecorder* recorder_;
    bool shows_;
};

}  // namespace host
