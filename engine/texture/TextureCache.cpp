// Path-keyed texture cache. Main thread only.
#include "engine/texture/TextureCache.h"

#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"
#include "engine/texture/TexturePreloader.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    const std::string key = FileUtils::instance().fullPathForFilename(file);
    if (key.empty()) {
        log("TextureCache: image file not found: %s", file.c_str());
        return nullptr;
    }
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    // A failure is not remembered, so a file written later loads on the next request.
    RefPtr<Texture> texture = TexturePreloader::instance().take(key);
    if (!texture) texture = Texture::createFromFile(key);
    if (!texture) return nullptr;
    Texture* raw = texture.get();
    textures_.emplace(key, std::move(texture));
    return raw;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    std::string key = FileUtils::instance().fullPathForFilename(file);
    if (key.empty()) key = file;  // a full path whose file has gone since it was loaded
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
