/*
 * Checks which textures the cache shares, which it keeps and when it reads a file again. A name is
 * resolved to a path first, so different spellings of one file lead to one texture, and failed
 * loads leave no entry. The cache holds a reference to each texture, and removeUnusedTextures()
 * drops those that nobody else holds, whether the holder is a sprite or a plain RefPtr. The cache
 * is one object for the whole process, so the tests' exact counts depend on the fixture emptying
 * it after each test.
 */
#include "engine/texture/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/system/Log.h"
#include "engine/texture/Sprite.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({tmp.path()});
        // The lines are kept because one test counts them. The sink captures this fixture, so
        // TearDown removes it first.
        setLogSink([this](const LogLine& l) { logLines.push_back(l.text); }, false);
    }
    void TearDown() override {
        setLogSink(nullptr);
        TextureCache::instance().removeAllTextures();
        FileUtils::instance().setSearchPaths({});
        Director::destroyInstance();
    }
    TextureCache& cache = TextureCache::instance();
    test::TempFolder tmp;
    std::vector<std::string> logLines;
};

TEST_F(TextureCacheTest, aBareNameAndItsFullPathShareOneTexture) {
    ASSERT_TRUE(test::writeImage(tmp / "icon.png", 4, 3));
    // The returned pointer is plain and holds no reference, so it is good only while the cache or
    // another owner keeps the texture.
    Texture* byName = cache.addImage("icon.png");
    ASSERT_TRUE(byName);
    EXPECT_EQ(cache.addImage(tmp / "icon.png"), byName);
    EXPECT_EQ(cache.getTextureForKey("icon.png"), byName);
    EXPECT_EQ(byName->sourcePath(), tmp / "icon.png");
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, missingAndBrokenFilesAreNotCachedAndLogOnce) {
    test::TempFolder::write(tmp / "broken.png", "not a png");
    for (const char* name : {"nowhere.png", "broken.png"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        EXPECT_EQ(cache.addImage(name), nullptr);
        // One line for each failure, so the lookup and the decoder must not both report the same
        // file.
        EXPECT_EQ(logLines.size(), 1u);
    }
    EXPECT_EQ(cache.size(), 0u);
    // Written later, the file loads: a failure is not remembered.
    ASSERT_TRUE(test::writeImage(tmp / "nowhere.png", 2, 2));
    EXPECT_NE(cache.addImage("nowhere.png"), nullptr);
}

TEST_F(TextureCacheTest, purgeKeepsTexturesANodeStillHoldsAndFreesTheOthers) {
    ASSERT_TRUE(test::writeImage(tmp / "kept.png", 4, 4));
    ASSERT_TRUE(test::writeImage(tmp / "dropped.png", 4, 4));
    // The root holds the sprite and the sprite holds its texture, which is what keeps kept.png in
    // use.
    auto root = Node::create();
    root->addChild(Sprite::create("kept.png"));
    // The sprite dies at the end of this statement, but its texture stays in the cache until a
    // purge.
    Sprite::create("dropped.png");  // made and thrown away
    // Held by a global for the run, like the downloaded icons.
    RefPtr<Texture> global = cache.addImage(tmp / "dropped.png");
    // Letting go of the last outside reference makes the texture unused again. While global was
    // set, the purge would have kept it.
    global = nullptr;
    // Both entries must be present before the purge, or the missing one below would prove nothing.
    ASSERT_EQ(cache.size(), 2u);

    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache.size(), 1u);

    // Removing the child destroys its sprite and with it the last outside reference, so the second
    // purge empties the cache.
    root->removeAllChildren();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, purgeKeepsATextureHeldOutsideAnyNode) {
    ASSERT_TRUE(test::writeImage(tmp / "held.png", 4, 4));
    // No node is involved here: a reference from plain code is enough to survive the purge.
    RefPtr<Texture> held = cache.addImage("held.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
}

TEST_F(TextureCacheTest, aRewrittenFileIsDecodedAgainOnceThePurgeHasDroppedTheOldImage) {
    const std::string shot = tmp / "Screenshot1.png";
    ASSERT_TRUE(test::writeImage(shot, 10, 10));
    auto first = Sprite::create(shot);
    ASSERT_TRUE(first);
    // The file changes on disk while first still holds the old 10 x 10 image.
    ASSERT_TRUE(test::writeImage(shot, 20, 30));
    // Still shown by a node: the cache serves the image it has.
    EXPECT_EQ(Sprite::create(shot)->getContentSize(), Size(10, 10));

    // Both steps are needed. Without the release the purge would keep the texture, and without the
    // purge the cache would go on serving the 10 x 10 image.
    first = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(Sprite::create(shot)->getContentSize(), Size(20, 30));
}

TEST_F(TextureCacheTest, removeAllTexturesEmptiesTheCacheButNotTheSprites) {
    ASSERT_TRUE(test::writeImage(tmp / "a.png", 5, 6));
    auto s = Sprite::create("a.png");
    // Unlike removeUnusedTextures(), this also drops entries still in use. The sprite's texture
    // lives on, but the cache no longer knows it.
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 5);
}

}  // namespace
}  // namespace eng
