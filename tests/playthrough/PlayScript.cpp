/*
 * Turns a script template and a point table into the script for one screen size. The table is read
 * first into a map from point name to its "x y" text, then the template is copied line by line
 * with each {name} replaced from that map. The first problem ends the work with a message, and ok
 * is set only once the last line is through, so a failed result may still hold the lines before
 * the bad one.
 */
#include "PlayScript.h"

#include <map>
#include <sstream>
#include <vector>

namespace playthrough {
namespace {

std::string withoutComment(const std::string& line) {
    const auto hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The points of one column of the table, by name.
bool readColumn(const std::string& table, const std::string& size, std::map<std::string, std::string>& points,
                std::string& error) {
    std::istringstream in(table);
    int column = -1;
    size_t columns = 0;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const auto w = words(withoutComment(line));
        if (w.empty()) continue;
        if (column < 0) {
            if (w.front() != "name") {
                error = "table line " + std::to_string(lineNo) + ": the header \"name WxH ...\" must come first";
                return false;
            }
            columns = w.size() - 1;
            // With "name 10x20 30x40" and size "30x40", i is 2 and column becomes 1. A size listed
            // twice takes its last column.
            for (size_t i = 1; i < w.size(); ++i)
                if (w[i] == size) column = static_cast<int>(i - 1);
            if (column < 0) {
                error = "table: no column for " + size;
                return false;
            }
            continue;
        }
        // Full rows are required even when the missing size is not the one asked for; this also
        // keeps both indexes below in range.
        if (w.size() != 1 + 2 * columns) {
            error = "table line " + std::to_string(lineNo) + ": " + w.front() + " needs x and y for every size";
            return false;
        }
        // Word 0 is the name, so column 1 takes words 3 and 4: "a 1 2 3 4" gives "3 4". The text
        // is not checked to be numeric.
        if (!points.emplace(w.front(), w[1 + 2 * column] + " " + w[2 + 2 * column]).second) {
            error = "table line " + std::to_string(lineNo) + ": " + w.front() + " is named twice";
            return false;
        }
    }
    if (column < 0) error = "table: no header";
    return column >= 0;
}

}  // namespace

ExpandResult expandPlayScript(const std::string& templ, const std::string& table, const std::string& size) {
    ExpandResult r;
    std::map<std::string, std::string> points;
    if (!readColumn(table, size, points, r.error)) return r;
    std::istringstream in(templ);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::string out;
        // A '#' has no meaning here, so a {name} in a template comment must be in the table too.
        for (size_t at = 0; at < line.size();) {
            const auto open = line.find('{', at);
            if (open == std::string::npos) {
                out += line.substr(at);
                break;
            }
            const auto close = line.find('}', open);
            if (close == std::string::npos) {
                r.error = "line " + std::to_string(lineNo) + ": '{' without '}'";
                return r;
            }
            const std::string name = line.substr(open + 1, close - open - 1);
            const auto it = points.find(name);
            if (it == points.end()) {
                r.error = "line " + std::to_string(lineNo) + ": no point named " + name;
                return r;
            }
            out += line.substr(at, open - at) + it->second;
            at = close + 1;
        }
        r.script += out + "\n";
    }
    r.ok = true;
    return r;
}

}  // namespace playthrough
