// GL renderer core: state, textures and their names, batching, clips and offscreen targets.
// The frame itself and the transitions are in GLRendererFrame.cpp.
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/CoveredArea.h"
#include "engine/render/GLContext.h"
#include "engine/render/SpriteProgram.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// GL names handed out for textures. Texture::onDestroy may run on any thread, so the registry
// sits behind a mutex; the names themselves are freed on the main thread.
struct NameRegistry {
    std::mutex mutex;
    bool active = false;
    std::unordered_set<Texture*> uploaded;
    std::unordered_map<const Texture*, GLuint> framebuffers;
    std::vector<GLuint> deadTextures;
    std::vector<GLuint> deadFramebuffers;
};

NameRegistry& names() {
    static NameRegistry r;
    return r;
}

void onTextureDestroyed(Texture* t) {
    if (t->glName == 0) return;
    NameRegistry& r = names();
    std::lock_guard lock(r.mutex);
    if (!r.active) return;
    r.uploaded.erase(t);
    r.deadTextures.push_back(t->glName);
    if (auto it = r.framebuffers.find(t); it != r.framebuffers.end()) {
        r.deadFramebuffers.push_back(it->second);
        r.framebuffers.erase(it);
    }
    t->glName = 0;
}

uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

}  // namespace

GLRenderer::GLRenderer(GLContext& context) : context_(context) {
    context_.makeCurrent();
    program_ = std::make_unique<SpriteProgram>();
    ready_ = program_->isValid();
    if (!ready_) log("GL: renderer has no shader program; nothing will be drawn");
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    screenFbo_ = static_cast<unsigned>(fbo);
    glGenBuffers(1, &vbo_);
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
    if (Director::hasInstance() && Director::getInstance()->getRenderer() == this)
        Director::getInstance()->setRenderer(nullptr);
    context_.makeCurrent();
    pageTexture_ = nullptr;
    queued_.clear();
    readbacks_.clear();
    {
        // Textures outlive the renderer (the cache, game globals): they forget their names so a
        // later renderer uploads them afresh.
        NameRegistry& r = names();
        std::lock_guard lock(r.mutex);
        for (Texture* t : r.uploaded) {
            glDeleteTextures(1, &t->glName);
            t->glName = 0;
            t->glVersion = 0;
        }
        for (auto& [t, fbo] : r.framebuffers) glDeleteFramebuffers(1, &fbo);
        if (!r.deadTextures.empty()) glDeleteTextures(static_cast<GLsizei>(r.deadTextures.size()), r.deadTextures.data());
        for (GLuint f : r.deadFramebuffers) glDeleteFramebuffers(1, &f);
        r.uploaded.clear();
        r.framebuffers.clear();
        r.deadTextures.clear();
        r.deadFramebuffers.clear();
        r.active = false;
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    program_.reset();
}

GLRenderer* GLRenderer::attached() {
    if (!Director::hasInstance()) return nullptr;
    return dynamic_cast<GLRenderer*>(Director::getInstance()->getRenderer());
}

void GLRenderer::freeDeadNames() {
    NameRegistry& r = names();
    std::vector<GLuint> textures, framebuffers;
    {
        std::lock_guard lock(r.mutex);
        textures.swap(r.deadTextures);
        framebuffers.swap(r.deadFramebuffers);
    }
    for (GLuint f : framebuffers) glDeleteFramebuffers(1, &f);
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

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
    if (screen.world.width <= 0 || screen.world.height <= 0)
        screen.world = Size(static_cast<float>(screen.pixelsWide), static_cast<float>(screen.pixelsHigh));
    targets_.clear();
    targets_.push_back(screen);
    bindTarget(targets_.back());
}

void GLRenderer::bindTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.pixelsWide, t.pixelsHigh);
    const float sx = 2.0f / t.world.width;
    const float sy = 2.0f / t.world.height;
    if (t.flipped)
        program_->setProjection(sx, -sy, -1.0f, 1.0f);
    else
        program_->setProjection(sx, sy, -1.0f, -1.0f);
    applyScissor(t);
}

void GLRenderer::applyScissor(const Target& t) {
    if (t.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& c = t.clips.back();
    const float kx = t.pixelsWide / t.world.width;
    const float ky = t.pixelsHigh / t.world.height;
    const int x0 = static_cast<int>(std::lround(c.getMinX() * kx));
    const int x1 = static_cast<int>(std::lround(c.getMaxX() * kx));
    int y0 = static_cast<int>(std::lround(c.getMinY() * ky));
    int y1 = static_cast<int>(std::lround(c.getMaxY() * ky));
    if (t.flipped) {
        const int top = t.pixelsHigh - y1;
        y1 = t.pixelsHigh - y0;
        y0 = top;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

unsigned GLRenderer::textureName(const Texture* texture) {
    if (!texture) return white_;
    auto* t = const_cast<Texture*>(texture);  // glName/glVersion are the renderer's fields
    if (t->glName != 0 && t->glVersion == t->version()) return t->glName;
    flush();  // quads already batched keep the pixels they were given
    const bool fresh = t->glName == 0;
    if (fresh) glGenTextures(1, &t->glName);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    const auto& px = t->pixels();
    const size_t needed = static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
    if (fresh || px.size() >= needed) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->getPixelsWide(), t->getPixelsHigh(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, px.size() >= needed ? px.data() : nullptr);
    }
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        NameRegistry& r = names();
        std::lock_guard lock(r.mutex);
        r.uploaded.insert(t);
    }
    t->glVersion = t->version();
    return t->glName;
}

RefPtr<Texture> GLRenderer::createTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
    return Texture::createFromRgba(width, height, clear.data());
}

