// Screen capture: the next drawn frame lands in a PNG in the writable folder, and the callback
// comes on a later frame, on the main thread, with the full path; failures call back false.
#include <SDL_image.h>

#include <filesystem>
#include <thread>

#include "engine/render/BackgroundWriter.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/GLFixture.h"

namespace eng::test {
namespace {

struct Outcome {
    bool called = false;
    bool succeeded = false;
    std::string path;
    uint64_t frame = 0;
    std::thread::id thread;
};

CaptureCallback recordInto(Outcome& o) {
    return [&o](bool ok, const std::string& path) {
        o.called = true;
        o.succeeded = ok;
        o.path = path;
        o.frame = Director::getInstance()->getFrameIndex();
        o.thread = std::this_thread::get_id();
    };
}

using ScreenCaptureTest = GLFixture;

TEST_F(ScreenCaptureTest, theCallbackComesOnALaterFrameOnTheMainThreadWithTheFilesFullPath) {
    Scene* scene = runScene();
    auto top = solidSprite(kSize, 8, {255, 0, 0, 255});
    top->setAnchorPoint({0, 1});
    top->setPosition(0, kSize);  // a red band along the top of the screen
    scene->addChild(top);
    Outcome o;
    captureScreen(recordInto(o), "Screenshot1.png");
    driver().step();  // the frame that is captured
    const uint64_t drawnFrame = Director::getInstance()->getFrameIndex();
    EXPECT_FALSE(o.called);
    BackgroundWriter::instance().waitIdle();  // frames step faster than real time
    EXPECT_FALSE(o.called);                   // written, but the callback waits for a frame
    driver().step();
    ASSERT_TRUE(o.called);
    EXPECT_TRUE(o.succeeded);
    EXPECT_GT(o.frame, drawnFrame);
    EXPECT_EQ(o.thread, std::this_thread::get_id());
    EXPECT_EQ(o.path, driver().writablePath() + "Screenshot1.png");

    SDL_Surface* png = IMG_Load(o.path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_EQ(rgba->h, kSize);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);  // row 0 of the file is the top of the screen: red
    EXPECT_EQ(px[(kSize - 1) * rgba->pitch], 0);
    SDL_FreeSurface(rgba);
}

TEST_F(ScreenCaptureTest, aFailedWriteCallsBackWithFalse) {
    runScene();
    const std::string dir = driver().writablePath();
    std::filesystem::remove_all(dir);  // nowhere to write
    Outcome o;
    captureScreen(recordInto(o), "Screenshot1.png");
    driver().step();
    BackgroundWriter::instance().waitIdle();
    driver().step();
    ASSERT_TRUE(o.called);
    EXPECT_FALSE(o.succeeded);
    EXPECT_EQ(o.path, dir + "Screenshot1.png");
}

TEST_F(ScreenCaptureTest, aCallbackWhoseLayerHasGoneDoesNothing) {
    Scene* scene = runScene();
    auto layer = Node::create();
    scene->addChild(layer);
    int calls = 0;
    WeakPtr<Node> weak(layer.get());
    captureScreen([weak, &calls](bool, const std::string&) {
        if (weak) ++calls;
    }, "gone.png");
    layer->removeFromParent();
    layer = nullptr;
    driver().step();
    BackgroundWriter::instance().waitIdle();
    driver().step();
    EXPECT_EQ(calls, 0);
}

TEST(ScreenCaptureWithoutRenderer, callsBackWithFalseOnALaterFrame) {
    TestDriver driver({64, 64});
    Outcome o;
    captureScreen(recordInto(o), "Screenshot1.png");
    EXPECT_FALSE(o.called);
    driver.step();
    EXPECT_TRUE(o.called);
    EXPECT_FALSE(o.succeeded);
}

}  // namespace
}  // namespace eng::test
