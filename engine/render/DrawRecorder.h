// A renderer that keeps what nodes draw instead of drawing it, so a render texture's visit
// captures the nodes as they are at the visit and draws them later, at the next rendering.
// Textures are held until the recording is dropped. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace eng {

class Node;

class DrawRecorder : public Renderer {
public:
    // Records the visible nodes of `root`'s tree in drawing order, each with its transform
    // relative to root's parent (root's parent space becomes the recording's world space).
    void recordTree(Node* root);

    void renderFrame(Scene*) override {}
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& world, BlendFactors blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // Draws what was recorded through `target`, skipping what would sample `skipTexture` (a
    // render texture cannot draw itself into itself).
    void replay(Renderer& target, const Texture* skipTexture = nullptr) const;
    bool empty() const { return commands_.empty(); }

private:
    enum class Kind { Quad, Triangles, PushClip, PopClip };
    struct Command {
        Kind kind;
        QuadCommand quad;
        RefPtr<Texture> texture;
        std::vector<Vertex> vertices;
        Rect clip;
    };
    std::vector<Command> commands_;
};

}  // namespace eng
