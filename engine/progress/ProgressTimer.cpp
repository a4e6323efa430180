// Bar progress timer: percentage to shown part, and drawing the cropped quad. Main thread only.
#include "engine/progress/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One axis: the shown span has length (1 - rate) + rate * alpha, centred on the midpoint and
// shifted back inside 0..1 where it would stick out.
void span(float mid, float rate, float alpha, float& lo, float& hi) {
    const float half = ((1 - rate) + rate * alpha) / 2;
    lo = mid - half;
    hi = mid + half;
    if (lo < 0) { hi -= lo; lo = 0; }
    if (hi > 1) { lo -= hi - 1; hi = 1; }
    lo = clamp01(lo);
    hi = clamp01(hi);
}

}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    auto t = RefPtr<ProgressTimer>::adopt(new ProgressTimer());
    if (!t->init(sprite)) return nullptr;
    return t;
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { rate_ = {clamp01(rate.x), clamp01(rate.y)}; }

Rect ProgressTimer::shownFraction() const {
    const float alpha = percentage_ / 100;
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, alpha, x0, x1);
    span(midpoint_.y, rate_.y, alpha, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Rect f = shownFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Size size = getContentSize();
    const Rect& tex = sprite_->getTextureRect();

    QuadCommand q;
    q.texture = sprite_->getTexture();
    // Texture rows run top-down while the node's y runs up: the top of the shown part is the
    // first texture row used.
    q.texRect = Rect(tex.origin.x + f.getMinX() * tex.size.width,
                     tex.origin.y + (1 - f.getMaxY()) * tex.size.height,
                     f.size.width * tex.size.width, f.size.height * tex.size.height);
    q.size = Size(f.size.width * size.width, f.size.height * size.height);
    AffineTransform offset;
    offset.tx = f.getMinX() * size.width;
    offset.ty = f.getMinY() * size.height;
    q.world = world.after(offset);
    q.color = Color4B{255, 255, 255, getOpacity()};
    const BlendFunc& b = sprite_->getBlendFunc();
    q.blend = BlendFactors{b.src, b.dst};
    renderer.drawQuad(q);
}

}  // namespace eng
