// Parses the desktop program's command line:
//   cupcake [--size W H] [--data DIR] [--assets DIR] [--offline] [--web-base URL] [--seed N]
//   cupcake --headless [--size W H] [--data DIR] [--assets DIR] [--offline] [--web-base URL]
//           [--seed N] --script FILE --out DIR
// Any thread (pure function).
#pragma once

#include <string>
#include <vector>

#include "desktop/HostOptions.h"

namespace host {

struct ArgParseResult {
    bool ok = false;
    std::string error;  // set when !ok
    HostOptions options;
};

ArgParseResult parseHostOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace host
