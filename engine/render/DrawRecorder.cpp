/*
 * Turns each draw or clip call into a stored command, and replay() issues the commands again in
 * the same order to another renderer. Vertices are copied and textures held by reference, so the
 * caller's vertex list may change in between.
 */
#include "engine/render/DrawRecorder.h"

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/texture/Texture.h"

namespace eng {

void DrawRecorder::recordTree(Node* root) {
    if (!root) return;
    const Node* stop = root->getParent();
    for (Node* n : nodesInDrawOrder(root, false)) {
        AffineTransform t;
        // Walks up from the node and puts each ancestor's transform after the one built so far,
        // ending with root's own.
        for (const Node* p = n; p && p != stop; p = p->getParent()) t = p->getNodeToParentTransform().after(t);
        n->draw(*this, t);
    }
}

void DrawRecorder::drawQuad(const QuadCommand& quad) {
    Command c{Kind::Quad, quad, const_cast<Texture*>(quad.texture), {}, {}};
    commands_.push_back(std::move(c));
}

void DrawRecorder::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                 const AffineTransform& world, BlendFactors blend) {
    Command c{Kind::Triangles, {}, const_cast<Texture*>(texture), vertices, {}};
    // Triangles have no quad of their own; its world and blend fields carry theirs to replay().
    c.quad.world = world;
    c.quad.blend = blend;
    commands_.push_back(std::move(c));
}

void DrawRecorder::pushClip(const Rect& worldRect) { commands_.push_back({Kind::PushClip, {}, nullptr, {}, worldRect}); }

void DrawRecorder::popClip() { commands_.push_back({Kind::PopClip, {}, nullptr, {}, {}}); }

void DrawRecorder::replay(Renderer& target, const Texture* skipTexture) const {
    for (const Command& c : commands_) {
        // Clip commands hold a null texture and so are never skipped, which keeps pushes and pops
        // paired.
        if (skipTexture && c.texture.get() == skipTexture) continue;
        switch (c.kind) {
            case Kind::Quad: {
                QuadCommand q = c.quad;
                // The pointer comes from the held reference, which keeps the texture alive until
                // now.
                q.texture = c.texture.get();
                target.drawQuad(q);
                break;
            }
            case Kind::Triangles:
                target.drawTriangles(c.texture.get(), c.vertices, c.quad.world, c.quad.blend);
                break;
            case Kind::PushClip: target.pushClip(c.clip); break;
            case Kind::PopClip: target.popClip(); break;
        }
    }
}

}  // namespace eng
