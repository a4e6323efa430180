// A text atlas: the page image's file name on the first non-empty line, then one region per
// line, "name x y w h" (pixels, origin top-left of the page). Safe on any thread (parsing).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

struct SkeletonAtlas {
    std::string page;
    std::map<std::string, Rect> regions;

    // nullopt when there is no page line or a region line is malformed.
    static std::optional<SkeletonAtlas> parse(const std::string& text);
};

}  // namespace eng
