// GL renderer batching: quads and triangles into batches that wait for their target, the quads
// that are left out (hidden or invisible), the pixel count, and the draw calls.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/BlendRules.h"
#include "engine/render/BoxErosion.h"
#include "engine/render/CoveredArea.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PixelCentres.h"
#include "engine/render/SpriteProgram.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// Rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 255 returns c
// unchanged and alpha 0 returns 0. The product is computed as int, so it can't overflow a byte.
uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// Rectangles that don't meet give zero width or height, not a negative one, so the result can be
// intersected again or measured as empty.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// True when the quad would leave nothing of the current target's earlier content showing. drawQuad
// then throws away what is still batched, so a doubtful case has to answer false: a wrong true
// loses drawing, a wrong false costs just time.
bool GLRenderer::hidesTarget(const QuadCommand& q) const {
    if (!q.texture || q.color.a != 255 || !replacesBelow(q.blend)) return false;
    if (!axisAligned(q)) return false;
    const Target& t = targets_.back();
    // Under a clip the quad reaches part of the target, and what was batched earlier still shows
    // outside it.
    if (!t.clips.empty()) return false;
    const Rect r = q.world.applyToRect(Rect(0, 0, q.size.width, q.size.height));
    if (r.getMinX() > t.origin.x || r.getMinY() > t.origin.y || r.getMaxX() < t.origin.x + t.world.width ||
        r.getMaxY() < t.origin.y + t.world.height)
        return false;
    return uploadedOpaque(q.texture);
}

// Accepts a transform whose turn or skew moves the corners by less than a hundredth of a pixel, as
// rounding in a chain of parent transforms can leave. A quarter turn is refused: its b and c are
// not small, so its reach is the quad's full size.
bool GLRenderer::axisAligned(const QuadCommand& q) const {
    if (q.world.b == 0 && q.world.c == 0) return true;
    constexpr float kPixels = 0.01f;
    const Vec2 reach = turnReach(q);
    return reach.x < kPixels && reach.y < kPixels;
}

// How far, in target pixels, the off-diagonal terms push the far corners: c shifts x along the
// height, b shifts y along the width. With b = 0.00002, a width of 1000 and one pixel per unit, y
// moves 0.02 pixels, too much for axisAligned.
Vec2 GLRenderer::turnReach(const QuadCommand& q) const {
    const Target& t = targets_.back();
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    return {std::fabs(q.world.c * q.size.height * kx), std::fabs(q.world.b * q.size.width * ky)};
}

// Call this before appending the vertices: a new batch starts at the present end of vertices_.
// Afterwards the batch in use is batches_.back(), whether it was just opened or joined, which is
// why callers tag occluders with batches_.size() - 1.
void GLRenderer::batch(unsigned texture, BlendFactors blend, const Box* trim) {
    const Target& t = targets_.back();
    Batch b{texture, blend, false, {0, 0, 0, 0}, clipRect(t), vertices_.size()};
    b.scissored = scissorBox(t, b.box);
    if (trim) {
        const int trimBox[4] = {trim->x0, trim->y0, trim->x1 - trim->x0, trim->y1 - trim->y0};
        // Both boxes hold x, y, width, height, so they are intersected through their far edges: a
        // scissor at 10 of width 50 and a trim at 40 of width 60 leave x = 40, width 20.
        if (b.scissored) {
            const int x0 = std::max(b.box[0], trimBox[0]), y0 = std::max(b.box[1], trimBox[1]);
            const int x1 = std::min(b.box[0] + b.box[2], trimBox[0] + trimBox[2]);
            const int y1 = std::min(b.box[1] + b.box[3], trimBox[1] + trimBox[3]);
            b.box[0] = x0;
            b.box[1] = y0;
            // Boxes that don't meet become empty here; glScissor rejects a negative size with
            // GL_INVALID_VALUE and would leave the previous scissor in force.
            b.box[2] = std::max(0, x1 - x0);
            b.box[3] = std::max(0, y1 - y0);
        } else {
            std::copy(trimBox, trimBox + 4, b.box);
            b.scissored = true;
        }
        // The world-space clip has to follow the scissor, because drawBatch counts pixels from the
        // clip and would otherwise count those the trim cuts away.
        b.clip = intersection(b.clip, boxInWorld(t, b.box));
    }
    // Just the last batch can be joined. Joining an earlier one would move these vertices ahead of
    // what was batched in between and change the blending order.
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        if (last.texture == b.texture && last.blend.src == b.blend.src && last.blend.dst == b.blend.dst &&
            last.scissored == b.scissored && std::equal(last.box, last.box + 4, b.box))
            return;
    }
    batches_.push_back(b);
}

