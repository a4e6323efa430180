/*
 * Walks the argument list once, left to right, storing each option's value in the result's
 * HostOptions, then checks that the options fit together. The small helpers above the parser check
 * one value each, and the first bad value or unknown option ends the walk with an error message.
 * Because the walk finishes before headless, script and output are compared, options may come in
 * any order, and a repeated option keeps its last value.
 */
#include "desktop/ArgParser.h"

#include <cctype>
#include <charconv>

namespace host {
namespace {

// The whole text must be a number: "640px" stops at 'p', so ptr is not end and it fails. A
// negative number parses but fails the range check. out may already hold a rejected value by then,
// so callers must go by the return value.
bool parseSize(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Keep sizes within what a GL context and a window can have.
    return ec == std::errc() && ptr == end && out > 0 && out <= 8192;
}

// from_chars takes no minus sign for an unsigned type, so "-1" fails, as does a number too large
// for 64 bits.
bool parseSeed(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A web-service base: http or https, a host, and nothing after it but an optional port and '/'.
bool isWebBase(const std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s(scheme);
        if (text.compare(0, s.size(), s) != 0) continue;
        std::string rest = text.substr(s.size());
        if (!rest.empty() && rest.back() == '/') rest.pop_back();
        if (rest.empty()) return false;
        for (char c : rest)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
                  c == '[' || c == ']'))
                return false;
        return true;
    }
    return false;
}

}  // namespace

const char* usageText() {
    return "usage: cupcake [--size W H] [--data DIR] [--assets DIR] [--offline] [--web-base URL] [--seed N]\n"
           "       cupcake --headless [--size W H] [--data DIR] [--assets DIR] [--offline]\n"
           "               [--web-base URL] [--seed N] --script FILE --out DIR\n"
           "  --web-base URL  fetch the web-service documents from URL (http(s)://host[:port])\n"
           "  --seed N        seed the random source (the runner's default is fixed, the window's random)\n";
}

ArgParseResult parseHostOptions(const std::vector<std::string>& args) {
    ArgParseResult r;
    HostOptions& o = r.options;
    // Returns a copy of r, so a failed result still carries the options read before the error.
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Arguments after this one. For "--size 800 600" at i = 0, left is 2; i then moves to 2
        // and the loop's own step takes it past the height.
        const size_t left = args.size() - i - 1;
        auto needs = [&](size_t n) { return left >= n; };
        if (a == "--size") {
            if (!needs(2)) return fail("--size needs a width and a height");
            if (!parseSize(args[i + 1], o.width) || !parseSize(args[i + 2], o.height))
                return fail("--size needs two positive whole numbers of pixels");
            i += 2;
        } else if (a == "--data" || a == "--assets" || a == "--script" || a == "--out") {
            if (!needs(1) || args[i + 1].empty()) return fail(a + " needs a path");
            std::string& target = a == "--data"     ? o.dataDir
                                  : a == "--assets" ? o.assetsDir
                                  : a == "--script" ? o.scriptFile
                                                    : o.outDir;
            target = args[++i];
        } else if (a == "--web-base") {
            if (!needs(1) || !isWebBase(args[i + 1]))
                return fail("--web-base needs http://host[:port] or https://host[:port]");
            o.webBase = args[++i];
        } else if (a == "--seed") {
            // Read into a local first, so o.seed is set only from a valid number.
            uint64_t seed = 0;
            if (!needs(1) || !parseSeed(args[i + 1], seed)) return fail("--seed needs a whole number from 0 up");
            o.seed = seed;
            ++i;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Help skips the checks below, so "--headless --help" succeeds without a script. A bad option
    // elsewhere on the line has already failed in the loop.
    if (o.help) {
        r.ok = true;
        return r;
    }
    if (o.headless) {
        if (o.scriptFile.empty()) return fail("--headless needs --script FILE");
        if (o.outDir.empty()) return fail("--headless needs --out DIR");
    } else if (!o.scriptFile.empty() || !o.outDir.empty()) {
        return fail("--script and --out belong to --headless");
    }
    r.ok = true;
    return r;
}

}  // namespace host
