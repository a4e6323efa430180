/*
 * Checks labels against SDL2_ttf itself: a label's size has to equal what the library measures for
 * the same text, font and point size. Colour and alignment are read from the pixels of the label's
 * texture, and drawing is captured by a RecordingRenderer. The later tests give it text that is
 * too large or not valid UTF-8, where the texture must stay within Texture's side limit and the
 * label must still be made.
 */
#include "engine/label/Label.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/testing/TestDriver.h"
#include "tests/engine/progress/RecordingRenderer.h"

namespace eng {
namespace {

// An absolute path, so these tests need the font installed there; sizes are compared with this
// same file.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The size SDL2_ttf itself gives a one-line text.
Size ttfSize(const std::string& text, int points) {
    // SDL2_ttf must already be initialised when this runs, since the helper does not do it.
    TTF_Font* f = TTF_OpenFont(kFont, points);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    TTF_CloseFont(f);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Leftmost column with any ink in pixel rows [y0, y1).
int firstInkColumn(const Texture& t, int y0, int y1) {
    const int w = t.getPixelsWide();
    // Starting at the width means rows without ink return w, one past the last column. A pixel is
    // four bytes with alpha last, hence the * 4 + 3 below.
    int best = w;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x)
            if (t.pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0 && x < best) best = x;
    return best;
}

class LabelTest : public ::testing::Test {
protected:
    TestDriver d;
};

TEST_F(LabelTest, itsSizeIsTheRenderedTextsAndFollowsTheString) {
    auto label = Label::createWithTTF("Cupcake Maker", kFont, 18);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), ttfSize("Cupcake Maker", 18));
    ASSERT_TRUE(label->getTexture());
    EXPECT_EQ(label->getTexture()->getContentSize(), label->getContentSize());

    label->setString("Cupcake Maker Deluxe");
    EXPECT_EQ(label->getContentSize(), ttfSize("Cupcake Maker Deluxe", 18));
    label->setString("");
    // An empty string goes back to a zero size, and drawing such a label adds no quad at all.
    EXPECT_EQ(label->getContentSize(), Size());

    testing::RecordingRenderer r;
    label->draw(r, AffineTransform::identity());
    EXPECT_TRUE(r.quads.empty());
}

TEST_F(LabelTest, drawsItsTextInItsColourAtItsSize) {
    auto label = Label::createWithTTF("Ab", kFont, 24);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0.5f});
    testing::RecordingRenderer r;
    label->draw(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].size, label->getContentSize());
    // Black ink: every covered pixel has no colour (premultiplied black is 0, 0, 0, a).
    bool ink = false;
    const auto& px = label->getTexture()->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        // Uncovered pixels say nothing about the text colour. The ink flag makes sure that at
        // least one pixel was really compared, as a blank texture would otherwise pass.
        if (px[i + 3] == 0) continue;
        ink = true;
        EXPECT_EQ(px[i] + px[i + 1] + px[i + 2], 0);
    }
    EXPECT_TRUE(ink);
}

TEST_F(LabelTest, linesAreAlignedWithinTheWidestLine) {
    const std::string text = "i\nwwwwwwww";
    auto left = Label::createWithTTF(text, kFont, 20, TextHAlignment::Left);
    ASSERT_TRUE(left);
    TTF_Font* f = TTF_OpenFont(kFont, 20);
    const int skip = TTF_FontLineSkip(f), height = TTF_FontHeight(f);
    TTF_CloseFont(f);
    auto centre = Label::createWithTTF(text, kFont, 20, TextHAlignment::Center);
    auto right = Label::createWithTTF(text, kFont, 20, TextHAlignment::Right);
    // The widest line sets the width. The first line contributes the line skip and the last one
    // the full font height.
    EXPECT_EQ(left->getContentSize(), Size(ttfSize("wwwwwwww", 20).width, static_cast<float>(skip + height)));
    const int w = left->getTexture()->getPixelsWide();
    // Rows 0 to skip hold only the narrow "i", so its first ink column shows where that line was
    // placed: near 0, near w / 2 or near w. One width serves all three labels because their text
    // is the same.
    const int l = firstInkColumn(*left->getTexture(), 0, skip);
    const int c = firstInkColumn(*centre->getTexture(), 0, skip);
    const int rr = firstInkColumn(*right->getTexture(), 0, skip);
    EXPECT_LT(l, w / 4);
    EXPECT_GT(c, w / 3);
    EXPECT_LT(c, 2 * w / 3);
    EXPECT_GT(rr, 3 * w / 4);
}

