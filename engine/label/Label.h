// A text label drawn from a TrueType font through SDL2_ttf. Main thread only.
//
// The text (UTF-8, lines split at '\n') is rendered to a texture on the CPU whenever the
// string, colour or font changes, so sizes are real without a GL context. Content size is the
// rendered text's size (widest line x lines * line height); horizontal alignment places
// shorter lines within the widest. The texture never exceeds Texture::maxTextureSide() on
// either side: a longer line is cut between whole characters, lines below the edge are left
// out (with a log line). Bytes that are not UTF-8 draw as U+FFFD. Anchor (0.5, 0.5) by default;
// opacity is the node's own.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/texture/Texture.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
public:
    // fontFile: a packaged file name or a full path. Null, with a log line, when the font does
    // not open.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       TextHAlignment alignment = TextHAlignment::Left);
    ~Label() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return color_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    float getFontSize() const { return fontSize_; }
    // The rendered text (null for an empty string).
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "Label"; }

private:
    struct Font;
    void render();

    std::unique_ptr<Font> font_;
    std::string text_;
    float fontSize_ = 0;
    Color4B color_{255, 255, 255, 255};
    TextHAlignment alignment_ = TextHAlignment::Left;
    RefPtr<Texture> texture_;
};

}  // namespace eng
