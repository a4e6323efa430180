/*
 * Exercises Texture creation from files, encoded bytes and raw RGBA, and what happens to a texture
 * afterwards: its version and its destroy hook. The tests write their images into a temporary
 * folder, decode them and compare size, pixels and source path. The fixture routes log output into
 * a list of lines, so a test can demand silence on success or an exact number of lines on failure.
 * The last test decodes on eight threads at once.
 */
#include "engine/texture/Texture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/system/Log.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

using test::ImageKind;

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const LogLine& l) { logLines.push_back(l.text); }, false);
    }
    // The sink captures this fixture, so it has to be removed before the fixture dies. The destroy
    // hook is static and would otherwise carry over into the next test.
    void TearDown() override {
        setLogSink(nullptr);
        Texture::onDestroy = nullptr;
    }
    test::TempFolder tmp;
    std::vector<std::string> logLines;
};

TEST_F(TextureTest, decodesPngAndJpegAtTheirPixelSize) {
    struct Case { const char* name; ImageKind kind; int w, h; };
    const Case cases[] = {{"a.png", ImageKind::Png, 7, 5}, {"b.jpg", ImageKind::Jpeg, 12, 9}, {"c.png", ImageKind::Png, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeImage(tmp / c.name, c.w, c.h, c.kind));
        auto t = Texture::createFromFile(tmp / c.name);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getPixelsHigh(), c.h);
        EXPECT_EQ(t->getContentSize(), Size(static_cast<float>(c.w), static_cast<float>(c.h)));
        // Four bytes per pixel with no row padding: 7 x 5 gives 140 bytes.
        EXPECT_EQ(t->pixels().size(), static_cast<size_t>(c.w * c.h * 4));
        EXPECT_EQ(t->sourcePath(), tmp / c.name);
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureTest, pixelsArePremultipliedRgbaWithRowZeroAtTheTop) {
    ASSERT_TRUE(test::writeImage(tmp / "p.png", 3, 2, ImageKind::Png, {200, 100, 50, 128}, {10, 20, 30, 255}));
    auto t = Texture::createFromFile(tmp / "p.png");
    ASSERT_TRUE(t);
    const auto& px = t->pixels();
    // The second colour is expected first in memory and the other one last, which fixes the row
    // order. Its alpha of 255 leaves the colour unchanged by premultiplying.
    EXPECT_EQ((std::vector<uint8_t>(px.begin(), px.begin() + 4)), (std::vector<uint8_t>{10, 20, 30, 255}));
    // Bottom-right pixel: (200, 100, 50) times 128/255.
    EXPECT_EQ((std::vector<uint8_t>(px.end() - 4, px.end())), (std::vector<uint8_t>{100, 50, 25, 128}));
}

TEST_F(TextureTest, missingOrUndecodableFileGivesNullAndOneLogLine) {
    test::TempFolder::write(tmp / "garbage.png", "this is not an image at all");
    test::TempFolder::write(tmp / "empty.png", "");
    ASSERT_TRUE(test::writeImage(tmp / "whole.png", 16, 16));
    // Half of a valid file still begins like a PNG, so this case fails partway through decoding
    // and not at the signature.
    const std::string whole = test::TempFolder::read(tmp / "whole.png");
    test::TempFolder::write(tmp / "truncated.png", whole.substr(0, whole.size() / 2));

    for (const char* name : {"missing.png", "garbage.png", "empty.png", "truncated.png"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        EXPECT_FALSE(Texture::createFromFile(tmp / name));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    }
}

TEST_F(TextureTest, decodesFromBytesAndRejectsBadBytes) {
    ASSERT_TRUE(test::writeImage(tmp / "b.png", 9, 4));
    const std::string bytes = test::TempFolder::read(tmp / "b.png");
    auto t = Texture::createFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 9);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_TRUE(t->sourcePath().empty());

    const std::string junk = "<html>404</html>";
    EXPECT_FALSE(Texture::createFromBytes(reinterpret_cast<const unsigned char*>(junk.data()), junk.size()));
    EXPECT_FALSE(Texture::createFromBytes(nullptr, 0));
    // One line for the junk and one for the null input; the good decode added none.
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(TextureTest, createFromRgbaPremultipliesAndRejectsEmptyImages) {
    // A fully transparent white pixel becomes four zeros, while the opaque red one keeps its
    // values.
    const uint8_t rgba[] = {255, 255, 255, 0, 255, 0, 0, 255};
    auto t = Texture::createFromRgba(2, 1, rgba);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{0, 0, 0, 0, 255, 0, 0, 255}));
    EXPECT_FALSE(Texture::createFromRgba(0, 1, rgba));
    EXPECT_FALSE(Texture::createFromRgba(2, 1, nullptr));
}

TEST_F(TextureTest, changingPixelsRaisesTheVersion) {
    const uint8_t rgba[] = {1, 2, 3, 255};
    auto t = Texture::createFromRgba(1, 1, rgba);
    const uint64_t before = t->version();
    t->mutablePixels()[0] = 9;
    EXPECT_GT(t->version(), before);
}

TEST_F(TextureTest, destroyHookSeesTheTextureGo) {
    // Static because the hook's lambda captures nothing and so cannot reach an ordinary local. The
    // list outlives one run of the test, hence the clear.
    static std::vector<const Texture*> destroyed;
    destroyed.clear();
    Texture::onDestroy = [](Texture* t) { destroyed.push_back(t); };
    const uint8_t rgba[] = {1, 2, 3, 255};
    auto t = Texture::createFromRgba(1, 1, rgba);
    // Kept for comparing addresses; the object is gone once the reference is dropped below.
    const Texture* raw = t.get();
    t = nullptr;
    EXPECT_EQ(destroyed, std::vector<const Texture*>{raw});
}

TEST_F(TextureTest, ThreadDecodesOnSeveralThreadsAtOnce) {
    ASSERT_TRUE(test::writeImage(tmp / "t.png", 33, 17));
    ASSERT_TRUE(test::writeImage(tmp / "t.jpg", 20, 10, ImageKind::Jpeg));
    const std::string bytes = test::TempFolder::read(tmp / "t.png");
    std::vector<int> ok(8, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Threads 0, 3 and 6 decode the PNG file, 1, 4 and 7 the JPEG, 2 and 5 the bytes in
        // memory. Each writes its own element of ok, so the counters need no lock.
        threads.emplace_back([&, i] {
            for (int n = 0; n < 10; ++n) {
                RefPtr<Texture> t;
                if (i % 3 == 0) t = Texture::createFromFile(tmp / "t.png");
                else if (i % 3 == 1) t = Texture::createFromFile(tmp / "t.jpg");
                else t = Texture::createFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
                if (t && t->getPixelsWide() == (i % 3 == 1 ? 20 : 33)) ++ok[i];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(ok, std::vector<int>(8, 10));
}

}  // namespace
}  // namespace eng
