// The headless runner's scripts: every script parses or names its bad line, and what parses
// holds only finite numbers within the bounds and file names inside the output folder.
#include "tests/fuzz/FuzzTarget.h"

#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"

#include <algorithm>
#include <cmath>

namespace {

bool within(float v) { return std::isfinite(v) && std::fabs(v) <= host::kMaxScriptCoordinate; }

// Walks the name part by part between slashes: "shots/a.png" passes, while a leading slash, an
// empty part ("a//b") or a ".." part fails.
bool insideTheOutputFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // Unsigned, so the bytes of UTF-8 letters (0x80 and up) can't turn negative and count as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20) return false;
    // The `<=` gives a trailing slash one more turn: for "a/" start becomes 2, the size, and the
    // empty last part is refused.
    for (size_t start = 0; start <= name.size();) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const host::ScriptParseResult r = host::parseScript(fuzz::text(data, size));
    if (!r.ok) {
        fuzz::fuzzCheck(r.error.rfind("line ", 0) == 0 && r.commands.empty(), "an error names its line");
        // A NUL inside the message would end it early wherever it is printed as a C string.
        fuzz::fuzzCheck(r.error.find('\0') == std::string::npos, "an error prints whole");
        return 0;
    }
    for (const host::ScriptCommand& c : r.commands) {
        fuzz::fuzzCheck(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= host::kMaxScriptSeconds,
                        "seconds within bounds");
        // Comes after the bounds check, which aborts on failure, so framesFor is handed only
        // finite, non-negative seconds.
        fuzz::fuzzCheck(host::ScriptRunner::framesFor(c.seconds) >= 0, "frames are counted");
        fuzz::fuzzCheck(within(c.point.x) && within(c.point.y) && within(c.to.x) && within(c.to.y),
                        "points within bounds");
        const bool writes = c.op == host::ScriptOp::Shot || c.op == host::ScriptOp::Dump ||
                            c.op == host::ScriptOp::State || c.op == host::ScriptOp::Log;
        if (writes) fuzz::fuzzCheck(insideTheOutputFolder(c.name), "a file inside the output folder");
    }
    return 0;
}
