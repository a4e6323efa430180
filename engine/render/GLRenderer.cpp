// GL renderer core: state, textures and their names, clips and offscreen targets. Batching is in
// GLRendererBatch.cpp, the frame itself and the transitions in GLRendererFrame.cpp.
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/GLContext.h"
#include "engine/render/SpriteProgram.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/texture/OpaqueBounds.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// GL names handed out for textures. Texture::onDestroy may run on any thread, so the registry
// sits behind a mutex; the names themselves are freed on the main thread.
struct NameRegistry {
    // Guards every other field here. It is not recursive, so nothing that can destroy a texture
    // may run while it is held: onTextureDestroyed takes it too.
    std::mutex mutex;
    // True while a renderer exists. After that, onTextureDestroyed returns without queueing names
    // that nothing would free.
    bool active = false;
    // Plain pointers that hold no reference; onTextureDestroyed takes a texture out before it
    // goes, so the destructor can walk the set and write to each entry.
    std::unordered_set<Texture*> uploaded;
    std::unordered_set<const Texture*> opaque;  // uploaded with every pixel's alpha at 255
    std::unordered_map<const Texture*, GLuint> framebuffers;
    // The pixels of a target texture that may hold something: boxes (texel rows) drawn into it
    // since it was last cleared to transparent. A target not listed may hold anything.
    std::unordered_map<const Texture*, std::vector<PixelBox>> drawnParts;
    // Boxes (texel rows) of a target texture known to hold alpha 1 since it was last cleared:
    // covered by opaque texels, with nothing that lowers alpha drawn since.
    std::unordered_map<const Texture*, std::vector<PixelBox>> opaqueParts;
    // Names waiting for the main thread, because a GL delete needs the context current on the
    // calling thread. freeDeadNames or the renderer's destructor empties both lists.
    std::vector<GLuint> deadTextures;
    std::vector<GLuint> deadFramebuffers;
};

NameRegistry& names() {
    static NameRegistry r;
    return r;
}

void onTextureDestroyed(Texture* t) {
    // A texture that was never uploaded is in none of the lists, so there is nothing to give back.
    if (t->glName == 0) return;
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    if (!r.active) return;
    // Every list is keyed by address. An entry left behind would be taken for a new texture that
    // happens to be allocated at the same place.
    r.uploaded.erase(t);
    r.opaque.erase(t);
    r.drawnParts.erase(t);
    r.opaqueParts.erase(t);
    r.deadTextures.push_back(t->glName);
    if (auto it = r.framebuffers.find(t); it != r.framebuffers.end()) {
        r.deadFramebuffers.push_back(it->second);
        r.framebuffers.erase(it);
    }
    t->glName = 0;
}

bool everyAlphaFull(const std::vector<uint8_t>& px, size_t bytes) {
    // A texture whose CPU pixels are missing or too short counts as not opaque, since its contents
    // cannot be checked here.
    if (bytes == 0 || px.size() < bytes) return false;
    // Alpha is the fourth byte of each RGBA pixel, so the bytes looked at are 3, 7, 11 and so on.
    // Only the first `bytes` bytes count, whatever else the vector holds.
    for (size_t i = 3; i < bytes; i += 4)
        if (px[i] != 255) return false;
    return true;
}

// A copy of the boxes noted for a target texture in one of the registry's lists; false when
// the target has none listed.
bool partsOf(std::unordered_map<const Texture*, std::vector<PixelBox>> NameRegistry::*list, const Texture* target,
             std::vector<PixelBox>& parts) {
    // Emptied first, so a caller that gets false never sees boxes from an earlier call. The boxes
    // are copied so that the caller can go through them without holding the lock.
    parts.clear();
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    auto it = (r.*list).find(target);
    if (it == (r.*list).end()) return false;
    parts = it->second;
    return true;
}

}  // namespace

GLRenderer::GLRenderer(GLContext& context) : context_(context) {
    // Everything below issues GL calls, the building of the shader program included, so the
    // context has to be current first.
    context_.makeCurrent();
    program_ = std::make_unique<SpriteProgram>();
    ready_ = program_->isValid();
    if (!ready_) log("GL: renderer has no shader program; nothing will be drawn");
    // The framebuffer bound now is taken as the screen, as some platforms do not use name 0 for
    // the window. prepareState puts it in the screen's target.
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    screenFbo_ = static_cast<unsigned>(fbo);
    // Labels and other CPU-made textures stay within what this GL takes, and within the safe side.
    GLint maxSide = 0;
    // maxSide stays 0 if the query gives nothing; the fallback then applies instead of a limit of
    // 0.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    Texture::setMaxTextureSide(std::min<int>(maxSide > 0 ? maxSide : Texture::kSafeMaxTextureSide,
                                             Texture::kSafeMaxTextureSide));
    glGenBuffers(1, &vbo_);
    // One opaque white pixel, which textureName returns for a null texture, so that plain coloured
    // shapes go through the same program and batches as textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    if (r.active) log("GL: a second renderer replaces the first one's texture bookkeeping");
    r.active = true;
    Texture::onDestroy = &onTextureDestroyed;
}

