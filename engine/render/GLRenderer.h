// The OpenGL ES 2.0 renderer. Main thread only, with its context current.
//
// A frame (renderFrame, called by the director):
//   1. GL names of textures destroyed since the last frame are freed;
//   2. queued offscreen work (render-texture clears, draws and saves) is carried out in the
//      order it was queued;
//   3. the screen is cleared and the scene drawn: every visible node in drawing order (global
//      z across parents, then local z and order of arrival) draws itself; a transition scene
//      draws its two scenes as its kind says (fade through a colour; page turn);
//   4. read-backs asked for (screen capture) get the frame's pixels.
//
// Drawing: quads and triangles are transformed on the CPU into world space (origin bottom-left,
// in pixels) and batched while the texture, the blend factors and the clip stay the same. Blend
// factors go to glBlendFunc exactly as given, for colour and alpha alike. Textures are
// premultiplied; vertex colours are straight and premultiplied here. Textures upload on first
// use and again when their pixels change; their GL names are freed through Texture::onDestroy
// (from any thread; the name is freed on the main thread at the next frame).
//
// What cannot show is not drawn, and what shows is the same pixel for pixel: batches wait until
// the target changes, pixels are read or the frame ends, and a quad that hides the whole target
// (an opaque texture at full opacity, unrotated, with a blend that ignores what is below, no
// clip) drops the batches waiting under it; a quad at opacity 0 with the normal blend is skipped.
// A textured quad whose texture is transparent around what shows (OpaqueBounds) is drawn under a
// scissor box around that part, when its blend leaves the target as it was under transparent
// texels: the same triangles, so the same pixels, over fewer of them. A texture with nothing
// that shows draws nothing. Triangles over an offscreen target's texture (a grid's picture)
// that read only texels nothing was drawn into since it was cleared to transparent are left
// out. And what opaque pixels drawn later hide is left out: a quad at full opacity whose blend
// ignores what is below covers the pixels over its texture's solid cells (OpaqueBounds; a
// turned one row by row), and the batches waiting before it are drawn under scissor boxes
// around what is still open (CoverageGrid); those pixels would be replaced whatever they held.
//
// Offscreen targets: a texture made by createTargetTexture() can be drawn into between
// beginTarget() and endTarget() (nestable). Targets are drawn upside down, so their rows are
// stored top first like a decoded image's: a target texture draws the right way up as an
// ordinary sprite texture, and its read-back is in image row order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BandBoxes.h"
#include "engine/render/CoverageGrid.h"
#include "engine/render/PolygonRows.h"
#include "engine/render/ReachRows.h"
#include "engine/render/Renderer.h"

namespace eng {

class GLContext;
class Node;
class QuadTexels;
class SpriteProgram;
class Texture;
class TransitionScene;
struct VisibleTexels;

class GLRenderer : public Renderer {
public:
    explicit GLRenderer(GLContext& context);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False when the shaders did not build (nothing is drawn then; logged once).
    bool isReady() const { return ready_; }
    // The director's renderer when it is a GL one, else null (no pixels: headless logic tests).
    static GLRenderer* attached();

    void renderFrame(Scene* scene) override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& world, BlendFactors blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // Draws the visible nodes of a tree in drawing order with their world transforms; the
    // subtree of an active grid node is left to that node. drawRoot false skips root's own draw.
    void drawTree(Node* root, bool drawRoot = true);

    // Offscreen work, carried out in the order queued at the start of the next rendering, or
    // now by renderQueued().
    void enqueue(std::function<void(GLRenderer&)> work);
    void renderQueued();
    size_t queuedWorkCount() const { return queued_.size(); }

    // The next drawn frame's pixels (premultiplied RGBA, top row first), handed over right after
    // it is drawn.
    using FrameReadback = std::function<void(int width, int height, std::vector<uint8_t> rgba)>;
    void readNextFrame(FrameReadback readback);

    // A transparent texture that can be drawn into (it has no CPU pixels once used as a target).
    static RefPtr<Texture> createTargetTexture(int width, int height);
    // Draws into `target` until endTarget(); worldSize world units span the target's pixels.
    void beginTarget(Texture* target, Size worldSize);
    // The same for the part `worldRect` of the world (its origin lands on the target's corner).
    void beginTarget(Texture* target, const Rect& worldRect);
    void endTarget();
    // Clears the current target (clips ignored) to a straight colour, premultiplied here.
    void clearTarget(Color4F color);
    // Premultiplied RGBA of the current target, top row first.
    std::vector<uint8_t> readTargetPixels(int& width, int& height);

