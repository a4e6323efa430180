// Pixel-test fixture: a clean engine (TestDriver) at a small visible size with a headless GL ES
// context and the GL renderer attached, plus helpers to make solid sprites and read pixels back.
// Tests skip, saying why, where no GL context can be had.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace eng::test {

// Channels equal within a tolerance, for readable failures.
inline ::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 2) {
    const int d[4] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a << ") want (" << +want.r
                   << "," << +want.g << "," << +want.b << "," << +want.a << ")";
    return ::testing::AssertionSuccess();
}

class GLFixture : public ::testing::Test {
public:
    static constexpr int kSize = 64;

protected:
    void SetUp() override { start({kSize, kSize}); }

    void TearDown() override {
        Director::destroyInstance();
        renderer_.reset();
        context_.reset();
        driver_.reset();
    }

    // (Re)starts the engine at a visible size with a context of that size.
    void start(Size size) {
        TearDown();
        driver_ = std::make_unique<TestDriver>(size);
        context_ = OffscreenContext::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!context_) GTEST_SKIP() << "no headless GL ES 2.0 context (SDL offscreen driver) on this machine";
        renderer_ = std::make_unique<GLRenderer>(*context_);
        if (!renderer_->isReady()) GTEST_SKIP() << "the GL ES context cannot build the renderer's shaders";
        Director::getInstance()->setRenderer(renderer_.get());
    }

    TestDriver& driver() { return *driver_; }
    GLRenderer& renderer() { return *renderer_; }

    // A scene made running (one frame stepped).
    Scene* runScene() {
        auto scene = Scene::create();
        driver_->runScene(scene);
        return scene.get();
    }

public:
    static RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
        }
        return Texture::createFromRgba(w, h, px.data());
    }

    static RefPtr<Sprite> solidSprite(int w, int h, Color4B c) {
        return Sprite::createWithTexture(solidTexture(w, h, c));
    }

    // Screen pixel at GL coordinates (origin bottom-left) of the frame last drawn.
    static Color4B screenPixel(int x, int y) {
        uint8_t p[4] = {};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

protected:
    // Premultiplied RGBA of a target texture (a render texture's), top row first.
    std::vector<uint8_t> readTexture(Texture* texture, int& w, int& h) {
        std::vector<uint8_t> px;
        renderer_->enqueue([&](GLRenderer& r) {
            r.beginTarget(texture, texture->getContentSize());
            px = r.readTargetPixels(w, h);
            r.endTarget();
        });
        renderer_->renderQueued();
        return px;
    }

public:
    // Pixel of an image row-major RGBA buffer, (x, y) from the top-left.
    static Color4B at(const std::vector<uint8_t>& px, int w, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

protected:
    std::unique_ptr<TestDriver> driver_;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GLRenderer> renderer_;
};

}  // namespace eng::test
