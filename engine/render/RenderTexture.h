// A node that is also a picture you can draw into: an RGBA8 texture of width x height pixels
// behind a framebuffer. Main thread only.
//
// clear(), the nodes drawn by visit() between begin() and end(), and saveToFile() are queued and
// carried out at the next rendering in the order asked, or at once by render(). A visit keeps
// what the node and its subtree look like at the moment of the visit (later changes to them do
// not show), each drawn with its transform relative to its parent, the parent's origin being the
// texture's bottom-left corner.
//
// In the scene the node draws its texture at its content size (anchor 0.5, 0.5) with the
// premultiplied blend, so what has been erased from it shows the scene behind.
//
// With no GL renderer attached (tests without pixels) the node keeps its size and accepts every
// call; nothing is drawn and saveToFile() writes nothing (it logs and returns false).
#pragma once

#include <string>

#include "engine/render/ImageFormat.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;
class DrawRecorder;

class RenderTexture : public Node {
public:
    // Null, with a log line, for an empty size.
    static RefPtr<RenderTexture> create(int width, int height);
    ~RenderTexture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The GL texture drawn into (null until a GL renderer is attached and the texture is used).
    Texture* getTexture() const { return texture_.get(); }

    // Straight colour 0..1.
    void clear(float r, float g, float b, float a);
    void begin();
    void visit(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }
    // Saves the picture into the writable folder under `fileName` (a bare file name): JPEG
    // without alpha or PNG with alpha. True when the save was queued.
    bool saveToFile(const std::string& fileName, ImageFormat format);
    // Carries out every queued clear, draw and save now.
    void render();

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* typeName() const override { return "RenderTexture"; }

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    Texture* targetTexture();

    int width_ = 0, height_ = 0;
    RefPtr<Texture> texture_;
    bool drawing_ = false;
};

}  // namespace eng