unsigned GLRenderer::framebufferFor(Texture* target) {
    const bool fresh = target->glName == 0;
    const unsigned tex = textureName(target);
    NameRegistry& r = names();
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.framebuffers.find(target); it != r.framebuffers.end()) return it->second;
    }
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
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
        target->glVersion = target->version();
    }
    std::lock_guard lock(r.mutex);
    r.framebuffers[target] = fbo;
    return fbo;
}

void GLRenderer::beginTarget(Texture* target, Size worldSize) {
    if (!target || targets_.empty()) return;
    flush();
    Target t;
    t.fbo = framebufferFor(target);
    t.pixelsWide = target->getPixelsWide();
    t.pixelsHigh = target->getPixelsHigh();
    t.world = worldSize.width > 0 && worldSize.height > 0 ? worldSize : target->getContentSize();
    t.flipped = true;
    targets_.push_back(t);
    bindTarget(targets_.back());
}

void GLRenderer::endTarget() {
    if (targets_.size() <= 1) return;
    flush();
    targets_.pop_back();
    bindTarget(targets_.back());
}

void GLRenderer::clearTarget(Color4F c) {
    if (targets_.empty()) return;
    flush();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor(targets_.back());
}

std::vector<uint8_t> GLRenderer::readTargetPixels(int& width, int& height) {
    width = height = 0;
    if (targets_.empty()) return {};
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

void GLRenderer::batch(unsigned texture, BlendFactors blend) {
    if (texture == batchTexture_ && blend.src == batchBlend_.src && blend.dst == batchBlend_.dst) return;
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void GLRenderer::flush() {
    if (vertices_.empty()) return;
    countPixels();
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBlendFunc(batchBlend_.src, batchBlend_.dst);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(BatchVertex);
    glVertexAttribPointer(SpriteProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glVertexAttribPointer(SpriteProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glVertexAttribPointer(SpriteProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void GLRenderer::countPixels() {
    const Target& t = targets_.back();
    Rect clip(0, 0, t.world.width, t.world.height);
    if (!t.clips.empty()) {
        const Rect& c = t.clips.back();
        const float x0 = std::max(0.0f, c.getMinX()), x1 = std::min(t.world.width, c.getMaxX());
        const float y0 = std::max(0.0f, c.getMinY()), y1 = std::min(t.world.height, c.getMaxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    double area = 0;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const Vec2 corners[3] = {{vertices_[i].x, vertices_[i].y},
                                 {vertices_[i + 1].x, vertices_[i + 1].y},
                                 {vertices_[i + 2].x, vertices_[i + 2].y}};
        area += coveredArea(corners, 3, clip);
    }
    pixelsDrawn_ += area * (t.pixelsWide / t.world.width) * (t.pixelsHigh / t.world.height);
}

void GLRenderer::drawQuad(const QuadCommand& q) {
    if (!ready_ || targets_.empty()) return;
    const unsigned tex = textureName(q.texture);
    batch(tex, q.blend);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0: the rectangle's top row
    if (q.texture && q.texture->getPixelsWide() > 0 && q.texture->getPixelsHigh() > 0) {
        const float tw = static_cast<float>(q.texture->getPixelsWide());
        const float th = static_cast<float>(q.texture->getPixelsHigh());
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
    const BatchVertex vbl{bl.x, bl.y, u0, v1, r, g, b, a};
    const BatchVertex vbr{br.x, br.y, u1, v1, r, g, b, a};
    const BatchVertex vtl{tl.x, tl.y, u0, v0, r, g, b, a};
    const BatchVertex vtr{tr.x, tr.y, u1, v0, r, g, b, a};
    vertices_.insert(vertices_.end(), {vbl, vbr, vtl, vtl, vbr, vtr});
}

void GLRenderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const AffineTransform& world, BlendFactors blend) {
    if (!ready_ || targets_.empty() || vertices.size() < 3) return;
    batch(textureName(texture), blend);
    const size_t n = vertices.size() - vertices.size() % 3;
    vertices_.reserve(vertices_.size() + n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = world.apply({v.x, v.y});
        const uint8_t a = v.color.a;
        vertices_.push_back({p.x, p.y, v.u, v.v, premultiply(v.color.r, a), premultiply(v.color.g, a),
                             premultiply(v.color.b, a), a});
    }
}

void GLRenderer::pushClip(const Rect& worldRect) {
    if (targets_.empty()) return;
    flush();
    Target& t = targets_.back();
    Rect r = worldRect;
    if (!t.clips.empty()) {
        const Rect& o = t.clips.back();
        const float x0 = std::max(r.getMinX(), o.getMinX()), x1 = std::min(r.getMaxX(), o.getMaxX());
        const float y0 = std::max(r.getMinY(), o.getMinY()), y1 = std::min(r.getMaxY(), o.getMaxY());
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    t.clips.push_back(r);
    applyScissor(t);
}

void GLRenderer::popClip() {
    if (targets_.empty() || targets_.back().clips.empty()) return;
    flush();
    targets_.back().clips.pop_back();
    applyScissor(targets_.back());
}

void GLRenderer::enqueue(std::function<void(GLRenderer&)> work) {
    if (work) queued_.push_back(std::move(work));
}

void GLRenderer::runQueued() {
    // Work queued while this runs waits for the next rendering.
    std::vector<std::function<void(GLRenderer&)>> work;
    work.swap(queued_);
    for (auto& w : work) {
        w(*this);
        flush();
        while (targets_.size() > 1) endTarget();  // a piece of work left a target open
    }
}

void GLRenderer::renderQueued() {
    if (!ready_ || queued_.empty()) return;
    freeDeadNames();
    prepareState();
    runQueued();
    flush();
    targets_.clear();
}

void GLRenderer::readNextFrame(FrameReadback readback) {
    if (readback) readbacks_.push_back(std::move(readback));
}

}  // namespace eng