GLRenderer::~GLRenderer() {
    // The director must not keep a pointer to a renderer that is gone. Another renderer set since
    // then is left in place.
    if (Director::hasInstance() && Director::getInstance()->getRenderer() == this)
        Director::getInstance()->setRenderer(nullptr);
    context_.makeCurrent();
    // These drops come before the lock is taken and while the registry is still active. Queued
    // work may hold the last reference to a texture; its onTextureDestroyed would block on the
    // mutex if it were held, and the name it queues here is deleted below.
    pageTexture_ = nullptr;
    queued_.clear();
    readbacks_.clear();
    {
        // Textures outlive the renderer (the cache, game globals): they forget their names so a
        // later renderer uploads them afresh.
        NameRegistry& r = names();
        std::lock_guard lock(r.mutex);
        // With glName back at 0, textureName treats the texture as new and gives it a name again
        // under the next renderer.
        for (Texture* t : r.uploaded) {
            glDeleteTextures(1, &t->glName);
            t->glName = 0;
            t->glVersion = 0;
        }
        for (auto& [t, fbo] : r.framebuffers) glDeleteFramebuffers(1, &fbo);
        if (!r.deadTextures.empty()) glDeleteTextures(static_cast<GLsizei>(r.deadTextures.size()), r.deadTextures.data());
        for (GLuint f : r.deadFramebuffers) glDeleteFramebuffers(1, &f);
        r.uploaded.clear();
        r.opaque.clear();
        r.framebuffers.clear();
        r.drawnParts.clear();
        r.opaqueParts.clear();
        r.deadTextures.clear();
        r.deadFramebuffers.clear();
        // Texture::onDestroy stays installed; this flag is what makes later calls return early.
        r.active = false;
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    program_.reset();
}

GLRenderer* GLRenderer::attached() {
    // Asking first keeps this call from creating a director just to find that it has no renderer.
    if (!Director::hasInstance()) return nullptr;
    return dynamic_cast<GLRenderer*>(Director::getInstance()->getRenderer());
}

void GLRenderer::freeDeadNames() {
    NameRegistry& r = names();
    std::vector<GLuint> textures, framebuffers;
    {
        // The lists are swapped out under the lock and the GL calls made after it, so a thread
        // destroying a texture waits only for the swap.
        std::lock_guard lock(r.mutex);
        textures.swap(r.deadTextures);
        framebuffers.swap(r.deadFramebuffers);
    }
    for (GLuint f : framebuffers) glDeleteFramebuffers(1, &f);
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

// Sets all the GL state that drawing relies on, as the host or another user of the context may
// have changed it, and starts the target stack with the screen. renderQueued calls it before any
// work runs; until then targets_ is empty and the target and clip calls return early.
void GLRenderer::prepareState() {
    program_->use();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(SpriteProgram::kPosition);
    glEnableVertexAttribArray(SpriteProgram::kTexCoord);
    glEnableVertexAttribArray(SpriteProgram::kColor);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    Target screen;
    screen.fbo = screenFbo_;
    screen.pixelsWide = context_.drawableWidth();
    screen.pixelsHigh = context_.drawableHeight();
    screen.world = Director::getInstance()->getVisibleSize();
    // bindTarget and scissorBox divide by the world size, so an unset visible size falls back to
    // one world unit per pixel.
    if (screen.world.width <= 0 || screen.world.height <= 0)
        screen.world = Size(static_cast<float>(screen.pixelsWide), static_cast<float>(screen.pixelsHigh));
    targets_.clear();
    targets_.push_back(screen);
    bindTarget(targets_.back());
}

// Points GL at a target: framebuffer, viewport, projection and scissor go together, since each
// target has its own size, world part and clips. Called again for the target below when one ends.
void GLRenderer::bindTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.pixelsWide, t.pixelsHigh);
    // Clip space is 2 wide, from -1 to 1. With an origin of 100 and a width of 200, sx is 0.01 and
    // the offset -2, so x = 100 lands on -1 and x = 300 on 1.
    const float sx = 2.0f / t.world.width;
    const float sy = 2.0f / t.world.height;
    // For an offscreen target the sign of y is turned: the bottom of its world lands on 1 and the
    // top on -1, which puts the top row first in the texture.
    if (t.flipped)
        program_->setProjection(sx, -sy, -1.0f - sx * t.origin.x, 1.0f + sy * t.origin.y);
    else
        program_->setProjection(sx, sy, -1.0f - sx * t.origin.x, -1.0f - sy * t.origin.y);
    applyScissor(t);
}

