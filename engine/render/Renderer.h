// What nodes draw through. The GL renderer implements it; with no renderer attached the engine
// runs headless with every size and box still real. Main thread only.
//
// Coordinates handed to the renderer are node space plus the node-to-world transform; world
// space is the scene's (origin bottom-left, in pixels). Colours are straight 0..255 and are
// premultiplied by the renderer; textures are premultiplied already.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Scene;
class Texture;

struct BlendFactors {
    unsigned src;  // GL blend factor, passed to glBlendFunc as is
    unsigned dst;
};

// One textured rectangle: `size` in node space from (0,0), showing `texRect` (texture pixels,
// origin top-left) of `texture` (null: a plain colour).
struct QuadCommand {
    const Texture* texture = nullptr;
    Rect texRect;
    Size size;
    AffineTransform world;
    Color4B color{255, 255, 255, 255};
    BlendFactors blend{1, 0x0303};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
};

struct Vertex {
    float x, y;   // node space
    float u, v;   // 0..1, v = 0 at the top of the texture
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws one frame of the scene being shown (a transition scene draws both of its scenes).
    virtual void renderFrame(Scene* scene) = 0;

    virtual void drawQuad(const QuadCommand& quad) = 0;
    // Triangles (three vertices each) of one texture (null: colour only).
    virtual void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const AffineTransform& world, BlendFactors blend) = 0;
    // Clips drawing to a world-space rectangle until the matching pop (nested clips intersect).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng
