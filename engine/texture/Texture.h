// A decoded image: RGBA8 pixels kept on the CPU (premultiplied alpha), its size, and the GL
// texture the renderer makes from it on first use. Textures are reference counted and may be
// held by nodes, the texture cache and game globals alike. Decoding is safe on any thread;
// the GL upload happens on the main thread when the renderer first draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    // Decoders (PNG and JPEG, whatever SDL2_image reads). Null, with a log line, when the file is
    // missing or does not decode.
    static RefPtr<Texture> createFromFile(const std::string& fullPath);
    static RefPtr<Texture> createFromBytes(const unsigned char* data, size_t size);
    // From straight RGBA8 pixels (premultiplied here).
    static RefPtr<Texture> createFromRgba(int width, int height, const uint8_t* rgba);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // Premultiplied RGBA8, row 0 at the top of the image.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { ++version_; return pixels_; }
    // Grows when the pixels change, so the renderer knows to upload them again.
    uint64_t version() const { return version_; }
    const std::string& sourcePath() const { return path_; }
    void setSourcePath(const std::string& p) { path_ = p; }

    // Renderer-owned GL handle (0 = not uploaded yet). Freed by the renderer's hook on destruction.
    unsigned glName = 0;
    uint64_t glVersion = 0;
    static void (*onDestroy)(Texture*);

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    std::string path_;
};

}  // namespace eng
