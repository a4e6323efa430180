// The desktop program: the game in an SDL2 window, or with --headless the script runner.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/ArgParser.h"
#include "desktop/HeadlessRun.h"
#include "desktop/WindowHost.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name, so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const host::ArgParseResult parsed = host::parseHostOptions(args);
    // Bad options end with status 2 and the usage on stderr, while requested help goes to stdout
    // with status 0.
    if (!parsed.ok) {
        std::fprintf(stderr, "cupcake: %s\n%s", parsed.error.c_str(), host::usageText());
        return 2;
    }
    // Tested before headless, so asking for both only prints the usage.
    if (parsed.options.help) {
        std::fputs(host::usageText(), stdout);
        return 0;
    }
    if (!parsed.options.headless) return host::runWindow(parsed.options);
    const host::HeadlessRunResult run = host::runHeadless(parsed.options);
    if (run.exitCode != 0) std::fprintf(stderr, "cupcake: %s\n", run.error.c_str());
    return run.exitCode;
}
