/*
 * Checks how a sprite gets its texture and its size, from creation through replacement to a cache
 * purge. Sprites made from a file name find it through the search paths and take the image's pixel
 * size. Replacing by file name adopts the new image's size, while replacing by texture keeps the
 * size the sprite already had, unless it had none. The file cache, search paths, log sink and
 * director are shared by the whole process, so the fixture sets up what it needs and resets them
 * after each test.
 */
#include "engine/texture/Sprite.h"

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/texture/TextureCache.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({tmp.path()});
        // Discards the log lines that the missing and broken files would otherwise print.
        setLogSink([](const LogLine&) {}, false);
        // The two images differ in width and height, so a size check also tells which image is in
        // use.
        ASSERT_TRUE(test::writeImage(tmp / "small.png", 40, 20));
        ASSERT_TRUE(test::writeImage(tmp / "large.jpg", 100, 80, test::ImageKind::Jpeg));
        // The file exists and begins like a PNG, so the lookup succeeds and the failure has to
        // come from decoding.
        test::TempFolder::write(tmp / "broken.png", "\x89PNG but not really");
    }
    void TearDown() override {
        setLogSink(nullptr);
        TextureCache::instance().removeAllTextures();
        FileUtils::instance().setSearchPaths({});
        Director::destroyInstance();
    }
    test::TempFolder tmp;
};

TEST_F(SpriteTest, emptySpriteHasNoTextureNoSizeAndACentredAnchor) {
    auto s = Sprite::create();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_STREQ(s->typeName(), "Sprite");
    EXPECT_EQ(s->getOpacity(), 255);
}

TEST_F(SpriteTest, fromAFileTheSpriteIsTheImagesPixelSize) {
    // The same image is asked for by bare name and by full path. getFileName() must return the
    // name as it was given, not the path it resolved to.
    for (const std::string& name : {std::string("small.png"), tmp / "small.png"}) {
        SCOPED_TRACE(name);
        auto s = Sprite::create(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size(40, 20));
        EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 20));
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(s->getFileName(), name);
        EXPECT_EQ(s->getBlendFunc(), BlendFunc::kAlphaPremultiplied);
    }
}

TEST_F(SpriteTest, aMissingOrBrokenFileMakesNoSprite) {
    EXPECT_FALSE(Sprite::create("nothing.png"));
    EXPECT_FALSE(Sprite::create("broken.png"));
    EXPECT_FALSE(Sprite::create(""));
}

TEST_F(SpriteTest, fromATextureTheSpriteHasTheTexturesFullSize) {
    Texture* t = TextureCache::instance().addImage("large.jpg");
    auto s = Sprite::createWithTexture(t);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getTexture(), t);
    EXPECT_EQ(s->getContentSize(), Size(100, 80));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // A null texture still makes a sprite, an empty one, whereas a file that cannot be loaded
    // makes none.
    auto none = Sprite::createWithTexture(nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getContentSize(), Size());
}

TEST_F(SpriteTest, replacingByFileAdoptsTheNewImagesSize) {
    auto s = Sprite::create("small.png");
    // Set beforehand to show that taking a new content size leaves the scale alone.
    s->setScale(0.5f);
    EXPECT_TRUE(s->setTexture("large.jpg"));
    EXPECT_EQ(s->getContentSize(), Size(100, 80));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 100, 80));
    EXPECT_EQ(s->getFileName(), "large.jpg");
    EXPECT_EQ(s->getScale(), 0.5f);
}

TEST_F(SpriteTest, replacingByAMissingFileKeepsTheOldImage) {
    auto s = Sprite::create("small.png");
    Texture* before = s->getTexture();
    // The new image has to load before anything is replaced, so a failure returns false and leaves
    // texture, size and file name as they were.
    EXPECT_FALSE(s->setTexture("gone.png"));
    EXPECT_FALSE(s->setTexture("broken.png"));
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getFileName(), "small.png");
}

TEST_F(SpriteTest, replacingByTextureKeepsThePlaceholderSizeAndStretchesTheWholeTexture) {
    auto placeholder = Sprite::create("small.png");
    Texture* big = TextureCache::instance().addImage("large.jpg");
    // The texture rect becomes the full 100 x 80 while the content size stays 40 x 20, so the
    // image is squeezed by 2.5 across and 4 down, and a layout built around the placeholder does
    // not move.
    placeholder->setTexture(big);
    EXPECT_EQ(placeholder->getTexture(), big);
    EXPECT_EQ(placeholder->getContentSize(), Size(40, 20));
    EXPECT_EQ(placeholder->getTextureRect(), Rect(0, 0, 100, 80));

    // A decoded download has no file; clearing the texture keeps the size and draws nothing.
    const uint8_t px[] = {1, 2, 3, 255};
    // The temporary RefPtr is gone after this statement, so the sprite must hold a reference of
    // its own. The file name becomes empty because these pixels came from memory.
    placeholder->setTexture(Texture::createFromRgba(1, 1, px).get());
    EXPECT_EQ(placeholder->getContentSize(), Size(40, 20));
    EXPECT_EQ(placeholder->getFileName(), "");
    // The cast selects the overload that takes a texture rather than a file name.
    placeholder->setTexture(static_cast<Texture*>(nullptr));
    EXPECT_EQ(placeholder->getTexture(), nullptr);
    EXPECT_EQ(placeholder->getContentSize(), Size(40, 20));
}

TEST_F(SpriteTest, anEmptySpriteTakesTheSizeOfItsFirstTexture) {
    auto s = Sprite::create();
    // With no size to keep, the sprite takes the texture's, unlike the placeholder above.
    s->setTexture(TextureCache::instance().addImage("small.png"));
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
}

TEST_F(SpriteTest, theSpriteKeepsItsTextureAliveAfterThePurge) {
    auto s = Sprite::create("small.png");
    // This drops the cache's reference, so the sprite's own is what keeps the texture readable
    // below.
    TextureCache::instance().removeAllTextures();
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 40);
}

}  // namespace
}  // namespace eng
