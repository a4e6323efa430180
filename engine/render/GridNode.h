// A node whose children can be rippled by grid effects (Waves3D). While at least one effect
// runs on it, the GL renderer draws its subtree into a texture covering what the subtree draws
// (within the screen, with a transparent margin) and this node draws that texture through the
// tiles of a grid over the screen that meet it, each vertex displaced by the sum of the running
// effects (so effects stack). With no effect running, or no GL renderer, it is a plain node and its
// children draw as usual, flat. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class GLRenderer;
class Texture;
class Waves3D;

class GridNode : public Node {
public:
    static RefPtr<GridNode> create();
    ~GridNode() override;

    // True while a grid effect runs on this node.
    bool isGridActive() const;
    // Grid effects register while they run (Waves3D does this itself).
    void addEffect(Waves3D* effect);
    void removeEffect(Waves3D* effect);
    size_t effectCount() const;

    // Draws the subtree into the node's texture. The GL renderer calls it before it starts on
    // the screen, so the screen is drawn in one go; a node not captured so far this frame
    // captures itself when it draws.
    void capture(GLRenderer& gl);
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "GridNode"; }

    // The displaced screen position of a grid vertex at `p` (world space), for the mesh and tests.
    Vec2 displaced(Vec2 p, Size screen) const;

private:
    void pruneEffects() const;
    // The part of the screen the subtree's drawing is taken from (whole world units; empty when
    // it draws nothing).
    Rect captureArea(Size screen);
    mutable std::vector<WeakPtr<Waves3D>> effects_;
    RefPtr<Texture> texture_;
    Rect area_;             // of the last capture
    bool captured_ = false;  // a capture waits for this frame's draw
};

}  // namespace eng
