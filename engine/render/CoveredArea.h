// The area of a convex polygon (a triangle or a quad, in either winding) inside a rectangle:
// the renderer's count of the pixels it draws. Pure function, any thread.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// `points` holds `count` (3 or 4) corners in order around the polygon.
float coveredArea(const Vec2* points, int count, const Rect& clip);

}  // namespace eng
