// The desktop program's command-line options, as parsed by parseHostOptions. Plain value type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct HostOptions {
    // The visible size, fixed for the run. The default fits a 1080-pixel-high screen.
    int width = 720;
    int height = 960;
    std::string dataDir;    // empty: the host's default (per-user folder, or a fresh temporary one)
    std::string assetsDir;  // empty: $CUPCAKE_ASSETS, else the build's generated asset folder
    bool offline = false;   // the Java layer's network check answers false
    std::string webBase;    // empty: the build's web service; else scheme and host of another
    bool headless = false;
    std::string scriptFile; // headless only
    std::string outDir;     // headless only: where shot, dump, state and log files go
    // The random source's seed. The runner uses kRunnerSeed without one, so a script replays to
    // the same shots and event log; the window program seeds from the system without one.
    std::optional<uint64_t> seed;
    bool help = false;

    static constexpr uint64_t kRunnerSeed = 1;
};

}  // namespace host
