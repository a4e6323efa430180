// One frame of the GL renderer: queued offscreen work, the scene in drawing order (or the
// transition's two scenes), then the read-backs of the frame. Main thread only.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/GLRenderer.h"
#include "engine/render/GridNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/TransitionScene.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

bool insideActiveGrid(const Node* n, const Node* root, const std::vector<const Node*>& grids) {
    for (const Node* p = n->getParent(); p && p != root; p = p->getParent())
        if (std::find(grids.begin(), grids.end(), p) != grids.end()) return true;
    return false;
}

}  // namespace

void GLRenderer::renderFrame(Scene* scene) {
    if (!ready_) return;
    drawCalls_ = 0;
    pixelsDrawn_ = 0;
    freeDeadNames();
    prepareState();
    runQueued();
    if (scene && !dynamic_cast<TransitionScene*>(scene)) captureGrids(scene);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (auto* t = dynamic_cast<TransitionScene*>(scene))
        drawTransition(*t);
    else if (scene)
        drawTree(scene);
    flush();
    if (!readbacks_.empty()) {
        std::vector<FrameReadback> readbacks;
        readbacks.swap(readbacks_);
        int w = 0, h = 0;
        std::vector<uint8_t> px = readTargetPixels(w, h);
        for (size_t i = 0; i < readbacks.size(); ++i)
            readbacks[i](w, h, i + 1 < readbacks.size() ? px : std::move(px));
    }
    const double screenPixels = static_cast<double>(targets_.front().pixelsWide) * targets_.front().pixelsHigh;
    lastScreens_ = screenPixels > 0 ? pixelsDrawn_ / screenPixels : 0;
    targets_.clear();
    lastDrawCalls_ = drawCalls_;
}

void GLRenderer::captureGrids(Node* root) {
    std::vector<const Node*> grids;
    for (Node* n : nodesInDrawOrder(root, false))
        if (auto* g = dynamic_cast<GridNode*>(n); g && g->isGridActive() && !insideActiveGrid(n, root, grids)) {
            grids.push_back(n);
            g->capture(*this);
        }
}

void GLRenderer::drawTree(Node* root, bool drawRoot) {
    if (!root) return;
    const std::vector<Node*> nodes = nodesInDrawOrder(root, false);
    std::vector<const Node*> grids;
    for (Node* n : nodes)
        if (n != root)
            if (auto* g = dynamic_cast<GridNode*>(n); g && g->isGridActive()) grids.push_back(n);
    for (Node* n : nodes) {
        if (n == root && !drawRoot) continue;
        if (!grids.empty() && insideActiveGrid(n, root, grids)) continue;
        n->draw(*this, n->getNodeToWorldTransform());
    }
}

void GLRenderer::drawFadeOverlay(Color4B color, float amount) {
    QuadCommand q;
    q.size = targets_.back().world;
    q.color = color;
    q.color.a = static_cast<uint8_t>(std::lround(color.a * std::clamp(amount, 0.0f, 1.0f)));
    drawQuad(q);
}

void GLRenderer::drawTransition(TransitionScene& t) {
    const float p = t.getProgress();
    if (t.getKind() == TransitionScene::Kind::Fade) {
        // The old scene under a colour that rises to full in the first half, then the new scene
        // under the colour falling away in the second.
        const Color4B color = static_cast<TransitionFade&>(t).getColor();
        if (p < 0.5f) {
            drawTree(t.getOutScene());
            drawFadeOverlay(color, p * 2);
        } else {
            drawTree(t.getInScene());
            drawFadeOverlay(color, (1 - p) * 2);
        }
        return;
    }
    drawPageTurn(t);
}

// The old scene is a page lying over the new one; it rolls up from its free edge around a
// cylinder that sweeps across the screen, its back showing as it passes over, until it has left
// the screen. Played forwards the right edge lifts; backwards, the left.
void GLRenderer::drawPageTurn(TransitionScene& t) {
    Scene* out = t.getOutScene();
    Scene* in = t.getInScene();
    const Size world = targets_.back().world;
    const int pw = std::max(1, static_cast<int>(std::ceil(world.width)));
    const int ph = std::max(1, static_cast<int>(std::ceil(world.height)));
    if (!out) {
        drawTree(in);
        return;
    }
    if (!pageTexture_ || pageTexture_->getPixelsWide() != pw || pageTexture_->getPixelsHigh() != ph)
        pageTexture_ = createTargetTexture(pw, ph);
    beginTarget(pageTexture_.get(), world);
    clearTarget({0, 0, 0, 1});
    drawTree(out);
    endTarget();
    drawTree(in);

    const bool backwards = static_cast<TransitionPageTurn&>(t).isBackwards();
    const float W = world.width, H = world.height;
    const float radius = W / 6;
    const float pi = std::numbers::pi_v<float>;
    const float fold = W - t.getProgress() * (W + 2 * radius);  // distance of the roll from the fixed edge
    auto place = [&](float x, float& shade) {
        const float s = x - fold;
        if (s <= 0) { shade = 1; return x; }
        if (s < pi * radius) {
            const float angle = s / radius;
            shade = 0.55f + 0.45f * std::cos(angle * 0.5f);
            return fold + radius * std::sin(angle);
        }
        shade = 0.8f;  // the back of the page
        return fold - (s - pi * radius);
    };
    constexpr int kStrips = 64;
    std::vector<Vertex> mesh;
    mesh.reserve(kStrips * 6);
    for (int i = 0; i < kStrips; ++i) {
        // Page coordinates run from the fixed edge to the free one; strips in that order put the
        // back of the page, which lies on top, last.
        const float p0 = W * i / kStrips, p1 = W * (i + 1) / kStrips;
        float shade0 = 1, shade1 = 1;
        float x0 = place(p0, shade0), x1 = place(p1, shade1);
        float u0 = p0 / W, u1 = p1 / W;
        if (backwards) {
            x0 = W - x0; x1 = W - x1;
            u0 = 1 - u0; u1 = 1 - u1;
        }
        const auto grey = [](float s) {
            const auto c = static_cast<uint8_t>(std::lround(255 * std::clamp(s, 0.0f, 1.0f)));
            return Color4B{c, c, c, 255};
        };
        const Vertex b0{x0, 0, u0, 1, grey(shade0)}, t0{x0, H, u0, 0, grey(shade0)};
        const Vertex b1{x1, 0, u1, 1, grey(shade1)}, t1{x1, H, u1, 0, grey(shade1)};
        mesh.insert(mesh.end(), {b0, b1, t0, t0, b1, t1});
    }
    drawTriangles(pageTexture_.get(), mesh, AffineTransform::identity(), BlendFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

}  // namespace eng
