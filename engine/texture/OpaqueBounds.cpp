#include "engine/texture/OpaqueBounds.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/texture/Texture.h"

namespace eng {
namespace {

struct Known {
    uint64_t version;
    TexelBounds bounds;
};

// Textures are decoded on any thread and drawn on the main one.
struct Registry {
    std::mutex mutex;
    std::unordered_map<const Texture*, Known> known;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

TexelBounds OpaqueBounds::of(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() < row * static_cast<size_t>(height)) return {0, 0, width, height};
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rgba.data() + row * static_cast<size_t>(y);
        int first = 0;
        while (first < width && p[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (p[last * 4 + 3] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 == height) y0 = y;
        y1 = y;
    }
    if (x1 < 0) return {};
    return {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(width, x1 + 2), std::min(height, y1 + 2)};
}

void OpaqueBounds::record(const Texture& texture) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        auto it = r.known.find(&texture);
        if (it != r.known.end() && it->second.version == texture.version()) return;
    }
    const TexelBounds b = of(texture.getPixelsWide(), texture.getPixelsHigh(), texture.pixels());
    std::lock_guard lock(r.mutex);
    r.known[&texture] = Known{texture.version(), b};
}

std::optional<TexelBounds> OpaqueBounds::lookup(const Texture& texture) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.known.find(&texture);
    if (it == r.known.end() || it->second.version != texture.version()) return std::nullopt;
    return it->second.bounds;
}

void OpaqueBounds::forget(const Texture* texture) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.known.erase(texture);
}

}  // namespace eng
