#include "engine/texture/TexturePreloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"
#include "engine/texture/TextureCache.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

class TexturePreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({tmp.path()});
        setLogSink([this](const LogLine& l) { logLines.push_back(l.text); }, false);
    }
    void TearDown() override {
        preloader.stop();
        setLogSink(nullptr);
        cache.removeAllTextures();
        FileUtils::instance().setSearchPaths({});
    }
    // The file is rewritten at another size after its decode, so the size a load gives shows
    // whether the preloaded image was used or the file decoded again.
    void preloadThenRewrite(const std::string& name) {
        ASSERT_TRUE(test::writeImage(tmp / name, 4, 3));
        preloader.preload({name});
        preloader.waitUntilIdle();
        ASSERT_TRUE(test::writeImage(tmp / name, 2, 2));
    }
    TexturePreloader& preloader = TexturePreloader::instance();
    TextureCache& cache = TextureCache::instance();
    test::TempFolder tmp;
    std::vector<std::string> logLines;
};

TEST_F(TexturePreloaderTest, thePreloadedImageIsHandedOverOnceAndNotDecodedAgain) {
    preloadThenRewrite("title.png");
    Texture* first = cache.addImage("title.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(first->sourcePath(), tmp / "title.png");
    EXPECT_EQ(cache.addImage(tmp / "title.png"), first);
    // Handed over once: after the cache lets go, the file is decoded as it is now.
    cache.removeAllTextures();
    Texture* again = cache.addImage("title.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getPixelsWide(), 2);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TexturePreloaderTest, stopDiscardsWhatWasNotTaken) {
    preloadThenRewrite("poster.png");
    preloader.stop();
    Texture* t = cache.addImage("poster.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 2);
}

TEST_F(TexturePreloaderTest, anImageTheCacheHoldsIsNotDecodedAhead) {
    ASSERT_TRUE(test::writeImage(tmp / "held.png", 4, 3));
    RefPtr<Texture> held = cache.addImage("held.png");
    preloadThenRewrite("held.png");
    // Otherwise the stale copy would wait in the preloader for the cache to let go of the image.
    cache.removeAllTextures();
    Texture* t = cache.addImage("held.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 2);
}

TEST_F(TexturePreloaderTest, aFailedPreloadFallsBackToTheNormalLoadAndItsLogLine) {
    test::TempFolder::write(tmp / "broken.png", "not a png");
    preloader.preload({"broken.png", "nowhere.png"});
    preloader.waitUntilIdle();
    EXPECT_TRUE(logLines.empty()) << "the workers decode silently";
    const struct {
        const char* name;
        const char* logStart;
    } cases[] = {{"broken.png", "Texture: cannot load image"}, {"nowhere.png", "TextureCache: image file not found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        EXPECT_EQ(cache.addImage(c.name), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].rfind(c.logStart, 0), 0u) << logLines[0];
        // Mended later, the file loads.
        ASSERT_TRUE(test::writeImage(tmp / c.name, 2, 2));
        EXPECT_NE(cache.addImage(c.name), nullptr);
    }
}

// Run under ThreadSanitizer in CI: the cache takes, waits for and decodes images on the main
// thread while the workers are still decoding the rest.
class TexturePreloaderThreadTest : public TexturePreloaderTest {};

TEST_F(TexturePreloaderThreadTest, theCacheServesTheMainThreadWhileWorkersDecode) {
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back("image" + std::to_string(i) + ".png");
        ASSERT_TRUE(test::writeImage(tmp / names.back(), 64 + 8 * i, 32 + i));
    }
    ASSERT_TRUE(test::writeImage(tmp / "plain.png", 5, 7));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        preloader.preload(names);
        // The last image first: it is still queued or being decoded; the others come in any state.
        for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
            Texture* t = cache.addImage(names[i]);
            ASSERT_TRUE(t) << names[i];
            EXPECT_EQ(t->getPixelsWide(), 64 + 8 * i);
            EXPECT_EQ(t->getPixelsHigh(), 32 + i);
            Texture* plain = cache.addImage("plain.png");  // never preloaded
            ASSERT_TRUE(plain);
            EXPECT_EQ(plain->getPixelsWide(), 5);
            cache.removeUnusedTextures();
        }
        preloader.stop();
    }
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
}  // namespace eng
