// Small image files written for texture, sprite and menu tests: a PNG or JPEG of a given size,
// filled with one straight RGBA colour and a marker pixel at the top-left corner; and the bytes
// of images a hostile web service could send (headers declaring huge sizes, SVG).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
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

// A PNG signature and IHDR chunk declaring w x h, then nothing decodable: a few bytes standing
// for a file whose pixels would take gigabytes.
inline std::string pngDeclaring(uint32_t w, uint32_t h) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    bytes += std::string(4, '\0');                 // CRC, never checked this far
    return bytes;
}

// A JPEG start, a JFIF segment and a baseline frame header declaring w x h, and no scan.
inline std::string jpegDeclaring(uint16_t w, uint16_t h) {
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
    for (uint16_t v : {h, w}) {
        bytes += static_cast<char>(v >> 8);
        bytes += static_cast<char>(v & 0xFF);
    }
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return bytes;
}

// The bytes of a real, decodable w x h PNG (written through `scratchPath`, removed again).
inline std::string pngBytes(int w, int h, const std::string& scratchPath) {
    if (!writeImage(scratchPath, w, h)) return {};
    std::string bytes;
    if (FILE* f = std::fopen(scratchPath.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    std::remove(scratchPath.c_str());
    return bytes;
}

// An SVG document that declares w x h: a rasteriser would take w * h * 4 bytes for it.
inline std::string svgDeclaring(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\" fill=\"red\"/></svg>";
}

}  // namespace eng::test
