#include "engine/render/GridNode.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GLRenderer.h"
#include "engine/render/Waves3D.h"
#include "engine/scene/Director.h"
#include "engine/texture/Texture.h"

namespace eng {

RefPtr<GridNode> GridNode::create() { return makeInit<GridNode>(); }

GridNode::~GridNode() {
    // Effects still pointing here (held elsewhere) must not call back into a dead node.
    pruneEffects();
    for (auto& e : effects_)
        if (Waves3D* w = e.get()) w->stop();
}

void GridNode::pruneEffects() const {
    std::erase_if(effects_, [](const WeakPtr<Waves3D>& e) { return !e; });
}

bool GridNode::isGridActive() const { return effectCount() > 0; }

size_t GridNode::effectCount() const {
    pruneEffects();
    return effects_.size();
}

void GridNode::addEffect(Waves3D* effect) {
    pruneEffects();
    for (auto& e : effects_)
        if (e.get() == effect) return;
    effects_.emplace_back(effect);
}

void GridNode::removeEffect(Waves3D* effect) {
    std::erase_if(effects_, [effect](const WeakPtr<Waves3D>& e) { return !e || e.get() == effect; });
}

Vec2 GridNode::displaced(Vec2 p, Size screen) const {
    float z = 0;
    for (auto& e : effects_)
        if (const Waves3D* w = e.get()) z += w->heightAt(p);
    // Seen from an eye in front of the screen's centre with a 60 degree field of view: a point
    // raised by z moves away from the centre by the ratio eye / (eye - z).
    const float eye = screen.height * 0.8660254f;
    const float k = eye / std::max(1.0f, eye - z);
    const Vec2 c(screen.width / 2, screen.height / 2);
    return c + (p - c) * k;
}

void GridNode::draw(Renderer& renderer, const AffineTransform& world) {
    auto* gl = dynamic_cast<GLRenderer*>(&renderer);
    if (!gl || !isGridActive()) return;
    const Size screen = Director::getInstance()->getVisibleSize();
    const int pw = std::max(1, static_cast<int>(std::ceil(screen.width)));
    const int ph = std::max(1, static_cast<int>(std::ceil(screen.height)));
    if (!texture_ || texture_->getPixelsWide() != pw || texture_->getPixelsHigh() != ph)
        texture_ = GLRenderer::createTargetTexture(pw, ph);
    gl->beginTarget(texture_.get(), screen);
    gl->clearTarget({0, 0, 0, 0});
    gl->drawTree(this, false);
    gl->endTarget();

    // The finest grid of the running effects decides the mesh.
    int gw = 1, gh = 1;
    for (auto& e : effects_)
        if (const Waves3D* w = e.get()) {
            gw = std::max(gw, w->gridWidth());
            gh = std::max(gh, w->gridHeight());
        }
    std::vector<Vec2> pos(static_cast<size_t>(gw + 1) * (gh + 1));
    for (int j = 0; j <= gh; ++j)
        for (int i = 0; i <= gw; ++i)
            pos[static_cast<size_t>(j) * (gw + 1) + i] =
                displaced({screen.width * i / gw, screen.height * j / gh}, screen);
    std::vector<Vertex> mesh;
    mesh.reserve(static_cast<size_t>(gw) * gh * 6);
    const Color4B white{255, 255, 255, 255};
    auto vertex = [&](int i, int j) {
        const Vec2 p = pos[static_cast<size_t>(j) * (gw + 1) + i];
        return Vertex{p.x, p.y, static_cast<float>(i) / gw, 1 - static_cast<float>(j) / gh, white};
    };
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) {
            const Vertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1), d = vertex(i + 1, j + 1);
            mesh.insert(mesh.end(), {a, b, c, c, b, d});
        }
    gl->drawTriangles(texture_.get(), mesh, AffineTransform::identity(),
                      BlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

}  // namespace eng
