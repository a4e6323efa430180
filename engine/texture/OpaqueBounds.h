// The part of a texture that can show: its texels with alpha above 0, grown by one texel on each
// side so that linear filtering next to them reads only transparent texels beyond. Kept as the
// bounding rectangle and as grids of cells of kCell x kCell, kFineCell x kFineCell and
// kSmallCell x kSmallCell texels, each marked when any of its texels (grown) can show; and a
// grid of kSolidCell x kSolidCell cells, each marked solid when all of its texels, and the
// texels around it, are opaque (so that filtered samples inside it are opaque too). The
// renderer draws only that part of each quad, and nothing of what solid cells drawn later hide.
//
// Taken once per texture version: when a texture is decoded or made from pixels (any thread),
// and again by the renderer when it uploads pixels that changed. A texture whose pixels changed
// since (a drawing target, pixels being edited) has nothing known and is drawn whole.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// Texel rectangle, origin top-left; x1, y1 one past the last texel. Empty: nothing shows.
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelBounds&) const = default;
};

struct VisibleTexels {
    static constexpr int kCell = 32;
    static constexpr int kFineCell = kCell / 2;
    static constexpr int kSolidCell = 8;
    static constexpr int kSmallCell = 4;
    TexelBounds bounds;
    int columns = 0, rows = 0;   // cells across and down
    std::vector<uint8_t> cells;  // row-major; 1 where something in the cell can show
    int fineColumns = 0, fineRows = 0;  // the same in cells of kFineCell
    std::vector<uint8_t> fineCells;
    int smallColumns = 0, smallRows = 0;  // the same in cells of kSmallCell
    std::vector<uint8_t> smallCells;
    std::vector<int> smallRuns;  // a row of small cells: the runs of those that can show in it
    int solidColumns = 0, solidRows = 0;  // solid cells across and down
    std::vector<uint8_t> solid;  // row-major; 1 where the cell and a texel around it are opaque
    bool cellShows(int column, int row) const { return cells[static_cast<size_t>(row) * columns + column] != 0; }
    bool fineCellShows(int column, int row) const {
        return fineCells[static_cast<size_t>(row) * fineColumns + column] != 0;
    }
    bool smallCellShows(int column, int row) const {
        return smallCells[static_cast<size_t>(row) * smallColumns + column] != 0;
    }
    bool cellSolid(int column, int row) const {
        return solid[static_cast<size_t>(row) * solidColumns + column] != 0;
    }
};

class OpaqueBounds {
public:
    // What can show of `width` x `height` RGBA8 pixels (row 0 at the top). Pixels too few for
    // the size: all of it.
    static VisibleTexels of(int width, int height, const std::vector<uint8_t>& rgba);

    // Takes the texture's for its current pixels (a no-op when they are known already).
    static void record(const Texture& texture);
    // What was taken for the texture's current pixels; null when nothing was.
    static std::shared_ptr<const VisibleTexels> lookup(const Texture& texture);
    // Called as a texture is destroyed.
    static void forget(const Texture* texture);
};

}  // namespace eng
