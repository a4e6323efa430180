// Boxes built from runs of pixels a row at a time: a run with the same ends as a box that
// reaches its row lengthens that box, so a shape whose rows change in one place keeps its other
// boxes whole. Rows may go up or down the target, touching or not; a row's runs come left to
// right and do not overlap.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/PixelBox.h"

namespace eng {

class RunBoxes {
public:
    // Appends to `boxes` (what is there already is left alone).
    explicit RunBoxes(std::vector<PixelBox>& boxes) : boxes_(boxes) {}

    // Starts the row of pixel rows y0 .. y1 - 1.
    void row(int y0, int y1);
    void run(int x0, int x1);

private:
    std::vector<PixelBox>& boxes_;
    std::vector<size_t> above_, reaching_;  // boxes reaching the last row and this one, left to right
    size_t next_ = 0;                        // the first of above_ not yet passed
    int y0_ = 0, y1_ = 0;
};

}  // namespace eng
