/*
 * Scans a texture's alpha once to find which areas can show and which are fully opaque, and keeps
 * the result in a process-wide map for the renderer to look up. The map is keyed by texture
 * address and each entry carries the pixel version it was taken for, so an entry for edited pixels
 * stops matching without being removed. One mutex guards the map, while the scan itself runs
 * outside it.
 */
#include "engine/texture/OpaqueBounds.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/texture/Texture.h"

namespace eng {
namespace {

struct Known {
    uint64_t version;
    std::shared_ptr<const VisibleTexels> visible;
};

// Textures are decoded on any thread and drawn on the main one.
struct Registry {
    std::mutex mutex;
    // The key is a bare address that keeps no texture alive. An entry left behind could match a
    // new texture allocated at the same address, since versions start at 1 again.
    std::unordered_map<const Texture*, Known> known;
};

// Never destroyed: textures held by other statics (the preloader's, say) may die after it at
// exit and still forget themselves here.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

// One pass over the pixels fills the fine, small and solid grids; the coarse cells and the run
// counts are then derived from the finished grids.
VisibleTexels OpaqueBounds::of(int width, int height, const std::vector<uint8_t>& rgba) {
    VisibleTexels v;
    if (width <= 0 || height <= 0) return v;
    constexpr int k = VisibleTexels::kFineCell, ks = VisibleTexels::kSolidCell, km = VisibleTexels::kSmallCell;
    static_assert(VisibleTexels::kCell == 2 * k, "a cell is two by two fine cells");
    // Rounded up so a partial cell at the right or bottom edge counts: width 33 gives 3 fine
    // columns and, from those, 2 columns.
    v.fineColumns = (width + k - 1) / k;
    v.fineRows = (height + k - 1) / k;
    v.columns = (v.fineColumns + 1) / 2;
    v.rows = (v.fineRows + 1) / 2;
    v.solidColumns = (width + ks - 1) / ks;
    v.solidRows = (height + ks - 1) / ks;
    const size_t solidCells = static_cast<size_t>(v.solidColumns) * v.solidRows;
    v.smallColumns = (width + km - 1) / km;
    v.smallRows = (height + km - 1) / km;
    const size_t smallCells = static_cast<size_t>(v.smallColumns) * v.smallRows;
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() < row * static_cast<size_t>(height)) {
        v.bounds = {0, 0, width, height};
        v.cells.assign(static_cast<size_t>(v.columns) * v.rows, 1);
        v.fineCells.assign(static_cast<size_t>(v.fineColumns) * v.fineRows, 1);
        v.smallCells.assign(smallCells, 1);
        v.smallRuns.assign(static_cast<size_t>(v.smallRows), 1);
        // Unknown pixels must never hide what lies behind them, so here nothing is solid although
        // everything may show.
        v.solid.assign(solidCells, 0);
        return v;
    }
    v.fineCells.assign(static_cast<size_t>(v.fineColumns) * v.fineRows, 0);
    v.smallCells.assign(smallCells, 0);
    // Solid cells start set and are cleared by texels that are not opaque, the reverse of the
    // other grids.
    v.solid.assign(solidCells, 1);
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    // A texel grown by one: it marks the cells (of `cell` texels) of x - 1 .. x + 1 in its row,
    // and a row's marks reach the cells of rows y - 1 .. y + 1 of a grid `columns` across.
    const auto markAround = [width](std::vector<uint8_t>& marks, int cell, int x) {
        // Two marks cover all three texels because a cell is wider than that: with cells of 4, x =
        // 4 marks cells 0 and 1.
        marks[static_cast<size_t>(std::max(0, x - 1) / cell)] = 1;
        marks[static_cast<size_t>(std::min(width - 1, x + 1) / cell)] = 1;
    };
    const auto spread = [height](const std::vector<uint8_t>& marks, int cell, int y, std::vector<uint8_t>& grid,
                                 int columns, uint8_t value) {
        for (int cy = std::max(0, y - 1) / cell; cy <= std::min(height - 1, y + 1) / cell; ++cy)
            for (int cx = 0; cx < columns; ++cx)
                if (marks[static_cast<size_t>(cx)]) grid[static_cast<size_t>(cy) * columns + cx] = value;
    };
    std::vector<uint8_t> rowCells(static_cast<size_t>(v.fineColumns)), rowHoles(static_cast<size_t>(v.solidColumns)),
        rowSmall(static_cast<size_t>(v.smallColumns));
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rgba.data() + row * static_cast<size_t>(y);
        std::fill(rowCells.begin(), rowCells.end(), 0);
        std::fill(rowHoles.begin(), rowHoles.end(), 0);
        std::fill(rowSmall.begin(), rowSmall.end(), 0);
        bool any = false, holes = false;
        for (int x = 0; x < width; ++x) {
            // Alpha 1 to 254 counts both as a hole and as visible, so this test comes before the
            // skip of transparent texels.
            if (p[x * 4 + 3] != 255) {
                holes = true;
                markAround(rowHoles, ks, x);
            }
            if (p[x * 4 + 3] == 0) continue;
            any = true;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            markAround(rowCells, k, x);
            markAround(rowSmall, km, x);
        }
        // Must precede the skip below: a wholly transparent row shows nothing but still clears
        // solid cells.
        if (holes) spread(rowHoles, ks, y, v.solid, v.solidColumns, 0);
        if (!any) continue;
        if (y0 == height) y0 = y;
        y1 = y;
        spread(rowCells, k, y, v.fineCells, v.fineColumns, 1);
        spread(rowSmall, km, y, v.smallCells, v.smallColumns, 1);
    }
    v.smallRuns.assign(static_cast<size_t>(v.smallRows), 0);
    // Counts the cells that start a run, so a row marked 1 1 0 1 has 2.
    for (int cy = 0; cy < v.smallRows; ++cy)
        for (int cx = 0; cx < v.smallColumns; ++cx)
            if (v.smallCellShows(cx, cy) && (cx == 0 || !v.smallCellShows(cx - 1, cy))) ++v.smallRuns[static_cast<size_t>(cy)];
    // A cell shows where any of its two by two fine cells does.
    v.cells.assign(static_cast<size_t>(v.columns) * v.rows, 0);
    for (int cy = 0; cy < v.fineRows; ++cy)
        for (int cx = 0; cx < v.fineColumns; ++cx)
            if (v.fineCellShows(cx, cy)) v.cells[static_cast<size_t>(cy / 2) * v.columns + cx / 2] = 1;
    if (x1 < 0) return v;
    // x1 and y1 are the last visible texels, so 2 is added: one to make the end exclusive, one for
    // the growth. Visible columns 10 to 20 of 64 give 9 to 22.
    v.bounds = {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(width, x1 + 2), std::min(height, y1 + 2)};
    return v;
}

void OpaqueBounds::record(const Texture& texture) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        auto it = r.known.find(&texture);
        if (it != r.known.end() && it->second.version == texture.version()) return;
    }
    // Scanned without the lock so other threads are not held up; the pixels must not change
    // meanwhile. Two threads recording the same texture both scan, and the later result replaces
    // the earlier.
    auto v = std::make_shared<const VisibleTexels>(
        of(texture.getPixelsWide(), texture.getPixelsHigh(), texture.pixels()));
    std::lock_guard lock(r.mutex);
    r.known[&texture] = Known{texture.version(), std::move(v)};
}

std::shared_ptr<const VisibleTexels> OpaqueBounds::lookup(const Texture& texture) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.known.find(&texture);
    if (it == r.known.end() || it->second.version != texture.version()) return nullptr;
    // The caller shares ownership, so its copy stays valid if the entry is replaced or erased
    // afterwards.
    return it->second.visible;
}

void OpaqueBounds::forget(const Texture* texture) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The pointer serves only as a key and is not dereferenced; a texture that was never recorded
    // is simply not found.
    r.known.erase(texture);
}

}  // namespace eng
