// Textures of packaged (and other) image files, keyed by full path, shared by every sprite that
// shows the file. A bare name is found through FileUtils::fullPathForFilename; a full path is
// kept. removeUnusedTextures() drops the textures that nothing but the cache holds, so a file
// rewritten during the run (a screenshot, a poster) is decoded afresh once nothing shows the
// old image. A failed load is not remembered. An image TexturePreloader has decoded ahead is
// taken from it instead of decoded again. Main thread only.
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
