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
    // createFromFile without the log line, for decoding ahead on a worker thread.
    static RefPtr<Texture> decodeFile(const std::string& fullPath);
    static RefPtr<Texture> createFromBytes(const unsigned char* data, size_t size);
    // An image from outside the game (a download): PNG or JPEG only, known by its first bytes,
    // its declared size read from its header and refused, with a log line, above
    // kMaxDownloadedImageSide on either side before anything is decoded. Null then, as for
    // bytes that do not decode.
    static constexpr int kMaxDownloadedImageSide = 4096;
    static RefPtr<Texture> createFromDownload(const unsigned char* data, size_t size);
    // From straight RGBA8 pixels (premultiplied here).
    static RefPtr<Texture> createFromRgba(int width, int height, const uint8_t* rgba);
    ~Texture() override;

    // The largest side a texture made at run time (a label's text) may have. A renderer that
    // knows its GL maximum sets it once its context is up; until then, and with no renderer, it
    // is kSafeMaxTextureSide, a size every GL ES 2.0 device the game runs on supports.
    static constexpr int kSafeMaxTextureSide = 2048;
    static int maxTextureSide();
    static void setMaxTextureSide(int side);  // 0 or less: back to kSafeMaxTextureSide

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
    // Straight RGBA8 pixels of a decoded image, premultiplied here.
    static RefPtr<Texture> fromDecoded(int w, int h, std::vector<uint8_t> px, std::string path);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    std::string path_;
};

}  // namespace eng