// Draws what waits for targets_.back() and empties the lists. The batches don't record their
// target, so this has to run before another target becomes the current one.
void GLRenderer::flush() {
    // Returns before touching targets_, so a flush with nothing waiting works even when there is
    // no target.
    if (vertices_.empty() || batches_.empty()) {
        vertices_.clear();
        batches_.clear();
        occluders_.clear();
        return;
    }
    const Target& t = targets_.back();
    planOpenParts();
    // The vertices go up in one upload and the batches draw ranges of it. The attribute pointers
    // below are byte offsets into the buffer bound to GL_ARRAY_BUFFER, not addresses.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(BatchVertex);
    glVertexAttribPointer(SpriteProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glVertexAttribPointer(SpriteProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(SpriteProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    size_t o = 0;  // the occluders of the batches drawn so far
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        // A batch ends where the next begins: starts of 0, 6 and 18 with 24 vertices in total give
        // the ranges 0 to 6, 6 to 18 and 18 to 24.
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        if (end > b.first) {
            const OpenPart& part = openParts_[i];
            // Whole draws once with the batch's own scissor and Part once for each open box below.
            // With any other value the batch costs no draw call, though its occluders are still
            // passed over.
            if (part.open == CoverageGrid::Open::Whole) drawBatch(b, end, b.scissored ? b.box : nullptr, b.clip);
            for (size_t k = part.first; part.open == CoverageGrid::Open::Part && k < part.first + part.count; ++k) {
                const Box& box = openBoxes_[k];
                // The open box takes the place of the batch's scissor, and the clip is narrowed to
                // match so that the count covers this box alone.
                const int scissor[4] = {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
                drawBatch(b, end, scissor, intersection(b.clip, boxInWorld(t, scissor)));
            }
        }
        // What an offscreen target now holds opaque, for triangles drawing its texture later.
        const size_t from = o;
        while (o < occluders_.size() && occluders_[o].batch == i) ++o;
        if (t.texture) {
            opaqueScratch_.clear();
            for (size_t k = from; k < o; ++k) opaqueScratch_.push_back(occluders_[k].box);
            // Called even with no boxes, since the blend's effect on what was already opaque
            // matters for a batch that adds nothing opaque itself.
            noteOpaqueInTarget(opaqueScratch_.data(), opaqueScratch_.size(), keepsOpaque(b.blend));
        }
    }
    vertices_.clear();
    batches_.clear();
    occluders_.clear();
    // drawBatch leaves the scissor of the last batch behind; this puts back the target's own.
    applyScissor(t);
}

// Draws vertices first to end, with box as a scissor in pixels, or null for none. clip is the same
// limit in world units and serves the pixel count alone; it doesn't restrict what GL draws.
void GLRenderer::drawBatch(const Batch& b, size_t end, const int* box, const Rect& clip) {
    if (box) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glBlendFunc(b.blend.src, b.blend.dst);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(end - b.first));
    ++drawCalls_;
    const Target& t = targets_.back();
    if (t.texture) {
        Box drawnBox = vertexBox(b.first, end);
        // Box holds two corners while the scissor holds a corner and a size, hence the sums.
        if (box) drawnBox = drawnBox.within({box[0], box[1], box[0] + box[2], box[1] + box[3]});
        noteDrawnInTarget(drawnBox);
    }
    double area = 0;
    // Triangles are summed one by one, so where they overlap the pixels count again: the figure
    // measures fill work, not the area of the screen touched.
    for (size_t v = b.first; v + 2 < end; v += 3) {
        const Vec2 corners[3] = {{vertices_[v].x, vertices_[v].y},
                                 {vertices_[v + 1].x, vertices_[v + 1].y},
                                 {vertices_[v + 2].x, vertices_[v + 2].y}};
        area += coveredArea(corners, 3, clip);
    }
    // From world area to pixels: a 960 by 540 world on 1920 by 1080 pixels has a factor of 2 each
    // way, so 100 by 50 units count as 20000 pixels.
    pixelsDrawn_ += area * (t.pixelsWide / t.world.width) * (t.pixelsHigh / t.world.height);
}

void GLRenderer::drawQuad(const QuadCommand& q) {
    if (!ready_ || targets_.empty()) return;
    // With alpha 0 the premultiplied colour is 0 too, so normal blending leaves the target as it
    // is. Other blends may still change it and go on.
    if (skipHidden_ && q.color.a == 0 && normalBlend(q.blend)) return;  // adds nothing
    const unsigned tex = textureName(q.texture);
    const Shows shows = trimTransparent_ ? visiblePart(q, trimBoxes_) : Shows::Whole;
    if (shows == Shows::Nothing) return;
    // A trimmed quad leaves gaps, so just a whole one may drop the waiting batches. The three
    // lists are cleared together because batches index vertices_ and occluders index batches_.
    if (shows == Shows::Whole && skipHidden_ && hidesTarget(q)) {
        vertices_.clear();
        batches_.clear();
        occluders_.clear();
    }
    // The scratch list is shared with flush and drawTriangles, so it must be emptied when it isn't
    // filled, or old boxes would become occluders of this quad.
    if (occludeCovered_) opaqueBoxes(q, opaqueScratch_);
    else opaqueScratch_.clear();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0: the rectangle's top row
    if (q.texture && q.texture->getPixelsWide() > 0 && q.texture->getPixelsHigh() > 0) {
        const float tw = static_cast<float>(q.texture->getPixelsWide());
        const float th = static_cast<float>(q.texture->getPixelsHigh());
        // Texture pixels to 0..1: a rectangle from 32 to 96 in a texture 256 wide gives u from
        // 0.125 to 0.375.
        u0 = q.texRect.getMinX() / tw;
        u1 = q.texRect.getMaxX() / tw;
        v0 = q.texRect.getMinY() / th;
        v1 = q.texRect.getMaxY() / th;
    }
    const uint8_t a = q.color.a;
    const uint8_t r = premultiply(q.color.r, a), g = premultiply(q.color.g, a), b = premultiply(q.color.b, a);
    const Vec2 bl = q.world.apply({0, 0});
    const Vec2 br = q.world.apply({q.size.width, 0});
    const Vec2 tl = q.world.apply({0, q.size.height});
    const Vec2 tr = q.world.apply({q.size.width, q.size.height});
    // World y grows upwards while v0 is the top row, so the bottom corners take v1 and the top
    // ones v0.
    const BatchVertex vbl{bl.x, bl.y, u0, v1, r, g, b, a};
    const BatchVertex vbr{br.x, br.y, u1, v1, r, g, b, a};
    const BatchVertex vtl{tl.x, tl.y, u0, v0, r, g, b, a};
    const BatchVertex vtr{tr.x, tr.y, u1, v0, r, g, b, a};
    if (shows == Shows::Whole) {
        batch(tex, q.blend);
        vertices_.insert(vertices_.end(), {vbl, vbr, vtl, vtl, vbr, vtr});
        for (const Box& o : opaqueScratch_) occluders_.push_back({batches_.size() - 1, o});
        return;
    }
    // The full quad is repeated for each box and the scissor does the cutting, so the texture
    // coordinates need no change.
    for (const Box& box : trimBoxes_) {
        batch(tex, q.blend, &box);
        vertices_.insert(vertices_.end(), {vbl, vbr, vtl, vtl, vbr, vtr});
        // What it covers under this box belongs to this box's batch.
        for (const Box& o : opaqueScratch_) {
            // Cut to the box, as the scissor stops this batch outside it; a larger occluder would
            // claim cover that isn't drawn.
            if (const Box in = o.within(box); !in.empty()) occluders_.push_back({batches_.size() - 1, in});
        }
    }
}

// Tests the bounding box of the texture coordinates, not the triangle itself. It can keep a
// triangle that reads nothing drawn, which costs a little time but loses no picture.
bool GLRenderer::readsDrawnTexels(const Vertex* tri, int width, int height, const std::vector<Box>& parts) {
    float u0 = tri[0].u, u1 = u0, v0 = tri[0].v, v1 = v0;
    for (int k = 1; k < 3; ++k) {
        u0 = std::min(u0, tri[k].u);
        u1 = std::max(u1, tri[k].u);
        v0 = std::min(v0, tri[k].v);
        v1 = std::max(v1, tri[k].v);
    }
    // Filtering at coordinate s reads texels floor(s - 0.5) and the one after (clamped to the
    // edge); a texel more either side for the rounding of coordinates between vertices.
    const auto texels = [](float lo, float hi, int side, int& first, int& end) {
        // With side 64, coordinates 0.5 to 0.75 give first = 31 - 1 = 30 and end = 47 + 3 = 50,
        // end exclusive. The clamps keep at least one texel, so coordinates beyond the texture
        // count as reading its edge.
        first = std::clamp(static_cast<int>(std::floor(lo * side - 0.5f)) - 1, 0, side - 1);
        end = std::clamp(static_cast<int>(std::floor(hi * side - 0.5f)) + 3, 1, side);
    };
    Box read;
    texels(u0, u1, width, read.x0, read.x1);
    texels(v0, v1, height, read.y0, read.y1);
    for (const Box& p : parts)
        if (!p.within(read).empty()) return true;
    return false;
}

// Cuts the triangle by each texel box in parts and hands f what remains, in target pixels with
// rows counted from the bottom. The polygon passed to f is a reused member, so f must not keep a
// reference to it or call forPieces itself.
template <typename F>
void GLRenderer::forPieces(const Vec2 corners[3], const Vertex* tri, int width, int height, const std::vector<Box>& parts,
                           F f) {
    const Target& t = targets_.back();
    const float kx = t.pixelsWide / t.world.width, ky = t.pixelsHigh / t.world.height;
    // The texels the triangle spans, to pass over the parts it misses.
    float s0 = tri[0].u * width, s1 = s0, t0 = tri[0].v * height, t1 = t0;
    for (int k = 1; k < 3; ++k) {
        s0 = std::min(s0, tri[k].u * width);
        s1 = std::max(s1, tri[k].u * width);
        t0 = std::min(t0, tri[k].v * height);
        t1 = std::max(t1, tri[k].v * height);
    }
    for (const Box& part : parts) {
        if (part.x1 <= s0 || part.x0 >= s1 || part.y1 <= t0 || part.y0 >= t1) continue;
        // Corners carry both their target position and their texel position: the cuts are made in
        // texels, and the target position follows along.
        texelPoly_.clear();
        for (int k = 0; k < 3; ++k)
            texelPoly_.push_back({(corners[k].x - t.origin.x) * kx, (corners[k].y - t.origin.y) * ky, tri[k].u * width,
                                  tri[k].v * height});
        clipTexels(texelPoly_, texelScratch_, false, static_cast<float>(part.x0), 1);
        clipTexels(texelPoly_, texelScratch_, false, static_cast<float>(part.x1), -1);
        clipTexels(texelPoly_, texelScratch_, true, static_cast<float>(part.y0), 1);
        clipTexels(texelPoly_, texelScratch_, true, static_cast<float>(part.y1), -1);
        // Passing the bounding test above doesn't mean the triangle itself meets the part; a
        // slanted one can miss it and end with too few corners.
        if (texelPoly_.size() < 3) continue;
        piece_.clear();
        for (const TexelCorner& c : texelPoly_) piece_.push_back({c.x, c.y});
        f(piece_);
    }
}

void GLRenderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const AffineTransform& world, BlendFactors blend) {
    if (!ready_ || targets_.empty() || vertices.size() < 3) return;
    const Target& t = targets_.back();
    // Leftover vertices that make no full triangle are ignored: 8 vertices draw as 6.
    const size_t n = vertices.size() - vertices.size() % 3;
    const int width = texture ? texture->getPixelsWide() : 0, height = texture ? texture->getPixelsHigh() : 0;
    // Of an offscreen target's texture, only the triangles that read what was drawn into it,
    // within the box around where they read it.
    const bool trim = trimTransparent_ && texture && transparentAddsNothing(blend) && drawnParts(texture, drawnScratch_);
    // Those that read only what is opaque there hide what is under them.
    const bool occlude = occludeCovered_ && texture && replacesBelow(blend) && opaqueParts(texture, opaqueTexels_);
    // Rows counted from the world's bottom, as the corners are; flipped at the end.
    Box clip{0, 0, t.pixelsWide, t.pixelsHigh};
    if (int box[4]; scissorBox(t, box)) clip = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
    if (t.flipped) clip = clip.rowsFlipped(t.pixelsHigh);
    if (occlude) {
        erodedTexels_.clear();
        erodedBoxes(opaqueTexels_, erodedTexels_);
        polygonRows_.reset(clip, kInside);
    }
    if (trim) {
        // Filtering reads a texel either side of a sample, and a texel more for rounding; a part
        // at the texture's edge is read by every sample beyond that edge (clamped).
        constexpr int kBeyond = 1 << 20;
        // A part from 10 to 20 grows to 8 to 22. One starting at 0 reaches down to -1048576
        // instead, to take in coordinates before the edge.
        grownTexels_.clear();
        for (const Box& b : drawnScratch_)
            grownTexels_.push_back({b.x0 <= 2 ? -kBeyond : b.x0 - 2, b.y0 <= 2 ? -kBeyond : b.y0 - 2,
                                    b.x1 >= width - 2 ? kBeyond : b.x1 + 2, b.y1 >= height - 2 ? kBeyond : b.y1 + 2});
    }
    // The bounds start inside out, so minX stays above maxX if no piece is found.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    // Starts as kept, so without trim or occlude the loop is skipped and the triangles are drawn
    // in full.
    triangleKept_.assign(n / 3, 1);
    for (size_t i = 0; (trim || occlude) && i < n; i += 3) {
        if (trim && !readsDrawnTexels(&vertices[i], width, height, drawnScratch_)) {
            triangleKept_[i / 3] = 0;
            continue;
        }
        const Vec2 corners[3] = {world.apply({vertices[i].x, vertices[i].y}),
                                 world.apply({vertices[i + 1].x, vertices[i + 1].y}),
                                 world.apply({vertices[i + 2].x, vertices[i + 2].y})};
        if (trim)
            forPieces(corners, &vertices[i], width, height, grownTexels_, [&](const std::vector<Vec2>& piece) {
                for (const Vec2& p : piece) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
            });
        // Alpha is interpolated between the corners, so one corner below 255 would make part of
        // the triangle see-through.
        if (occlude && vertices[i].color.a == 255 && vertices[i + 1].color.a == 255 && vertices[i + 2].color.a == 255)
            forPieces(corners, &vertices[i], width, height, erodedTexels_, [&](const std::vector<Vec2>& piece) {
                polygonRows_.add(piece.data(), static_cast<int>(piece.size()));
            });
    }
    if (trim) {
        if (minX > maxX) return;  // reads nothing drawn
        // Rounded outwards so that partly covered pixels stay: 10.3 to 20.1 becomes 10 to 21.
        Box reads{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), static_cast<int>(std::ceil(maxX)),
                  static_cast<int>(std::ceil(maxY))};
        // Cut before flipping, while both boxes still count rows from the bottom; batch needs the
        // scissor's rows.
        reads = reads.within(clip);
        if (reads.empty()) return;
        if (t.flipped) reads = reads.rowsFlipped(t.pixelsHigh);
        batch(textureName(texture), blend, &reads);
    } else {
        batch(textureName(texture), blend);
    }
    vertices_.reserve(vertices_.size() + n);
    for (size_t i = 0; i < n; ++i) {
        if (!triangleKept_[i / 3]) {
            // With the loop's own step this passes over the whole triangle: from 3 to 5, then 6.
            i += 2;
            continue;
        }
        const Vertex& v = vertices[i];
        const Vec2 p = world.apply({v.x, v.y});
        const uint8_t a = v.color.a;
        vertices_.push_back({p.x, p.y, v.u, v.v, premultiply(v.color.r, a), premultiply(v.color.g, a),
                             premultiply(v.color.b, a), a});
    }
    if (occlude) {
        // The rows gathered from the opaque pieces become boxes of the batch chosen above. The
        // height is passed for a flipped target so that they come out in the same rows as the
        // scissor.
        opaqueScratch_.clear();
        polygonRows_.boxes(t.flipped ? t.pixelsHigh : 0, opaqueScratch_);
        for (const Box& box : opaqueScratch_) occluders_.push_back({batches_.size() - 1, box});
    }
}

}  // namespace eng
