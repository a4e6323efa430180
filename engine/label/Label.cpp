// Label text rendering with SDL2_ttf into CPU pixels. Main thread only.
#include "engine/label/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"

namespace eng {

struct Label::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("TTF_Init failed: %s", TTF_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   TextHAlignment alignment) {
    auto l = RefPtr<Label>::adopt(new Label());
    if (!l->init(text, fontFile, fontSize, alignment)) return nullptr;
    return l;
}

Label::~Label() = default;

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, TextHAlignment alignment) {
    setAnchorPoint({0.5f, 0.5f});
    if (!ensureTtf()) return false;
    const std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) {
        log("font file not found: %s", fontFile.c_str());
        return false;
    }
    const int points = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* f = TTF_OpenFont(path.c_str(), points);
    if (!f) {
        log("font %s does not open: %s", fontFile.c_str(), TTF_GetError());
        return false;
    }
    font_ = std::make_unique<Font>();
    font_->font = f;
    fontSize_ = fontSize;
    alignment_ = alignment;
    text_ = text;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setTextColor(const Color4B& color) {
    if (color == color_) return;
    color_ = color;
    render();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    render();
}

void Label::render() {
    texture_ = nullptr;
    if (!font_ || text_.empty()) {
        setContentSize(Size());
        return;
    }
    // Each line rendered separately (blended: anti-aliased with alpha), then placed into one
    // straight-RGBA image.
    const SDL_Color colour{color_.r, color_.g, color_.b, color_.a};
    const int lineSkip = TTF_FontLineSkip(font_->font);
    std::vector<SDL_Surface*> lines;
    int width = 0;
    for (const std::string& line : splitLines(text_)) {
        SDL_Surface* rgba = nullptr;
        if (!line.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_->font, line.c_str(), colour)) {
                rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
            }
        }
        if (rgba) width = std::max(width, rgba->w);
        lines.push_back(rgba);
    }
    const int height = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(font_->font);
    if (width > 0 && height > 0) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            SDL_Surface* s = lines[i];
            if (!s) continue;
            int x = 0;
            if (alignment_ == TextHAlignment::Center) x = (width - s->w) / 2;
            if (alignment_ == TextHAlignment::Right) x = width - s->w;
            const int y0 = static_cast<int>(i) * lineSkip;
            for (int row = 0; row < s->h && y0 + row < height; ++row) {
                const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch;
                uint8_t* dst = pixels.data() + (static_cast<size_t>(y0 + row) * width + x) * 4;
                std::memcpy(dst, src, static_cast<size_t>(s->w) * 4);
            }
        }
        texture_ = Texture::createFromRgba(width, height, pixels.data());
    }
    for (SDL_Surface* s : lines)
        if (s) SDL_FreeSurface(s);
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    QuadCommand q;
    q.texture = texture_.get();
    q.texRect = Rect(Vec2(), texture_->getContentSize());
    q.size = getContentSize();
    q.world = world;
    q.color = Color4B{255, 255, 255, getOpacity()};
    renderer.drawQuad(q);
}

}  // namespace eng
