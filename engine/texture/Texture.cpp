// Image decoding into CPU-side RGBA8 textures (premultiplied). Any thread may decode: each call
// works on its own surfaces and SDL2_image is initialised once, up front, behind call_once.
#include "engine/texture/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/system/Log.h"
#include "engine/texture/ImageHeader.h"
#include "engine/texture/OpaqueBounds.h"

namespace eng {

void (*Texture::onDestroy)(Texture*) = nullptr;

namespace {

// SDL2_image loads its codecs lazily and records that in a global; doing it once here keeps
// concurrent decodes from racing on it. SDL also shares one pixel-format object per RGB format
// between all surfaces (reference counted behind its own spin lock, which ThreadSanitizer
// cannot see); holding a reference to the formats decoding produces keeps them alive for the
// run, so they are not freed on one thread and made again on another.
void initDecoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        for (Uint32 f : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA32,
                         SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
                         SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24})
            SDL_AllocFormat(f);
    });
}

uint8_t premultiplied(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

void premultiply(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const uint8_t a = px[i + 3];
        if (a == 255) continue;
        px[i] = premultiplied(px[i], a);
        px[i + 1] = premultiplied(px[i + 1], a);
        px[i + 2] = premultiplied(px[i + 2], a);
    }
}

// Takes ownership of `decoded`; null when it is null or cannot be converted.
std::vector<uint8_t> rgbaPixels(SDL_Surface* decoded, int& w, int& h) {
    std::vector<uint8_t> out;
    if (!decoded) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return out;
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        w = rgba->w;
        h = rgba->h;
        const size_t row = static_cast<size_t>(w) * 4;
        out.resize(row * static_cast<size_t>(h));
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < h; ++y) std::memcpy(out.data() + row * y, src + static_cast<size_t>(rgba->pitch) * y, row);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

RefPtr<Texture> Texture::fromDecoded(int w, int h, std::vector<uint8_t> px, std::string path) {
    premultiply(px);
    auto t = RefPtr<Texture>::adopt(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(px);
    t->path_ = std::move(path);
    OpaqueBounds::record(*t);
    return t;
}

RefPtr<Texture> Texture::decodeFile(const std::string& fullPath) {
    initDecoders();
    int w = 0, h = 0;
    std::vector<uint8_t> px = rgbaPixels(IMG_Load(fullPath.c_str()), w, h);
    if (px.empty()) return nullptr;
    return fromDecoded(w, h, std::move(px), fullPath);
}

RefPtr<Texture> Texture::createFromFile(const std::string& fullPath) {
    RefPtr<Texture> texture = decodeFile(fullPath);
    if (!texture) log("Texture: cannot load image %s: %s", fullPath.c_str(), IMG_GetError());
    return texture;
}

RefPtr<Texture> Texture::createFromBytes(const unsigned char* data, size_t size) {
    initDecoders();
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (data && size > 0 && size <= static_cast<size_t>(INT32_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        px = rgbaPixels(rw ? IMG_Load_RW(rw, 1) : nullptr, w, h);
    }
    if (px.empty()) {
        log("Texture: cannot decode image from %zu bytes: %s", size, data && size ? IMG_GetError() : "no data");
        return nullptr;
    }
    return fromDecoded(w, h, std::move(px), {});
}

RefPtr<Texture> Texture::createFromDownload(const unsigned char* data, size_t size) {
    const std::optional<ImageHeader> header = ImageHeader::read(data, size);
    if (!header) {
        log("Texture: downloaded image of %zu bytes is not a PNG or JPEG", size);
        return nullptr;
    }
    if (header->width > kMaxDownloadedImageSide || header->height > kMaxDownloadedImageSide) {
        log("Texture: downloaded image of %d x %d is larger than %d x %d", header->width, header->height,
            kMaxDownloadedImageSide, kMaxDownloadedImageSide);
        return nullptr;
    }
    if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
    initDecoders();
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // The decoder of the format the header named, so SDL2_image guesses nothing.
    if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
        SDL_Surface* decoded = header->format == ImageHeader::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
        if (decoded && (decoded->w != header->width || decoded->h != header->height)) {
            SDL_FreeSurface(decoded);
            decoded = nullptr;
        }
        px = rgbaPixels(decoded, w, h);
    }
    if (px.empty()) {
        log("Texture: cannot decode downloaded image of %zu bytes: %s", size, IMG_GetError());
        return nullptr;
    }
    return fromDecoded(w, h, std::move(px), {});
}

namespace {
std::atomic<int> maxSide{Texture::kSafeMaxTextureSide};
}  // namespace

int Texture::maxTextureSide() { return maxSide.load(); }

void Texture::setMaxTextureSide(int side) { maxSide.store(side > 0 ? side : kSafeMaxTextureSide); }

RefPtr<Texture> Texture::createFromRgba(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("Texture: no pixels for a %d x %d image", width, height);
        return nullptr;
    }
    auto t = RefPtr<Texture>::adopt(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    premultiply(t->pixels_);
    OpaqueBounds::record(*t);
    return t;
}

Texture::~Texture() {
    if (onDestroy) onDestroy(this);
    OpaqueBounds::forget(this);
}

}  // namespace eng
