// Sprite drawing: one quad of its texture rectangle at its content size.
#include "engine/render/Renderer.h"
#include "engine/texture/Sprite.h"

namespace eng {

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    QuadCommand q;
    q.texture = texture_.get();
    q.texRect = textureRect_;
    q.size = getContentSize();
    q.world = world;
    q.color = Color4B{255, 255, 255, getOpacity()};
    q.blend = BlendFactors{blend_.src, blend_.dst};
    renderer.drawQuad(q);
}

}  // namespace eng