// Only the innermost clip is needed, because pushClip has already cut it to those below it.
bool GLRenderer::scissorBox(const Target& t, int box[4]) const {
    if (t.clips.empty()) return false;
    const Rect& c = t.clips.back();
    const float kx = t.pixelsWide / t.world.width;
    const float ky = t.pixelsHigh / t.world.height;
    // Edges are rounded, not sizes, so two clips sharing an edge also share the pixel boundary. At
    // one pixel per unit, clips 0 to 10.4 and 10.4 to 20 become 0 to 10 and 10 to 20, with no gap
    // or overlap.
    const int x0 = static_cast<int>(std::lround((c.getMinX() - t.origin.x) * kx));
    const int x1 = static_cast<int>(std::lround((c.getMaxX() - t.origin.x) * kx));
    int y0 = static_cast<int>(std::lround((c.getMinY() - t.origin.y) * ky));
    int y1 = static_cast<int>(std::lround((c.getMaxY() - t.origin.y) * ky));
    // The rows follow the turned projection, and the two edges swap roles: in a target 100 pixels
    // high, rows 10 to 30 become 70 to 90.
    if (t.flipped) {
        const int top = t.pixelsHigh - y1;
        y1 = t.pixelsHigh - y0;
        y0 = top;
    }
    box[0] = x0;
    box[1] = y0;
    // glScissor raises an error for a negative size; a clip with nothing in it becomes an empty
    // box instead.
    box[2] = std::max(0, x1 - x0);
    box[3] = std::max(0, y1 - y0);
    return true;
}

Rect GLRenderer::clipRect(const Target& t) const {
    float x0 = t.origin.x, x1 = t.origin.x + t.world.width;
    float y0 = t.origin.y, y1 = t.origin.y + t.world.height;
    if (!t.clips.empty()) {
        const Rect& c = t.clips.back();
        x0 = std::max(x0, c.getMinX());
        x1 = std::min(x1, c.getMaxX());
        y0 = std::max(y0, c.getMinY());
        y1 = std::min(y1, c.getMaxY());
    }
    // Where clip and target do not meet, the size is 0, not negative, so an area worked out from
    // it is never below zero.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void GLRenderer::applyScissor(const Target& t) {
    int box[4];
    if (!scissorBox(t, box)) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

unsigned GLRenderer::textureName(const Texture* texture) {
    if (!texture) return white_;
    auto* t = const_cast<Texture*>(texture);  // glName/glVersion are the renderer's fields
    // The usual way out: the name is current as long as the texture's version has not moved since
    // the upload.
    if (t->glName != 0 && t->glVersion == t->version()) return t->glName;
    const bool fresh = t->glName == 0;
    if (!fresh) flush();  // quads already batched keep the pixels they were given
    if (fresh) glGenTextures(1, &t->glName);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    const auto& px = t->pixels();
    const size_t needed = static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
    // A new name always gets storage, even without pixels to fill it. An existing one is only
    // written when the CPU copy is complete, so a render target, whose copy was dropped, keeps
    // what was drawn into it.
    if (fresh || px.size() >= needed) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->getPixelsWide(), t->getPixelsHigh(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, px.size() >= needed ? px.data() : nullptr);
    }
    const bool opaque = everyAlphaFull(px, needed);
    if (px.size() >= needed) OpaqueBounds::record(*t);  // pixels that changed since they were decoded
    // These parameters belong to the texture object and last across later uploads. GL ES 2.0 needs
    // edge clamping and a filter without mipmaps for sizes that are not powers of two.
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    {
        // Opacity is noted again at each upload, as changed pixels can gain or lose full alpha.
        NameRegistry& r = names();
        std::lock_guard lock(r.mutex);
        if (fresh) r.uploaded.insert(t);
        if (opaque) r.opaque.insert(t);
        else r.opaque.erase(t);
    }
    // Recorded even when no pixels were uploaded, or each later call would flush and come through
    // here again.
    t->glVersion = t->version();
    return t->glName;
}

