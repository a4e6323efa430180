// The whole-game playthrough script is one text with named points ("tap {play}") and one table
// of those points with a column per screen size; expandPlayScript writes the script for one
// size. Plain functions, no state.
#pragma once

#include <string>

namespace playthrough {

struct ExpandResult {
    bool ok = false;
    std::string script;  // the runner's script for the size
    std::string error;   // "line N: ..." of the template or the table
};

// `table`: lines "name x y x y ..." under a header line "name WxH WxH ..."; '#' starts a
// comment. `size`: one of the header's columns, e.g. "768x1024".
ExpandResult expandPlayScript(const std::string& templ, const std::string& table, const std::string& size);

}  // namespace playthrough
