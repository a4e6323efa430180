#include "engine/render/GridNode.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GLRenderer.h"
#include "engine/render/Waves3D.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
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

namespace {

// Collects the world-space bounds of what is drawn through it; draws nothing.
class BoundsProbe : public Renderer {
public:
    void renderFrame(Scene*) override {}
    void drawQuad(const QuadCommand& q) override {
        for (Vec2 p : {Vec2(0, 0), Vec2(q.size.width, 0), Vec2(0, q.size.height), Vec2(q.size.width, q.size.height)})
            add(q.world.apply(p));
    }
    void drawTriangles(const Texture*, const std::vector<Vertex>& vertices, const AffineTransform& world,
                       BlendFactors) override {
        for (const Vertex& v : vertices) add(world.apply({v.x, v.y}));
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

private:
    void add(Vec2 p) {
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

}  // namespace

Rect GridNode::captureArea(Size screen) {
    const float w = std::ceil(screen.width), h = std::ceil(screen.height);
    BoundsProbe probe;
    for (Node* n : nodesInDrawOrder(this, false)) {
        if (n == this) continue;
        // A grid inside draws its own mesh over the whole screen.
        if (auto* g = dynamic_cast<GridNode*>(n); g && g->isGridActive()) return Rect(0, 0, w, h);
        n->draw(probe, n->getNodeToWorldTransform());
    }
    if (!probe.any) return Rect();
    // Two transparent texels around the drawing keep the filtering at the texture's edge the
    // same as inside a screen-sized one.
    constexpr float kMargin = 2;
    const float x0 = std::max(0.0f, std::floor(probe.x0) - kMargin), x1 = std::min(w, std::ceil(probe.x1) + kMargin);
    const float y0 = std::max(0.0f, std::floor(probe.y0) - kMargin), y1 = std::min(h, std::ceil(probe.y1) + kMargin);
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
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

void GridNode::capture(GLRenderer& gl) {
    captured_ = true;
    area_ = isGridActive() ? captureArea(Director::getInstance()->getVisibleSize()) : Rect();
    if (area_.size.width <= 0 || area_.size.height <= 0) return;
    const int pw = static_cast<int>(area_.size.width), ph = static_cast<int>(area_.size.height);
    if (!texture_ || texture_->getPixelsWide() != pw || texture_->getPixelsHigh() != ph)
        texture_ = GLRenderer::createTargetTexture(pw, ph);
    gl.beginTarget(texture_.get(), area_);
    gl.clearTarget({0, 0, 0, 0});
    gl.drawTree(this, false);
    gl.endTarget();
}

void GridNode::draw(Renderer& renderer, const AffineTransform&) {
    auto* gl = dynamic_cast<GLRenderer*>(&renderer);
    if (!gl || !isGridActive()) return;
    if (!captured_) capture(*gl);
    captured_ = false;
    const Rect area = area_;
    if (area.size.width <= 0 || area.size.height <= 0) return;
    const Size screen = Director::getInstance()->getVisibleSize();

    // The finest grid of the running effects decides the mesh.
    int gw = 1, gh = 1;
    for (auto& e : effects_)
        if (const Waves3D* w = e.get()) {
            gw = std::max(gw, w->gridWidth());
            gh = std::max(gh, w->gridHeight());
        }
    // Only the tiles that meet the area: the others would show transparent pixels.
    auto column = [&](float x) { return static_cast<int>(std::floor(x * gw / screen.width)); };
    auto row = [&](float y) { return static_cast<int>(std::floor(y * gh / screen.height)); };
    const int i0 = std::clamp(column(area.getMinX()), 0, gw - 1), i1 = std::clamp(column(area.getMaxX()), 0, gw - 1);
    const int j0 = std::clamp(row(area.getMinY()), 0, gh - 1), j1 = std::clamp(row(area.getMaxY()), 0, gh - 1);
    const int cols = i1 - i0 + 2;
    std::vector<Vec2> pos(static_cast<size_t>(cols) * (j1 - j0 + 2));
    for (int j = j0; j <= j1 + 1; ++j)
        for (int i = i0; i <= i1 + 1; ++i)
            pos[static_cast<size_t>(j - j0) * cols + (i - i0)] =
                displaced({screen.width * i / gw, screen.height * j / gh}, screen);
    std::vector<Vertex> mesh;
    mesh.reserve(static_cast<size_t>(cols - 1) * (j1 - j0 + 1) * 6);
    const Color4B white{255, 255, 255, 255};
    auto vertex = [&](int i, int j) {
        const Vec2 p = pos[static_cast<size_t>(j - j0) * cols + (i - i0)];
        // The texture's texel under the undisplaced grid point.
        const float u = (screen.width * i / gw - area.getMinX()) / area.size.width;
        const float v = 1 - (screen.height * j / gh - area.getMinY()) / area.size.height;
        return Vertex{p.x, p.y, u, v, white};
    };
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const Vertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1), d = vertex(i + 1, j + 1);
            mesh.insert(mesh.end(), {a, b, c, c, b, d});
        }
    gl->drawTriangles(texture_.get(), mesh, AffineTransform::identity(),
                      BlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

}  // namespace eng
