// The headless runner's whole run: parse the script, boot the game in a HeadlessHost, play the
// script. Exit codes: 0 done, 1 the host could not start, 2 a script error, 128 + the signal
// when SIGTERM or SIGINT stopped it. Main thread only.
#pragma once

#include <string>

#include "desktop/HostOptions.h"

namespace host {

struct HeadlessRunResult {
    int exitCode = 0;
    std::string error;  // "line N: message" for a script error
};

HeadlessRunResult runHeadless(const HostOptions& options);

}  // namespace host