TEST_F(LabelTest, thePackagedFontOpensByName) {
    // A bare file name here, where the other tests pass a full path.
    auto label = Label::createWithTTF("More Games", "Arial_Rounded_MT_Bold.ttf", 18);
    ASSERT_TRUE(label);
    EXPECT_GT(label->getContentSize().width, 0);
}

TEST_F(LabelTest, aMissingFontGivesNoLabel) {
    EXPECT_FALSE(Label::createWithTTF("x", "No_Such_Font.ttf", 18));
    // Besides returning null, the failure leaves the font's name in the log.
    EXPECT_TRUE(d.logged("No_Such_Font.ttf"));
}

// --- text from outside: bounded texture, invalid bytes ---

class LabelLimitTest : public LabelTest {
protected:
    // The limit is static, so a case's 300 would carry over into later tests; 0 brings back the
    // default.
    void TearDown() override { Texture::setMaxTextureSide(0); }
};

TEST_F(LabelLimitTest, theTextureNeverExceedsTheMaximumSideWhateverTheText) {
    struct Case {
        const char* name;
        std::string text;
        int maxSide;  // 0: the safe default
        bool oneLine;
    };
    std::string manyLines;
    for (int i = 0; i < 5000; ++i) manyLines += "line\n";
    const Case cases[] = {
        {"a 200 KB name", std::string(200000, 'W'), 0, true},
        {"a 200 KB name, small limit", std::string(200000, 'W'), 300, true},
        {"five thousand lines", manyLines, 0, false},
        {"a long line among many", std::string(50000, 'M') + "\n" + manyLines, 300, false},
        {"two-byte characters", [] { std::string s; for (int i = 0; i < 20000; ++i) s += "\xC3\xA9"; return s; }(), 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture::setMaxTextureSide(c.maxSide);
        // Read back rather than taken from the case, where 0 stands for the default and not for a
        // side of zero.
        const int limit = Texture::maxTextureSide();
        // Forgets the previous case's messages, so the "cut to fit" check below can only be met by
        // this label.
        d.clearRecords();
        auto label = Label::createWithTTF(c.text, kFont, 18);
        ASSERT_TRUE(label);
        Texture* t = label->getTexture();
        ASSERT_TRUE(t);
        EXPECT_LE(t->getPixelsWide(), limit);
        EXPECT_LE(t->getPixelsHigh(), limit);
        EXPECT_EQ(label->getContentSize(), t->getContentSize());
        // A long line is cut where it reaches the edge, not far short of it.
        if (c.oneLine) {
            // The slack covers the character that no longer fitted. With a limit of 300 the width
            // has to lie in 261..300.
            EXPECT_GT(t->getPixelsWide(), limit - 40);
        }
        EXPECT_TRUE(d.logged("Label: text cut to fit"));
        // Only the picture is cut; the label keeps the full string.
        EXPECT_EQ(label->getString(), c.text);
    }
    Texture::setMaxTextureSide(0);
    EXPECT_EQ(Texture::maxTextureSide(), Texture::kSafeMaxTextureSide);
}

TEST_F(LabelLimitTest, aTextThatFitsIsNotCut) {
    Texture::setMaxTextureSide(300);
    const std::string text = "Cupcake Maker\nDeluxe";
    auto label = Label::createWithTTF(text, kFont, 18);
    ASSERT_TRUE(label);
    // The longer first line gives the width, measured on its own.
    EXPECT_EQ(label->getContentSize().width, ttfSize("Cupcake Maker", 18).width);
    EXPECT_FALSE(d.logged("Label: text cut to fit"));
}

TEST_F(LabelTest, bytesThatAreNotUtf8DrawAsReplacementCharacters) {
    // The literal is split after \x80 because the "c" and "a" of "cake" are hex digits and would
    // join the escape. The three bad bytes, 80, C0 and AF, become three replacement characters.
    auto label = Label::createWithTTF("Cup\x80" "cake \xC0\xAF", kFont, 18);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), ttfSize("Cup\xEF\xBF\xBD" "cake \xEF\xBF\xBD\xEF\xBF\xBD", 18));
}

}  // namespace
}  // namespace eng