bool GLRenderer::uploadedOpaque(const Texture* texture) {
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    return r.opaque.count(texture) > 0;
}

RefPtr<Texture> GLRenderer::createTargetTexture(int width, int height) {
    // Callers have to expect null for an empty size.
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
    return Texture::createFromRgba(width, height, clear.data());
}

unsigned GLRenderer::framebufferFor(Texture* target) {
    // Read before textureName, which gives the texture its name and would make this false every
    // time.
    const bool fresh = target->glName == 0;
    const unsigned tex = textureName(target);
    NameRegistry& r = names();
    {
        // The lock covers the lookup alone: textureName takes the same mutex, and the GL calls
        // below do not need it.
        std::lock_guard lock(r.mutex);
        if (auto it = r.framebuffers.find(target); it != r.framebuffers.end()) return it->second;
    }
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    // The new framebuffer stays bound on return; beginTarget then binds its target in full.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        log("GL: framebuffer of %d x %d is not complete (0x%x)", target->getPixelsWide(),
            target->getPixelsHigh(), status);
    if (fresh) {
        // What was uploaded is the initial (transparent) contents; the GPU copy is the image from
        // now on, so the CPU copy goes (and must never be uploaded over what was drawn).
        auto& px = target->mutablePixels();
        px.clear();
        px.shrink_to_fit();
        // Taken after the pixels were dropped, so that textureName finds the version unchanged and
        // returns the name without another upload.
        target->glVersion = target->version();
    }
    std::lock_guard lock(r.mutex);
    r.framebuffers[target] = fbo;
    return fbo;
}

void GLRenderer::beginTarget(Texture* target, Size worldSize) { beginTarget(target, Rect(Vec2(), worldSize)); }

void GLRenderer::beginTarget(Texture* target, const Rect& worldRect) {
    if (!target || targets_.empty()) return;
    // What is waiting belongs to the target below and must be drawn before framebufferFor or
    // bindTarget changes the binding.
    flush();
    Target t;
    t.texture = target;
    t.fbo = framebufferFor(target);
    t.pixelsWide = target->getPixelsWide();
    t.pixelsHigh = target->getPixelsHigh();
    const Size& size = worldRect.size;
    t.origin = worldRect.origin;
    // A world size of zero or less in either direction gives way to the texture's content size,
    // which avoids a division by zero in bindTarget.
    t.world = size.width > 0 && size.height > 0 ? size : target->getContentSize();
    t.flipped = true;
    targets_.push_back(t);
    bindTarget(targets_.back());
}

void GLRenderer::endTarget() {
    // The first entry is the screen and stays, so an endTarget too many does nothing.
    if (targets_.size() <= 1) return;
    // The flush comes before the pop because the waiting batches are for the target at the top of
    // the stack.
    flush();
    targets_.pop_back();
    bindTarget(targets_.back());
}

void GLRenderer::clearTarget(Color4F c) {
    if (targets_.empty()) return;
    flush();
    // glClear obeys the scissor test, so it is off for the clear and then set again from the
    // target's own clips.
    glDisable(GL_SCISSOR_TEST);
    // Textures are premultiplied, so the clear colour is too: red at alpha 0.5 is stored as 0.5,
    // 0, 0, 0.5.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor(targets_.back());
    if (const Texture* target = targets_.back().texture) {
        NameRegistry& r = names();
        std::lock_guard lock(r.mutex);
        if (c.a == 0)  // cleared premultiplied: transparent black
            r.drawnParts[target].clear();
        else
            r.drawnParts.erase(target);
        // The entry is made even when the clear is not opaque: noteOpaqueInTarget only adds to
        // targets already listed, so noting starts with a clear.
        std::vector<PixelBox>& opaque = r.opaqueParts[target];
        opaque.clear();
        if (c.a >= 1) opaque.push_back({0, 0, targets_.back().pixelsWide, targets_.back().pixelsHigh});
    }
}

void GLRenderer::noteOpaqueInTarget(const Box* boxes, size_t count, bool keepsOpaque) {
    const Texture* target = targets_.back().texture;
    // A draw that keeps opacity and adds no box changes nothing. One that may lower alpha goes on
    // even with no boxes, because the old ones have to be forgotten.
    if (!target || (keepsOpaque && count == 0)) return;
    constexpr size_t kMaxParts = 64;  // beyond, the rest goes unnoted
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    auto it = r.opaqueParts.find(target);
    if (it == r.opaqueParts.end()) return;
    if (!keepsOpaque) it->second.clear();
    // Boxes past the limit can be left out because a shorter list still holds only opaque pixels;
    // it just lets less be skipped.
    for (size_t i = 0; i < count && it->second.size() < kMaxParts; ++i) it->second.push_back(boxes[i]);
}

