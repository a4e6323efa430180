#include "engine/texture/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace eng {
namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
unsigned bigEndian16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }

std::optional<ImageHeader> sized(ImageHeader::Format format, uint32_t w, uint32_t h) {
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
    return ImageHeader{format, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageHeader> readPng(const unsigned char* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then IHDR: length 13, type, width, height.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return sized(ImageHeader::Format::Png, bigEndian32(data + 16), bigEndian32(data + 20));
}

// Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> readJpeg(const unsigned char* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return std::nullopt;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a segment: TEM and the restart markers; SOI again or EOI end it.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        const unsigned length = bigEndian16(data + at + 2);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > size) return std::nullopt;
            return sized(ImageHeader::Format::Jpeg, bigEndian16(data + at + 7), bigEndian16(data + at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(const unsigned char* data, size_t size) {
    if (!data) return std::nullopt;
    if (auto png = readPng(data, size)) return png;
    return readJpeg(data, size);
}

}  // namespace eng
