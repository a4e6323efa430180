// The part of a texture that can show: the bounding rectangle of its texels with alpha above 0,
// grown by one texel on each side so that linear filtering at the rectangle's edge reads nothing
// but transparent texels outside it. The renderer draws only that part of each quad.
//
// Bounds are taken once per texture version: when a texture is decoded or made from pixels (any
// thread), and again by the renderer when it uploads pixels that changed. A texture whose pixels
// changed since (a drawing target, pixels being edited) has no known bounds and is drawn whole.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class Texture;

// Texel rectangle, origin top-left; x1, y1 one past the last texel. Empty: nothing shows.
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelBounds&) const = default;
};

class OpaqueBounds {
public:
    // The grown bounds of `width` x `height` RGBA8 pixels (row 0 at the top), within the image.
    // Pixels too few for the size: the whole image.
    static TexelBounds of(int width, int height, const std::vector<uint8_t>& rgba);

    // Takes the texture's bounds for its current pixels (a no-op when they are known already).
    static void record(const Texture& texture);
    // The bounds taken for the texture's current pixels, if any.
    static std::optional<TexelBounds> lookup(const Texture& texture);
    // Called as a texture is destroyed.
    static void forget(const Texture* texture);
};

}  // namespace eng
