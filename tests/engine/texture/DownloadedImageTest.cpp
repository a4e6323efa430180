// Images from outside the game: only PNG and JPEG, known by their first bytes, and refused by
// the size their header declares before anything is decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "engine/texture/ImageHeader.h"
#include "engine/texture/Texture.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/texture/TestImages.h"

namespace eng {
namespace {

using test::ImageKind;

// The pointer is into the string's own storage, so the string has to outlive its use.
const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Collects log lines, so tests can check the reason given for a refusal, and owns the folder that
// the sample images are written to.
class DownloadedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const LogLine& l) { logLines.push_back(l.text); }, false);
    }
    // The sink captured this fixture and has to go before the fixture is destroyed.
    void TearDown() override { setLogSink(nullptr); }
    // Writes an image with a real encoder and returns the file's bytes, the form in which a
    // download arrives. A failed write is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    std::string file(const char* name, int w, int h, ImageKind kind) {
        EXPECT_TRUE(test::writeImage(tmp / name, w, h, kind));
        return test::TempFolder::read(tmp / name);
    }
    test::TempFolder tmp;
    std::vector<std::string> logLines;
};

TEST_F(DownloadedImageTest, theHeaderGivesFormatAndDeclaredSizeWithoutDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        ImageHeader::Format format;
        int w, h;
    };
    // The extra segment goes in after the two-byte start marker. Its length 0x000A counts itself,
    // so 8 payload bytes follow, starting with FF C0. A reader that searched for that marker,
    // instead of skipping by segment length, would take the size from the payload and not 3 x 2.
    std::string withExif = file("e.jpg", 3, 2, ImageKind::Jpeg);
    // An APP1 segment before the frame, holding bytes that look like a frame header.
    withExif.insert(2, std::string("\xFF\xE1\x00\x0A\xFF\xC0\x00\x11\x08\x7F\x7F\x7F", 12));
    // The cut PNG keeps 20 bytes: 8 of signature, 8 of chunk length and type, and 4 of width, so
    // its height is missing. The overrunning JPEG segment claims 0x4000 = 16384 bytes in a file of
    // 6.
    const Case cases[] = {
        {"PNG", file("a.png", 7, 5, ImageKind::Png), true, ImageHeader::Format::Png, 7, 5},
        {"JPEG", file("b.jpg", 12, 9, ImageKind::Jpeg), true, ImageHeader::Format::Jpeg, 12, 9},
        {"JPEG with a segment before its frame", withExif, true, ImageHeader::Format::Jpeg, 3, 2},
        {"PNG declaring 8000 x 8000", test::pngDeclaring(8000, 8000), true, ImageHeader::Format::Png, 8000, 8000},
        {"JPEG declaring 8000 x 8000", test::jpegDeclaring(8000, 8000), true, ImageHeader::Format::Jpeg, 8000, 8000},
        {"PNG of width 0", test::pngDeclaring(0, 10), false, {}, 0, 0},
        {"PNG past 2^31 - 1", test::pngDeclaring(0x80000000u, 10), false, {}, 0, 0},
        {"PNG cut inside its header", test::pngDeclaring(10, 10).substr(0, 20), false, {}, 0, 0},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false, {}, 0, 0},
        {"JPEG segment running past the end", std::string("\xFF\xD8\xFF\xE0\x40\x00", 6), false, {}, 0, 0},
        {"SVG", test::svgDeclaring(8000, 8000), false, {}, 0, 0},
        {"GIF", "GIF89a\x01\x00\x01\x00", false, {}, 0, 0},
        {"BMP", "BM\x3a\x00\x00\x00", false, {}, 0, 0},
        {"empty", "", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = ImageHeader::read(bytesOf(c.bytes), c.bytes.size());
        ASSERT_EQ(header.has_value(), c.known);
        // Refused inputs stop here, so the format and size in their rows are only fillers.
        if (!header) continue;
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.w);
        EXPECT_EQ(header->height, c.h);
    }
    EXPECT_FALSE(ImageHeader::read(nullptr, 0));
}

TEST_F(DownloadedImageTest, onlyPngAndJpegWithinTheSideLimitBecomeTextures) {
    // The expected log texts below spell the limit out as 4096 x 4096, so a change to this
    // constant needs those strings changed too.
    constexpr int kMax = Texture::kMaxDownloadedImageSide;
    struct Case {
        const char* name;
        std::string bytes;
        int w;           // 0: refused
        const char* why;  // the log line's words when refused
    };
    // The limit is inclusive and applies to each side: 4096 x 1 loads, while 4097 x 1 and 1 x 4097
    // are refused despite their few pixels. The 8000 x 8000 files hold no decodable pixels, so
    // getting the size message rather than "cannot decode" proves the size is checked first. The
    // 16 x 16 one passes that check and fails in the decoder.
    const Case cases[] = {
        {"PNG", file("a.png", 9, 4, ImageKind::Png), 9, ""},
        {"JPEG", file("b.jpg", 16, 8, ImageKind::Jpeg), 16, ""},
        {"PNG as wide as the limit", test::pngBytes(kMax, 1, tmp / "max.png"), kMax, ""},
        {"PNG a pixel wider", test::pngBytes(kMax + 1, 1, tmp / "wide.png"), 0, "larger than 4096 x 4096"},
        {"PNG a pixel taller", test::pngBytes(1, kMax + 1, tmp / "tall.png"), 0, "larger than 4096 x 4096"},
        {"PNG declaring 8000 x 8000", test::pngDeclaring(8000, 8000), 0, "of 8000 x 8000 is larger"},
        {"JPEG declaring 8000 x 8000", test::jpegDeclaring(8000, 8000), 0, "of 8000 x 8000 is larger"},
        {"SVG", test::svgDeclaring(8000, 8000), 0, "is not a PNG or JPEG"},
        {"HTML", "<html><body>404</body></html>", 0, "is not a PNG or JPEG"},
        {"PNG header, broken pixels", test::pngDeclaring(16, 16), 0, "cannot decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines from the previous case would spoil the counts below.
        logLines.clear();
        auto t = Texture::createFromDownload(bytesOf(c.bytes), c.bytes.size());
        if (c.w == 0) {
            EXPECT_FALSE(t);
            // A refusal logs exactly one line. ASSERT stops the test before logLines[0] could be
            // read from an empty vector.
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_NE(logLines[0].find(c.why), std::string::npos) << logLines[0];
        } else {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->getPixelsWide(), c.w);
            EXPECT_TRUE(logLines.empty());
        }
    }
    EXPECT_FALSE(Texture::createFromDownload(nullptr, 0));
}

// The side limit belongs to createFromDownload() alone: a 4097-pixel-wide image loads through
// createFromFile().
TEST_F(DownloadedImageTest, aPackagedFileOverTheDownloadLimitStillLoads) {
    ASSERT_TRUE(test::writeImage(tmp / "wide.png", Texture::kMaxDownloadedImageSide + 1, 1));
    auto t = Texture::createFromFile(tmp / "wide.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), Texture::kMaxDownloadedImageSide + 1);
}

}  // namespace
}  // namespace eng