    // GL draw calls issued by the last renderFrame (benchmarks and tests).
    unsigned drawCallsLastFrame() const { return lastDrawCalls_; }
    // Leaving out what cannot show (on by default); off only to compare frames in tests and
    // benchmarks.
    void setSkipHidden(bool on) { skipHidden_ = on; }
    // Drawing only the part of each texture that can show (on by default); off only to compare.
    void setTrimTransparent(bool on) { trimTransparent_ = on; }
    // Leaving out what opaque pixels drawn later hide (on by default); off only to compare.
    void setOccludeCovered(bool on) { occludeCovered_ = on; }
    // What one more draw call is worth in pixels when a draw is cut into scissor boxes (0 in
    // tests on small targets, where every saving should show).
    void setDrawCallPixels(double pixels) {
        drawCallPixels_ = pixels;
        coverage_.setDrawCallPixels(pixels);
        trimTiles_.setDrawCallPixels(pixels);
    }
    // Pixels the last renderFrame drew (the area of its triangles inside their targets and clips,
    // offscreen targets included), in screens: 1 is one screen's worth.
    double screensDrawnLastFrame() const { return lastScreens_; }

private:
    struct BatchVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Target {
        const Texture* texture = nullptr;  // an offscreen target's, none for the screen
        unsigned fbo = 0;
        int pixelsWide = 0, pixelsHigh = 0;
        Vec2 origin;  // the world point at the target's corner
        Size world;
        bool flipped = false;
        std::vector<Rect> clips;  // world space, each already intersected with the one below
    };

    // Triangles waiting to be drawn with one texture, blend and scissor box.
    struct Batch {
        unsigned texture;
        BlendFactors blend;
        bool scissored;
        int box[4];  // scissor box (x, y, w, h) when scissored
        Rect clip;   // world space, for the pixel count
        size_t first;
    };

    void prepareState();
    void freeDeadNames();
    void runQueued();
    void bindTarget(const Target& t);
    void applyScissor(const Target& t);
    // The scissor box (target pixels) of the target's innermost clip; false when it has none.
    bool scissorBox(const Target& t, int box[4]) const;
    Rect clipRect(const Target& t) const;  // world space: the target's area within its clip
    unsigned textureName(const Texture* texture);
    unsigned framebufferFor(Texture* target);
    // A box of target pixels (GL rows, from the bottom), x1 and y1 past its last pixel.
    using Box = PixelBox;
    // trim: target pixels outside which the batch draws nothing (within the clip's box).
    void batch(unsigned texture, BlendFactors blend, const Box* trim = nullptr);
    // How much of a quad can show: none of it, or all of it, or only what lies within `boxes`
    // (disjoint) because its texels outside them are all transparent under a blend that leaves
    // the target as it was there.
    enum class Shows { Nothing, Whole, Part };
    Shows visiblePart(const QuadCommand& quad, std::vector<Box>& boxes) const;
    // Boxes over the cells that can show of an unrotated quad (screen rows from the bottom),
    // within `part`; false when there would be too many.
    bool cellBoxes(const QuadCommand& quad, const VisibleTexels& visible, const int part[4],
                   std::vector<Box>& boxes) const;
    // The same over the cells, over the fine cells, or over the fine cells in bands.
    enum class CellBoxes { Coarse, Fine, FineBands };
    bool cellBoxesOf(const QuadCommand& quad, const VisibleTexels& visible, CellBoxes way, const int part[4],
                     std::vector<Box>& boxes) const;
    // Turned a few pixels at most over the quad (an animated wobble, say).
    bool slightlyTurned(const QuadCommand& quad) const;
    // The same for a slightly turned quad: the unturned cells' boxes, grown by the turn's reach.
    bool turnedCellBoxes(const QuadCommand& quad, const VisibleTexels& visible, const int part[4],
                         std::vector<Box>& boxes) const;
    // The same for a rotated quad: boxes over the tiles of `part` where a cell that can show
    // lands; false when none can be left out.
    bool tileBoxes(const QuadCommand& quad, const VisibleTexels& visible, const int part[4],
                   std::vector<Box>& boxes) const;
    // The same for any turned quad: bands of boxes over the pixels where its small cells that
    // can show land; false when there would be too many.
    bool turnedShowBoxes(const QuadCommand& quad, const VisibleTexels& visible, const int part[4],
                         std::vector<Box>& boxes) const;
    Rect boxInWorld(const Target& t, const int box[4]) const;
    // Draws the batches waiting for the current target.
    void flush();
    // One batch's triangles (vertices first .. end) under a scissor box (x, y, w, h) or none,
    // counting the pixels inside `clip` (world space).
    void drawBatch(const Batch& b, size_t end, const int* box, const Rect& clip);
    // The pixels of the target a quad replaces whatever they held (GL rows), within its clip.
    void opaqueBoxes(const QuadCommand& quad, std::vector<Box>& boxes) const;
    // The pixel rows (one box a row) a turned quad replaces over its texels tx0 .. tx1,
    // ty0 .. ty1, within `clip`; rows flipped within flipRows rows when that is not 0.
    void turnedRunRows(const QuadTexels& map, float tx0, float ty0, float tx1, float ty1, int flipRows,
                       const Box& clip, std::vector<Box>& boxes) const;
    // The same for all the runs (boxes of solid cells) of a turned quad at once, a pixel row at a
    // time along where the row crosses them, runs side by side joined, so that runs meeting on a
    // slant leave no seam; false (nothing added) when that would cost too much or the cells are
    // too small on screen.
    bool turnedSolidRows(const QuadTexels& map, const Rect& texRect, const std::vector<PixelBox>& runs, int flipRows,
                         const Box& clip, std::vector<Box>& boxes) const;
    // Keeps a box of the current target drawn into, for an offscreen target cleared to
    // transparent, so that triangles drawing its texture later skip what was never drawn.
    void noteDrawnInTarget(const Box& box);
    // The boxes drawn into a target texture since it was cleared to transparent; false when
    // that is not known (it may hold anything).
    bool drawnParts(const Texture* target, std::vector<Box>& parts) const;
    // Adds boxes of the current target now opaque (after a draw that keeps what is opaque so,
    // or else forgets the others first).
    void noteOpaqueInTarget(const Box* boxes, size_t count, bool keepsOpaque);
    // The boxes of a target texture known to be opaque; false when none are.
    bool opaqueParts(const Texture* target, std::vector<Box>& parts) const;
    // Calls f(piece) for each piece of a triangle over a texture (corners in world space, the
    // vertices' texture coordinates over width x height texels) that samples within one of
    // `parts` (texel boxes): the piece as a convex polygon in target pixels, rows counted from
    // the world's bottom.
    template <typename F>
    void forPieces(const Vec2 corners[3], const Vertex* triangle, int width, int height, const std::vector<Box>& parts,
                   F f);
    // A corner of a polygon drawn over a texture: target pixel and texel.
    struct TexelCorner {
        float x, y, s, t;
    };
    // Keeps the part of the convex polygon where side (s or t) * sign >= bound * sign.
    static void clipTexels(std::vector<TexelCorner>& poly, std::vector<TexelCorner>& scratch, bool onT, float bound,
                           float sign);
    // False when the triangle (three vertices, texture coordinates) reads only texels none of
    // `parts` holds, which are transparent.
    static bool readsDrawnTexels(const Vertex* triangle, int width, int height, const std::vector<Box>& parts);
    // For each waiting batch, the part still open under what the batches after it cover.
    void planOpenParts();
    // Target pixels around the triangles of vertices first .. end.
    Box vertexBox(size_t first, size_t end) const;
    bool hidesTarget(const QuadCommand& quad) const;
    // Unrotated and unsheared within a hundredth of a pixel over the quad (what is left of a
    // turn back to 0 degrees counts as none).
    bool axisAligned(const QuadCommand& quad) const;
    // How far (target pixels, across and up) the turn and shear of the quad's transform move any
    // point of it from where the transform without them puts it.
    Vec2 turnReach(const QuadCommand& quad) const;
    // True when the texture's uploaded pixels all have full alpha.
    static bool uploadedOpaque(const Texture* texture);
    // Grid nodes of the tree draw their subtrees into their textures (offscreen work before the
    // screen's drawing starts).
    void captureGrids(Node* root);
    void drawTransition(TransitionScene& transition);
    void drawPageTurn(TransitionScene& transition);
    void drawFadeOverlay(Color4B color, float amount);

