/*
 * Checks a link's form, then starts xdg-open on it and leaves the waiting to a detached thread;
 * true means the program started, not that a page opened.
 */
#include "desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/system/Log.h"

extern char** environ;

namespace host {

bool isWebLink(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const size_t prefix = lower.rfind("https://", 0) == 0 ? 8 : 7;
    if (!scheme || url.size() <= prefix) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool openInBrowser(const std::string& url) {
    if (!isWebLink(url)) {
        eng::log("not opening %s: only http and https links open in the browser", url.c_str());
        return false;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        eng::log("cannot start xdg-open for %s", url.c_str());
        return false;
    }
    // Without a wait the finished child would stay as a zombie; waiting on the calling thread
    // would block it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace host
