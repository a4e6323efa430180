// A node that draws a texture (or a rectangle of one) at its content size. Anchor (0.5, 0.5).
// Main thread only.
//
// - create(file): a packaged image by file name (or a full path), through the texture cache;
//   null, with a log line, when the file is missing or does not decode.
// - createWithTexture(texture): the texture at its full size (a null texture gives an empty
//   sprite, which draws nothing).
// - setTexture(file): the image is replaced and the sprite adopts the new image's full size;
//   a missing or undecodable file leaves the sprite as it was and returns false.
// - setTexture(texture): only the texture changes; the sprite keeps its size and the whole new
//   texture is drawn stretched into it (placeholders for downloaded icons and pictures). A
//   sprite with no size yet (made by create()) takes the texture's size.
// - getFileName(): the file name the image came from, or the texture's source path when it was
//   set from a texture object (empty for decoded bytes); for tests and dumps.
// - The blend function is a GL source/destination factor pair passed to the renderer as is.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/texture/Texture.h"

namespace eng {

struct BlendFunc {
    unsigned src;
    unsigned dst;
    bool operator==(const BlendFunc&) const = default;
    // Premultiplied alpha: GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
    static const BlendFunc kAlphaPremultiplied;
    // Additive: GL_SRC_ALPHA, GL_ONE.
    static const BlendFunc kAdditive;
};

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture);

    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture drawn, in texture pixels (origin top-left); the sprite's content
    // size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    const std::string& getFileName() const { return file_; }

    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "Sprite"; }

protected:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    std::string file_;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;
};

}  // namespace eng
