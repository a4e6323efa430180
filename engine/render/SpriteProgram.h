// The one shader program the renderer draws with: world-space positions mapped to clip space by
// a scale and offset, a texture sampled at the vertex's coordinates and multiplied by the
// vertex's premultiplied colour. Main thread only, with the context current.
#pragma once

namespace eng {

class SpriteProgram {
public:
    // Attribute locations, bound before linking.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kTexCoord = 1;
    static constexpr unsigned kColor = 2;

    SpriteProgram();
    ~SpriteProgram();
    SpriteProgram(const SpriteProgram&) = delete;
    SpriteProgram& operator=(const SpriteProgram&) = delete;

    bool isValid() const { return program_ != 0; }
    void use() const;
    // clip = world * (sx, sy) + (ox, oy)
    void setProjection(float sx, float sy, float ox, float oy) const;

private:
    unsigned program_ = 0;
    int projection_ = -1;
    int sampler_ = -1;
};

}  // namespace eng
