// Text atlas parsing. Safe on any thread.
#include "engine/skeleton/SkeletonAtlas.h"

#include <sstream>

namespace eng {

// The first non-blank line, trimmed, is the page; each later one must hold a name and four
// numbers. One bad line rejects the whole atlas, but a page without regions is accepted.
std::optional<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text) {
    SkeletonAtlas atlas;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (atlas.page.empty()) {
            const auto b = line.find_first_not_of(" \t");
            const auto e = line.find_last_not_of(" \t");
            atlas.page = line.substr(b, e - b + 1);
            continue;
        }
        // Fields split at whitespace, so a name cannot contain spaces. Text after the fourth
        // number is ignored, and a repeated name replaces the earlier region.
        std::istringstream fields(line);
        std::string name;
        float x, y, w, h;
        if (!(fields >> name >> x >> y >> w >> h) || w < 0 || h < 0) return std::nullopt;
        atlas.regions[name] = Rect(x, y, w, h);
    }
    if (atlas.page.empty()) return std::nullopt;
    return atlas;
}

}  // namespace eng
