// Small image files written for texture, sprite and menu tests: a PNG or JPEG of a given size,
// filled with one straight RGBA colour and a marker pixel at the top-left corner.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/base/Geometry.h"

namespace eng::test {

enum class ImageKind { Png, Jpeg };

inline bool writeImage(const std::string& path, int w, int h, ImageKind kind = ImageKind::Png,
                       Color4B fill = {200, 100, 50, 128}, Color4B topLeft = {10, 20, 30, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(s->pitch) * y;
        for (int x = 0; x < w; ++x) {
            const Color4B c = (x == 0 && y == 0) ? topLeft : fill;
            const uint8_t px[4] = {c.r, c.g, c.b, c.a};
            std::memcpy(row + 4 * x, px, 4);
        }
    }
    const int rc = kind == ImageKind::Png ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), 90);
    SDL_FreeSurface(s);
    return rc == 0;
}

}  // namespace eng::test
