// The texels of a union of boxes whose eight neighbours lie in the union too: where a filtered
// sample reads only texels of the union. Boxes that meet edge to edge are taken together along
// the edge; what lies only within a texel of two other edges (inner corners) is left out, so
// the result may hold less than the whole erosion, never more. Pure bookkeeping, any thread.
#pragma once

#include <vector>

#include "engine/render/PixelBox.h"

namespace eng {

// Appends to `out` disjoint boxes within the erosion of the union of `in` (disjoint boxes).
void erodedBoxes(const std::vector<PixelBox>& in, std::vector<PixelBox>& out);

}  // namespace eng
