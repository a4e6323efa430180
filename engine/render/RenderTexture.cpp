/*
 * Turns clears, node visits and saves into closures queued on the attached GL renderer, each of
 * which binds the target, does its work and unbinds it again. A visit is recorded into a
 * DrawRecorder at once and replayed when the queue runs. The texture behind the node is made on
 * first use by targetTexture(), which clear(), visit() and saveToFile() all go through, while
 * draw() only shows what exists. The begin() and end() calls touch no GL state: they just open and
 * close the period in which visit() is accepted.
 */
#include "engine/render/RenderTexture.h"

#include <memory>

#include "engine/files/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/system/Log.h"
#include "engine/texture/Texture.h"

namespace eng {
namespace {

// Refuses separators and the two dot names, so that the folder joined with the name stays inside
// that folder: "a.png" passes, "x/a.png" does not.
bool isBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    // adopt() takes over the reference the new object starts with; on a failed init the RefPtr
    // releases the node.
    auto rt = RefPtr<RenderTexture>::adopt(new RenderTexture());
    if (!rt->initWithSize(width, height)) return nullptr;
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: cannot make a %d x %d render texture", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

Texture* RenderTexture::targetTexture() {
    // Only a GL renderer draws into it; headless, the node keeps its size and no pixels.
    if (!texture_ && GLRenderer::attached()) texture_ = GLRenderer::createTargetTexture(width_, height_);
    return texture_.get();
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::clear(float r, float g, float b, float a) {
    GLRenderer* gl = GLRenderer::attached();
    if (!gl || !targetTexture()) return;
    // The closure holds its own reference and a copy of the size, so the node may be destroyed
    // before the queue runs.
    RefPtr<Texture> target = texture_;
    const Size size = getContentSize();
    gl->enqueue([target, size, c = Color4F{r, g, b, a}](GLRenderer& renderer) {
        renderer.beginTarget(target.get(), size);
        renderer.clearTarget(c);
        renderer.endTarget();
    });
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::visit(Node* node) {
    if (!node) return;
    if (!drawing_) {
        log("RenderTexture: visit outside begin/end draws nothing");
        return;
    }
    GLRenderer* gl = GLRenderer::attached();
    if (!gl || !targetTexture()) return;
    auto recording = std::make_shared<DrawRecorder>();
    recording->recordTree(node);
    // A node that records no drawing costs no target switch.
    if (recording->empty()) return;
    RefPtr<Texture> target = texture_;
    const Size size = getContentSize();
    gl->enqueue([target, size, recording](GLRenderer& renderer) {
        renderer.beginTarget(target.get(), size);
        recording->replay(renderer, target.get());
        renderer.endTarget();
    });
}

// True means only that the save is queued; a failed write shows up later, in the log.
bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
    const std::string dir = FileUtils::instance().getWritablePath();
    if (!isBareFileName(fileName) || dir.empty()) {
        log("RenderTexture: cannot save to \"%s\" (a file name in the writable folder is needed)",
            fileName.c_str());
        return false;
    }
    GLRenderer* gl = GLRenderer::attached();
    if (!gl || !targetTexture()) {
        log("RenderTexture: no renderer, %s not saved", fileName.c_str());
        return false;
    }
    RefPtr<Texture> target = texture_;
    const Size size = getContentSize();
    // The folder and the name are joined without a separator, so the writable path has to end with
    // one.
    gl->enqueue([target, size, path = dir + fileName, format](GLRenderer& renderer) {
        renderer.beginTarget(target.get(), size);
        int w = 0, h = 0;
        std::vector<uint8_t> px = renderer.readTargetPixels(w, h);
        renderer.endTarget();
        if (!writeImageFile(path, w, h, px, format)) log("RenderTexture: saving %s failed", path.c_str());
    });
    return true;
}

// The queue belongs to the renderer, not to this node, so work queued for other textures is
// carried out as well.
void RenderTexture::render() {
    if (GLRenderer* gl = GLRenderer::attached()) gl->renderQueued();
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world) {
    // Nothing has used the texture yet, so there is no picture; drawing does not create one.
    if (!texture_) return;
    QuadCommand q;
    q.texture = texture_.get();
    q.texRect = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    q.size = getContentSize();
    q.world = world;
    // White leaves the texture's colours as they are, and the node's opacity fades the whole
    // picture.
    q.color = Color4B{255, 255, 255, getOpacity()};
    renderer.drawQuad(q);
}

}  // namespace eng
