// The pixels a frame cannot do without, counted on the CPU from what the scene draws: for each
// quad, the pixels whose centres it covers where its filtered texture alpha is above 0 (under a
// blend where a transparent texel adds nothing; every covered pixel under other blends), less
// those that a quad drawn after it replaces (an opaque sample at full opacity under a blend that
// ignores what is below). Triangles (particles, bars) count every pixel they cover and replace
// none; pictures only the GPU holds (render textures) count as showing everywhere. In screens:
// the floor for the renderer's own count of pixels drawn.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Node;

double shownScreens(Node* scene, int pixelsWide, int pixelsHigh, Size world);

}  // namespace eng
