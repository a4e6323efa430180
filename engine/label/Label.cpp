// Label text rendering with SDL2_ttf into CPU pixels. Main thread only.
#include "engine/label/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/label/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/system/Log.h"

namespace eng {

// Turns text into one CPU-built texture and draws it as a single quad. init() opens the font, and
// each setter that changes something calls render(), which rebuilds the texture and content size
// from the stored text, colour and alignment; draw() only uses that result. The font handle lives
// as long as the label because each rebuild needs it. When there is nothing to show, the texture
// is null, the size is zero and draw() does nothing.
struct Label::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

// Starts SDL_ttf at the first label; after a failure the next label tries again.
bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("TTF_Init failed: %s", TTF_GetError());
        return false;
    }
    return true;
}

// The first `maxLines` lines of `text`.
std::vector<std::string> splitLines(const std::string& text, size_t maxLines) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < maxLines) {
        const size_t nl = text.find('\n', start);
        // An empty line, including one after a final newline, is kept, so it still takes up its
        // height.
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// A failed measurement counts as width 0, so fittingPrefix treats that text as fitting; render()
// still clips the copied pixels.
int renderedWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The longest run of whole characters from the start of `line` that renders at most `maxWidth`
// pixels wide. No glyph that draws is narrower than a pixel, so more than `maxWidth` characters
// never fit and a line of any length costs no more than that to measure.
std::string fittingPrefix(TTF_Font* font, const std::string& line, int maxWidth) {
    const std::string text = utf8::truncated(line, static_cast<size_t>(maxWidth));
    if (renderedWidth(font, text) <= maxWidth) return text;
    // From here the first `fits` characters are known to fit and the first `tooWide` are known not
    // to. The loop below counts all characters for the upper bound, stepping at least one byte so
    // that it ends.
    size_t fits = 0, tooWide = 0;
    for (size_t at = 0; at < text.size(); ++tooWide) {
        const size_t n = utf8::sequenceLength(text, at);
        at += n == 0 ? 1 : n;
    }
    while (tooWide - fits > 1) {
        // Halves the gap until the bounds are neighbours. With 10 characters of which 6 fit, it
        // tries 5 (fits), 7 (too wide) and 6 (fits), then stops at 6.
        const size_t mid = fits + (tooWide - fits) / 2;
        if (renderedWidth(font, utf8::truncated(text, mid)) <= maxWidth) fits = mid;
        else tooWide = mid;
    }
    return utf8::truncated(text, fits);
}

}  // namespace

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   TextHAlignment alignment) {
    auto l = RefPtr<Label>::adopt(new Label());
    if (!l->init(text, fontFile, fontSize, alignment)) return nullptr;
    return l;
}

Label::~Label() = default;

// Returns false before font_ is set if SDL_ttf, the file or the font fails, and createWithTTF then
// gives null instead of a half-built label.
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, TextHAlignment alignment) {
    setAnchorPoint({0.5f, 0.5f});
    if (!ensureTtf()) return false;
    const std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) {
        log("font file not found: %s", fontFile.c_str());
        return false;
    }
    // The size is rounded to whole points and kept at 1 or more, so 0.3 opens the font at 1.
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
    // Rendering rebuilds the whole texture, so setting the same value again costs nothing.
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
    // Dropped first, so an early return or a failed render cannot leave the old text on screen.
    texture_ = nullptr;
    if (!font_ || text_.empty()) {
        setContentSize(Size());
        return;
    }
    // Each line rendered separately (blended: anti-aliased with alpha), then placed into one
    // straight-RGBA image no larger than the renderer can hold: lines past the bottom are left
    // out and each line is cut, between whole characters, where it reaches the right edge.
    const int maxSide = Texture::maxTextureSide();
    const SDL_Color colour{color_.r, color_.g, color_.b, color_.a};
    // At least 1, since it is a divisor below.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font_->font));
    const int fontHeight = TTF_FontHeight(font_->font);
    // The first line needs the full font height and each further one a line skip. With a side of
    // 2048, height 40 and skip 44 that is 1 + 2008 / 44 = 46 lines, the last ending at 45 * 44 +
    // 40 = 2020.
    const size_t maxLines = fontHeight >= maxSide ? 1 : 1 + static_cast<size_t>((maxSide - fontHeight) / lineSkip);
    // Only this copy is cleaned; text_ keeps what the caller passed, which setString compares
    // against.
    const std::string text = utf8::withInvalidReplaced(text_);
    std::vector<SDL_Surface*> lines;
    int width = 0;
    // As many newlines as maxLines means at least one line more than fits.
    bool cut = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= maxLines;
    for (const std::string& whole : splitLines(text, maxLines)) {
        const std::string line = fittingPrefix(font_->font, whole, maxSide);
        cut = cut || line.size() < whole.size();
        SDL_Surface* rgba = nullptr;
        if (!line.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_->font, line.c_str(), colour)) {
                // RGBA32 puts the bytes in R, G, B, A order on any platform, which lets the rows
                // be copied unchanged below.
                rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
            }
        }
        if (rgba) width = std::max(width, rgba->w);
        // Null is stored for an empty or failed line too, because the index sets the line's
        // vertical position.
        lines.push_back(rgba);
    }
    if (cut) log("Label: text cut to fit a %d x %d texture", maxSide, maxSide);
    width = std::min(width, maxSide);
    const int height = std::min(maxSide, static_cast<int>(lines.size() - 1) * lineSkip + fontHeight);
    if (width > 0 && height > 0) {
        // Zero bytes are transparent, so areas no line covers stay clear.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            SDL_Surface* s = lines[i];
            if (!s) continue;
            int x = 0;
            // A 60-pixel line in a 100-pixel image starts at 20 when centred and at 40 when
            // right-aligned.
            if (alignment_ == TextHAlignment::Center) x = std::max(0, (width - s->w) / 2);
            if (alignment_ == TextHAlignment::Right) x = std::max(0, width - s->w);
            // A surface wider than the capped image has x = 0 and loses its right part here, so
            // the copy stays inside the row.
            const int copied = std::min(s->w, width - x);
            const int y0 = static_cast<int>(i) * lineSkip;
            for (int row = 0; row < s->h && y0 + row < height; ++row) {
                // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes.
                const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch;
                uint8_t* dst = pixels.data() + (static_cast<size_t>(y0 + row) * width + x) * 4;
                std::memcpy(dst, src, static_cast<size_t>(copied) * 4);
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
    // The text colour is already in the pixels, so the quad is tinted white and adds only the
    // node's opacity.
    q.color = Color4B{255, 255, 255, getOpacity()};
    renderer.drawQuad(q);
}

}  // namespace eng
