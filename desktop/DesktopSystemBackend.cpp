/*
 * Sends each request to the event recorder, the screen, or both, depending on which factory built
 * the object. The window form has no recorder, and the headless form has no window and shows
 * nothing.
 */
#include "desktop/DesktopSystemBackend.h"

#include <SDL.h>

#include "desktop/EventRecorder.h"
#include "desktop/UrlOpener.h"
#include "engine/system/Log.h"

namespace host {

DesktopSystemBackend DesktopSystemBackend::forWindow(SDL_Window* window) { return {window, nullptr, true}; }

DesktopSystemBackend DesktopSystemBackend::forHeadless(EventRecorder& recorder) {
    return {nullptr, &recorder, false};
}

void DesktopSystemBackend::messageBox(const std::string& message, const std::string& title) {
    if (recorder_)
        recorder_->record("messageBox", {EventField::of("title", title), EventField::of("message", message)});
    if (!shows_) return;
    // When SDL cannot show the box, its text goes to the log so the message is not lost.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_) != 0)
        eng::log("message box \"%s\": %s (%s)", title.c_str(), message.c_str(), SDL_GetError());
}

void DesktopSystemBackend::openURL(const std::string& url) {
    if (recorder_) recorder_->record("url", {EventField::of("url", url), EventField::of("web", isWebLink(url))});
    if (shows_) openInBrowser(url);
}

}  // namespace host