bool GLRenderer::opaqueParts(const Texture* target, std::vector<Box>& parts) const {
    // An empty list is as good as none here, unlike in drawnParts, where an empty list says that
    // the whole target is still transparent.
    return partsOf(&NameRegistry::opaqueParts, target, parts) && !parts.empty();
}

void GLRenderer::noteDrawnInTarget(const Box& box) {
    const Texture* target = targets_.back().texture;
    if (!target || box.empty()) return;
    constexpr size_t kMaxParts = 64;  // beyond, the target is taken to hold anything
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    auto it = r.drawnParts.find(target);
    if (it == r.drawnParts.end()) return;
    // This list may not fall short: a missing box would make drawn pixels pass for transparent.
    // When full it is dropped, which stands for "may hold anything" until the next clear to
    // transparent.
    if (it->second.size() >= kMaxParts)
        r.drawnParts.erase(it);
    else
        it->second.push_back(box);
}

bool GLRenderer::drawnParts(const Texture* target, std::vector<Box>& parts) const {
    return partsOf(&NameRegistry::drawnParts, target, parts);
}

std::vector<uint8_t> GLRenderer::readTargetPixels(int& width, int& height) {
    width = height = 0;
    if (targets_.empty()) return {};
    // Batches still waiting would otherwise be missing from the pixels read.
    flush();
    const Target& t = targets_.back();
    width = t.pixelsWide;
    height = t.pixelsHigh;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> px(row * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (!t.flipped) {
        // The screen's rows come bottom first.
        std::vector<uint8_t> tmp(row);
        // Rows are swapped in pairs from the outside in. With 5 rows, 0 changes with 4 and 1 with
        // 3, while row 2 stays where it is.
        for (int y = 0; y < height / 2; ++y) {
            uint8_t* a = px.data() + row * y;
            uint8_t* b = px.data() + row * (height - 1 - y);
            std::copy(a, a + row, tmp.data());
            std::copy(b, b + row, a);
            std::copy(tmp.data(), tmp.data() + row, b);
        }
    }
    return px;
}

// Only the target's stack changes, with no GL call: each batch carries its own scissor box, so
// those already waiting keep the clip they were made under.
void GLRenderer::pushClip(const Rect& worldRect) {
    if (targets_.empty()) return;
    Target& t = targets_.back();
    Rect r = worldRect;
    if (!t.clips.empty()) {
        const Rect& o = t.clips.back();
        const float x0 = std::max(r.getMinX(), o.getMinX()), x1 = std::min(r.getMaxX(), o.getMaxX());
        const float y0 = std::max(r.getMinY(), o.getMinY()), y1 = std::min(r.getMaxY(), o.getMaxY());
        // Clips that do not meet leave a clip of size 0, which is still pushed, so that each
        // popClip matches its pushClip.
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    t.clips.push_back(r);
}

void GLRenderer::popClip() {
    if (targets_.empty() || targets_.back().clips.empty()) return;
    targets_.back().clips.pop_back();
}

void GLRenderer::enqueue(std::function<void(GLRenderer&)> work) {
    // An empty function is dropped, since calling it in runQueued would throw.
    if (work) queued_.push_back(std::move(work));
}

void GLRenderer::runQueued() {
    // Work queued while this runs waits for the next rendering.
    std::vector<std::function<void(GLRenderer&)>> work;
    // Swapping also lets a piece of work call enqueue without disturbing the loop over the vector.
    work.swap(queued_);
    for (auto& w : work) {
        w(*this);
        flush();
        while (targets_.size() > 1) endTarget();  // a piece of work left a target open
    }
}

void GLRenderer::renderQueued() {
    if (!ready_ || queued_.empty()) return;
    // Runs outside a frame, so it does the frame's preparation itself: names freed, state set,
    // screen target pushed.
    freeDeadNames();
    prepareState();
    runQueued();
    flush();
    // With the stack empty again, a target or clip call made between renderings does nothing.
    targets_.clear();
}

void GLRenderer::readNextFrame(FrameReadback readback) {
    if (readback) readbacks_.push_back(std::move(readback));
}

}  // namespace eng
