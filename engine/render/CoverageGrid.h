// Which pixels of a drawing target are already hidden by opaque pixels drawn later in the same
// batch run: the renderer walks its waiting draws from the last to the first, asks each for the
// part of its box that is still open, then marks what that draw covers for good. Kept in tiles
// of kTile x kTile pixels, each with the pixels covered so far, a tile covered once the boxes
// marked together hold all of it (boxes side by side cover the tiles their edge cuts), so what
// is left open is never less than what can show. Pure bookkeeping, any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/BandBoxes.h"
#include "engine/render/PixelBox.h"

namespace eng {

class CoverageGrid {
public:
    static constexpr int kTile = 4;
    // What one more draw call costs, in pixels drawn: the weight at which the game's scenes
    // draw fastest on llvmpipe (bench: BM_DrawCallWeight; between 700 and 1,000 they are within
    // 0.5 % of each other, and a lone draw call of a large quad costs more, see BM_DrawCallCost).
    static constexpr double kDrawCallPixels = 700;
    // Another weight (0: boxes cost nothing, for tests on small targets).
    void setDrawCallPixels(double pixels) { drawCallPixels_ = pixels; }
    // Never more boxes than this for one draw.
    static constexpr size_t kMaxBoxes = 128;

    // A target of this size with nothing covered.
    void reset(int width, int height);
    // Marks the pixels of `box` (within the target) as covered.
    void cover(const PixelBox& box);
    bool anyCovered() const { return anyCovered_; }

    enum class Open { Nothing, Whole, Part };
    // The part of `box` (within the target) not covered, as at most maxBoxes disjoint boxes in
    // `parts` when Part: the open tiles, alone or taken in larger groups (a box then also holds
    // covered pixels, which is harmless: they are drawn over later), whichever costs least in
    // pixels and draw calls, or taken in bands across the box (BandBoxes); Whole when one draw
    // of the whole box costs less.
    Open open(const PixelBox& box, std::vector<PixelBox>& parts, size_t maxBoxes = kMaxBoxes);

private:
    // Groups of group x group tiles; called for groups 1, 2, 4... in turn over one box, each
    // size after the first taking which groups are open from the one before.
    bool openBoxes(const PixelBox& box, int group, size_t maxBoxes, std::vector<PixelBox>& parts);
    bool bandBoxes(const PixelBox& box, size_t maxBoxes, std::vector<PixelBox>& parts);
    std::vector<PixelBox> candidate_;
    std::vector<uint8_t> groupOpen_[2];  // which groups are open: sizes 1, 4, 16 and 2, 8
    BandBoxes bands_;
    std::vector<int> xs_, ys_;
    bool covered(int column, int row) const { return tiles_[static_cast<size_t>(row) * columns_ + column] == 0xFFFF; }

    double drawCallPixels_ = kDrawCallPixels;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool anyCovered_ = false;
    std::vector<uint16_t> tiles_;  // a bit a pixel, 4 * row + column
};

}  // namespace eng
