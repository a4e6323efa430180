// Sprite construction and texture replacement (drawing is in SpriteDraw.cpp). Main thread only.
#include "engine/texture/Sprite.h"

#include "engine/texture/TextureCache.h"

namespace eng {

const BlendFunc BlendFunc::kAlphaPremultiplied{1, 0x0303};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
const BlendFunc BlendFunc::kAdditive{0x0302, 1};            // GL_SRC_ALPHA, GL_ONE

RefPtr<Sprite> Sprite::create() { return makeInit<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
    auto s = RefPtr<Sprite>::adopt(new Sprite());
    if (!s->initWithFile(file)) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto s = RefPtr<Sprite>::adopt(new Sprite());
    if (!s->initWithTexture(texture)) return nullptr;
    return s;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    return setTexture(file);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!init()) return false;
    if (texture) {
        texture_ = texture;
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
        file_ = texture->sourcePath();
    }
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return false;  // the cache has logged it; the sprite keeps its image
    texture_ = texture;
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
    file_ = file;
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    file_ = texture ? texture->sourcePath() : std::string();
    if (!texture) return;
    // The whole new texture is drawn stretched into the size the sprite already has; a sprite
    // that has no size yet (made empty) takes the texture's.
    textureRect_ = Rect(Vec2(), texture->getContentSize());
    if (getContentSize() == Size()) setContentSize(texture->getContentSize());
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

}  // namespace eng
