// A renderer for tests that draws nothing and keeps what the nodes submit: quads, triangle
// batches and clip pushes and pops, in order. renderFrame walks the scene like the GL renderer
// (visible nodes in drawing order, each with its node-to-world transform).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng::testing {

class RecordingRenderer : public Renderer {
public:
    struct Triangles {
        const Texture* texture;
        std::vector<Vertex> vertices;
        AffineTransform world;
        BlendFactors blend;
    };

    void renderFrame(Scene* scene) override {
        for (Node* n : nodesInDrawOrder(scene, false)) n->draw(*this, n->getNodeToWorldTransform());
    }
    void drawQuad(const QuadCommand& quad) override {
        quads.push_back(quad);
        events.push_back("quad");
    }
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& world, BlendFactors blend) override {
        triangles.push_back({texture, vertices, world, blend});
        events.push_back("triangles");
    }
    void pushClip(const Rect& worldRect) override {
        clips.push_back(worldRect);
        events.push_back("push");
    }
    void popClip() override { events.push_back("pop"); }

    void clear() {
        quads.clear();
        triangles.clear();
        clips.clear();
        events.clear();
    }

    std::vector<QuadCommand> quads;
    std::vector<Triangles> triangles;
    std::vector<Rect> clips;
    std::vector<std::string> events;
};

}  // namespace eng::testing
