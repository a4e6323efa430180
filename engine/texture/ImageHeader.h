// The format and declared pixel size of a PNG or JPEG, read from its first bytes without
// decoding it, so that an image from outside the game can be refused before any pixel memory is
// taken. Any thread.
#pragma once

#include <cstddef>
#include <optional>

namespace eng {

struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // PNG: the signature and the IHDR chunk that must follow it. JPEG: the start-of-image
    // marker, then the segments up to the first start-of-frame. Nothing for any other format
    // (SVG, GIF, BMP, text...), a header cut short, or a size of 0 or beyond 2^31 - 1.
    static std::optional<ImageHeader> read(const unsigned char* data, size_t size);
};

}  // namespace eng
