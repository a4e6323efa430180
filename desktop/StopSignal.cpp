/*
 * Keeps the first SIGTERM or SIGINT in one flag that the rest of the program polls.
 */
#include "desktop/StopSignal.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace host {
namespace {

volatile std::sig_atomic_t pending = 0;

void onStopSignal(int signal) {
    if (pending != 0) {
        // Asked twice: the program is not stopping by itself.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its handler runs, so this one takes effect, by default
        // action, on return.
        std::raise(signal);
        return;
    }
    pending = signal;
}

}  // namespace

void StopSignal::install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int StopSignal::received() { return pending; }

int StopSignal::exitCode() { return pending == 0 ? 0 : 128 + pending; }

void StopSignal::clear() { pending = 0; }

}  // namespace host
