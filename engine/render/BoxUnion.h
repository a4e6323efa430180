// The pixels of several boxes, which may overlap, as boxes that do not: the renderer draws a
// quad once under each box, so a pixel in two boxes would be blended twice.
#pragma once

#include <vector>

#include "engine/render/PixelBox.h"

namespace eng {

// Replaces `boxes` by disjoint boxes holding exactly the same pixels: bands between the boxes'
// row edges, each cut into runs across, a run lengthening the box below it with the same ends.
// For a few dozen boxes (quadratic in their number).
void disjointUnion(std::vector<PixelBox>& boxes);

}  // namespace eng