    GLContext& context_;
    std::unique_ptr<SpriteProgram> program_;
    bool ready_ = false;
    unsigned vbo_ = 0;
    unsigned white_ = 0;
    unsigned screenFbo_ = 0;
    std::vector<Target> targets_;  // [0] is the screen while a frame or queued work draws

    // Batches waiting for the current target, in drawing order, over one vertex array.
    std::vector<BatchVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Box> trimBoxes_;
    std::vector<Box> drawnScratch_;
    mutable std::vector<Box> fineBoxes_;
    std::vector<Box> opaqueTexels_, erodedTexels_, grownTexels_;
    std::vector<uint8_t> triangleKept_;
    std::vector<TexelCorner> texelPoly_, texelScratch_;
    std::vector<Vec2> piece_;
    PolygonRows polygonRows_;
    mutable PolygonRows turnedRows_;
    mutable BandBoxes bands_;
    mutable ReachRows reachRows_;
    mutable std::vector<PixelBox> reachSpans_;
    mutable std::vector<int> bandXs_, bandYs_;  // the band grid's pixel edges
    // What the waiting batches cover (each with the batch it belongs to, in batch order), and
    // what is left of each batch to draw once those after it are drawn.
    struct Occluder {
        size_t batch;
        Box box;
    };
    struct OpenPart {
        CoverageGrid::Open open;
        size_t first, count;  // in openBoxes_, when Part
    };
    std::vector<Occluder> occluders_;
    std::vector<Box> opaqueScratch_;
    std::vector<OpenPart> openParts_;
    std::vector<Box> openBoxes_, openScratch_;
    CoverageGrid coverage_;
    mutable CoverageGrid trimTiles_;  // tiles where a rotated quad shows nothing
    unsigned drawCalls_ = 0;
    unsigned lastDrawCalls_ = 0;
    bool skipHidden_ = true;
    bool trimTransparent_ = true;
    bool occludeCovered_ = true;
    double drawCallPixels_ = CoverageGrid::kDrawCallPixels;
    double pixelsDrawn_ = 0;
    double lastScreens_ = 0;

    std::vector<std::function<void(GLRenderer&)>> queued_;
    std::vector<FrameReadback> readbacks_;
    RefPtr<Texture> pageTexture_;
};

}  // namespace eng
