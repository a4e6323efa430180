/*
 * Turns script text into checked commands, stopping at the first bad line. The text is split into
 * lines, each line into words after its comment is cut off, and a LineParser fills one command
 * from those words. Method and export names are looked up here, and numbers and file names are
 * checked, so such mistakes surface before the game boots. An error travels up as a message that
 * parseScript prefixes with the line number.
 */
#include "desktop/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "desktop/NativeExportTable.h"
#include "desktop/ScriptedJavaBackend.h"
#include "engine/settings/RegularFile.h"

namespace host {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
// The runner writes "<name>.tmpXXXXXX" next to a file before renaming it into place, and a
// folder entry holds at most 255 bytes.
constexpr size_t kMaxNamePart = 255 - 10;

// A word as an error message shows it: control bytes (NUL among them) as \xNN, so the
// message is whole wherever it is printed.
std::string shown(const std::string& word) {
    std::string out;
    for (unsigned char c : word) {
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 words readable.
        if (c < 0x20 || c == 0x7F) {
            // Room for a backslash, an x, two hex digits and the closing NUL; byte 7 becomes \x07.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts it
    // too, so "shot a#b.png" asks for a file named "a".
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole word must be used up, so "1.5s" fails, and so do "inf" and "nan", which from_chars
    // itself accepts. from_chars ignores the locale but takes no leading plus sign.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A file the runner may write: relative, inside the output folder, printable, and every
// part short enough for the folder entry of its temporary file.
bool isSafeOutputName(const std::string& name) {
    // The trailing slash needs its own test: getline yields no empty part after a final '/', so
    // the loop below would accept "a/".
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    std::istringstream in(name);
    // Each part is checked alone: "a//b" fails on its empty part, "a/../b" on "..", and a part may
    // have at most 245 bytes. Dots within a longer name, as in "a..b", are fine.
    for (std::string part; std::getline(in, part, '/');)
        if (part.empty() || part == "." || part == ".." || part.size() > kMaxNamePart) return false;
    return true;
}

// Holds references to the caller's words and command, so it must not outlive them. The checks
// return false with `error` set, and chaining them with && keeps the first message.
struct LineParser {
    const std::vector<std::string>& w;
    ScriptCommand& cmd;
    std::string error;

    bool arity(size_t n, const char* usage) {
        // The command word itself is not counted. parseScript skips lines without words, so the
        // size is at least 1 and the subtraction cannot wrap.
        if (w.size() - 1 == n) return true;
        error = std::string("expected: ") + usage;
        return false;
    }
    bool number(size_t i, double& out) {
        if (parseNumber(w[i], out)) return true;
        error = "not a number: " + shown(w[i]);
        return false;
    }
    bool seconds(size_t i) {
        if (!number(i, cmd.seconds)) return false;
        // NaN was already refused by number(), so these comparisons split all remaining values
        // correctly; both 0 and the maximum are allowed.
        if (cmd.seconds < 0) {
            // The word has parsed as a number and so holds no control bytes; it needs no shown().
            error = "seconds must not be negative: " + w[i];
            return false;
        }
        if (cmd.seconds <= kMaxScriptSeconds) return true;
        error = "seconds must be at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + ": " + w[i];
        return false;
    }
    bool coordinate(size_t i, float& out) {
        double v = 0;
        if (!number(i, v)) return false;
        if (std::fabs(v) <= kMaxScriptCoordinate) {
            // Narrowed to float only after the range check, so the conversion cannot overflow.
            out = static_cast<float>(v);
            return true;
        }
        error = "a coordinate must lie within -" + std::to_string(static_cast<int>(kMaxScriptCoordinate)) + ".." +
                std::to_string(static_cast<int>(kMaxScriptCoordinate)) + ": " + w[i];
        return false;
    }
    bool point(size_t i, eng::Vec2& p) { return coordinate(i, p.x) && coordinate(i + 1, p.y); }
    bool file(const char* usage) {
        if (!arity(1, usage)) return false;
        if (!isSafeOutputName(w[1])) {
            error = "not a file name inside the output folder: " + shown(w[1]);
            return false;
        }
        cmd.name = w[1];
        return true;
    }

    // Expects at least one word. In each branch arity() must pass before w[1] and later words are
    // read, or a short line would index past the end. On failure cmd may be partly filled, and the
    // caller drops it.
    bool parse() {
        const std::string& c = w[0];
        if (c == "wait") {
            cmd.op = ScriptOp::Wait;
            return arity(1, "wait SECONDS") && seconds(1);
        }
        if (c == "tap" || c == "down" || c == "move" || c == "up") {
            cmd.op = c == "tap" ? ScriptOp::Tap : c == "down" ? ScriptOp::Down
                   : c == "move" ? ScriptOp::Move : ScriptOp::Up;
            // The temporary usage string lives until the full expression ends, which is long
            // enough because arity() copies it into the error.
            return arity(2, (c + " X Y").c_str()) && point(1, cmd.point);
        }
        if (c == "drag") {
            cmd.op = ScriptOp::Drag;
            return arity(5, "drag X1 Y1 X2 Y2 SECONDS") && point(1, cmd.point) && point(3, cmd.to) &&
                   seconds(5);
        }
        if (c == "key") {
            cmd.op = ScriptOp::KeyBack;
            if (!arity(1, "key back")) return false;
            if (w[1] == "back") return true;
            error = "unknown key: " + shown(w[1]);
            return false;
        }
        // The comma sets the op first, then the result of file() is returned.
        if (c == "shot") return cmd.op = ScriptOp::Shot, file("shot FILE");
        if (c == "dump") return cmd.op = ScriptOp::Dump, file("dump FILE");
        if (c == "state") return cmd.op = ScriptOp::State, file("state FILE");
        if (c == "log") return cmd.op = ScriptOp::Log, file("log FILE");
        if (c == "java") {
            cmd.op = ScriptOp::Java;
            if (!arity(2, "java METHOD true|false")) return false;
            // Asked of the Java backend itself, so the parser keeps no second list of method
            // names.
            if (!ScriptedJavaBackend::canAnswer(w[1])) {
                error = "no Java method a script can answer named " + shown(w[1]);
                return false;
            }
            cmd.name = w[1];
            if (w[2] == "true" || w[2] == "false") {
                cmd.answer = w[2] == "true";
                return true;
            }
            error = "a Java answer is true or false, not " + shown(w[2]);
            return false;
        }
        if (c == "export") {
            cmd.op = ScriptOp::Export;
            if (!arity(1, "export NAME")) return false;
            if (!findNativeExport(w[1])) {
                error = "no native export named " + shown(w[1]);
                return false;
            }
            cmd.name = w[1];
            return true;
        }
        if (c == "background" || c == "foreground") {
            cmd.op = c == "background" ? ScriptOp::Background : ScriptOp::Foreground;
            return arity(0, c.c_str());
        }
        error = "unknown command: " + shown(c);
        return false;
    }
};

}  // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult r;
    // An editor may start the file with a UTF-8 byte-order mark.
    const bool marked = text.compare(0, 3, kByteOrderMark) == 0;
    // The mark is three bytes long; left in place, it would become part of the first command word
    // and make it unknown.
    std::istringstream in(marked ? text.substr(3) : text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count as well, so reported numbers match what an editor shows.
        ++lineNo;
        // getline leaves the '\r' of a Windows line ending, which is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = words(line);
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        // The parser writes straight into cmd through its reference, so cmd is complete once
        // parse() returns true.
        LineParser p{w, cmd, {}};
        if (!p.parse()) {
            r.error = "line " + std::to_string(lineNo) + ": " + p.error;
            // A failed parse returns no commands, not even the good ones before the bad line.
            r.commands.clear();
            return r;
        }
        r.commands.push_back(std::move(cmd));
    }
    // Text without commands, even an empty one, is a valid script with nothing to do.
    r.ok = true;
    return r;
}

ScriptParseResult parseScriptFile(const std::string& path) {
    // The size limit is given to the read itself, so an oversized script is refused before parsing
    // starts.
    const eng::RegularFile::Result read = eng::RegularFile::read(path, kMaxScriptBytes);
    if (read.status != eng::RegularFile::Status::Read) {
        ScriptParseResult r;
        // These errors carry no line number, since no line was read; the path goes through shown()
        // because it may hold control bytes.
        r.error = "cannot read the script " + shown(path) + ": " + read.error;
        return r;
    }
    return parseScript(read.bytes);
}

}  // namespace host
