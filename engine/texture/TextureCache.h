// Textures of packaged (and other) image files, keyed by full path, shared by every sprite that
// shows the file. removeUnusedTextures() drops the textures that nothing but the cache holds.
// Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/texture/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // Loads (or finds) the texture of a file name or full path; null when missing/undecodable.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace eng
