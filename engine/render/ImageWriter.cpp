#include "engine/render/ImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/system/Log.h"

namespace eng {
namespace {

constexpr int kJpegQuality = 90;

// Names the temporary file apart from any other write in flight.
std::string temporaryName(const std::string& fullPath) {
    static std::atomic<unsigned> counter{0};
    return fullPath + ".part" + std::to_string(counter.fetch_add(1));
}

// SDL2_image loads its codecs on first use and records that in a global; once, up front, keeps
// a write on a worker thread from racing a decode.
void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

bool writeImageFile(const std::string& fullPath, int width, int height, const std::vector<uint8_t>& rgba,
                    ImageFormat format) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log("Image: nothing to write to %s", fullPath.c_str());
        return false;
    }
    initCodecs();
    const bool png = format == ImageFormat::PNG;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, png ? 32 : 24,
                                                    png ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) {
        log("Image: no surface for %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(y) * width * 4;
        auto* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < width; ++x, src += 4) {
            if (png) {
                const uint8_t a = src[3];
                for (int k = 0; k < 3; ++k)
                    dst[k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (src[k] * 255 + a / 2) / a));
                dst[3] = a;
                dst += 4;
            } else {
                // Alpha is dropped: the premultiplied colour is the picture over black.
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst += 3;
            }
        }
    }
    const std::string part = temporaryName(fullPath);
    const int rc = png ? IMG_SavePNG(s, part.c_str()) : IMG_SaveJPG(s, part.c_str(), kJpegQuality);
    SDL_FreeSurface(s);
    if (rc != 0 || std::rename(part.c_str(), fullPath.c_str()) != 0) {
        log("Image: cannot write %s: %s", fullPath.c_str(), rc != 0 ? IMG_GetError() : "rename failed");
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
