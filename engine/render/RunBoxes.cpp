/*
 * Grows boxes row by row, matching each run against the boxes that reached the previous row.
 */
#include "engine/render/RunBoxes.h"

namespace eng {

void RunBoxes::row(int y0, int y1) {
    above_.swap(reaching_);
    reaching_.clear();
    next_ = 0;
    y0_ = y0;
    y1_ = y1;
}

void RunBoxes::run(int x0, int x1) {
    while (next_ < above_.size() && boxes_[above_[next_]].x0 < x0) ++next_;
    if (next_ < above_.size()) {
        PixelBox& b = boxes_[above_[next_]];
        // Only equal ends merge: after row 0..1 with run 2..5, row 1..2 with 2..5 gives one box of
        // height 2.
        if (b.x0 == x0 && b.x1 == x1 && (b.y1 == y0_ || b.y0 == y1_)) {
            if (b.y1 == y0_) b.y1 = y1_;
            else b.y0 = y0_;
            reaching_.push_back(above_[next_++]);
            return;
        }
    }
    reaching_.push_back(boxes_.size());
    boxes_.push_back({x0, y0_, x1, y1_});
}

}  // namespace eng
