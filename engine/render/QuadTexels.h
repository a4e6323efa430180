// Where a quad's texels land on its drawing target, and back: texel (x, y) of the quad's
// texture (row 0 at the top) to target pixels (GL rows, from the bottom), through the quad's
// world transform and the target's world-to-pixel scale.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng {

class QuadTexels {
public:
    // `origin`: the world point at the target's corner; kx, ky: target pixels per world unit.
    QuadTexels(const QuadCommand& quad, Vec2 origin, float kx, float ky);

    // False for a quad squashed flat (nothing maps back).
    bool invertible() const { return det_ != 0; }
    Vec2 toPixel(float texelX, float texelY) const;
    Vec2 toTexel(float pixelX, float pixelY) const;

private:
    const QuadCommand& q_;
    Vec2 origin_;
    float kx_, ky_, det_;
};

}  // namespace eng
