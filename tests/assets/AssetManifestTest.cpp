// The placeholder asset set: every packaged name the game code loads is in the manifest, the
// generated files exist, and the sizes that hit boxes, drop zones and child positions depend on
// hold in the generated images.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/PackagedNames.h"
#include "tools/assetgen/Manifest.h"

namespace {

namespace fs = std::filesystem;
using assetgen::Manifest;
using assets_test::fileNameLiterals;
using assets_test::fileNameLiteralsUnder;
using assets_test::unpackagedNames;

// Checks the game's assets from three sides: the file names found in the source, the entries of
// the manifest, and the bytes of the generated files. The manifest is read once and shared by the
// tests, while the files are opened afresh for each check. The two size tables go through expand
// to get real names and through pngSize to get real dimensions; an unreadable image comes back as
// -1 by -1, which the size checks turn into a failure. The last two tests look inside the
// particle, atlas and skeleton files for names that must lead to something that exists.
const fs::path kSourceDir = CUPCAKE_SOURCE_DIR;
// The generated files are looked up here, whereas the manifest and the scanned code come from the
// source folder.
const fs::path kAssetDir = CUPCAKE_ASSET_DIR;

// Files the game writes into its writable folder at run time; they are not packaged.
const std::vector<std::string> kWritable = {"moregame.json",   "bannerFile.json",   "singlegame.json", "webPoster%d.png",
                                            "Screenshot1.png", "RenderedImage.jpg", "settings.json"};

// Loaded at the first call and kept for the whole run, so references to its entries stay valid
// from test to test.
const Manifest& manifest() {
  static const Manifest m = Manifest::load((kSourceDir / "assets" / "manifest.txt").string());
  return m;
}

std::vector<std::string> manifestNames() {
  std::vector<std::string> names;
  for (const auto& e : manifest().entries()) names.push_back(e.name);
  return names;
}

// A file that can't be opened gives an empty string, not an error, so callers must check the size
// or content. Binary mode keeps the bytes as they are on disk, which the PNG and MP3 checks need.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The -1 defaults mean "no readable PNG"; no real image can have that size.
struct PngSize {
  int w = -1, h = -1;
};

// Reads only the header. A PNG starts with an 8-byte signature, then the IHDR chunk's length and
// name, 4 bytes each, so the width sits at byte 16 and the height at byte 20.
PngSize pngSize(const std::string& name) {
  const std::string bytes = readFile(kAssetDir / name);
  // 24 bytes is just enough to hold both numbers. The compare starts at 1 because the signature's
  // first byte is not a letter.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
  const auto be32 = [&](std::size_t at) {
    // Each byte is made unsigned first; a signed char of 0x80 or more would otherwise spread its
    // sign over the higher bits. The bytes 00 00 03 00 give 3 x 256 = 768.
    return static_cast<int>((std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
                            (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3])));
  };
  return {be32(16), be32(20)};
}

// "cone_%d.png" over 1..6, or one name when first == last == -1.
std::vector<std::string> expand(const std::string& pattern, int first, int last) {
  // Only first is tested, so a negative first returns the pattern untouched whatever last is.
  if (first < 0) return {pattern};
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) {
    std::string s = pattern;
    // Replaces the first %d only. A pattern with a range must contain one: without it find returns
    // npos and replace throws.
    s.replace(s.find("%d"), 2, std::to_string(i));
    out.push_back(s);
  }
  return out;
}

// The expected list is in source order and holds the unescaped text, so the escaped quote comes
// back as a plain one. The quote in the char literal is a trap: taken as the start of a string, it
// would shift every literal after it. The outer raw string uses the src delimiter because the
// sample itself contains a raw string's closing mark.
TEST(AssetManifest, scannerFindsPackagedNamesInLiteralsButNotInComments) {
  const std::string source = R"src(
    // "commented_out.png" is not loaded
    /* nor "blocked.mp3" */
    auto a = Sprite::create("scene_bg.png");
    playEffect("main panel tap.mp3");
    auto b = format("cone_%d.png", i);
    const char* c = "quote\"inside.plist";
    auto d = R"(raw name.json)";
    char e = '"';
    log("not a file name");
    auto f = "food_loading_screen.atlas";
  )src";
  EXPECT_EQ(fileNameLiterals(source),
            (std::vector<std::string>{"scene_bg.png", "main panel tap.mp3", "cone_%d.png", "quote\"inside.plist",
                                      "raw name.json", "food_loading_screen.atlas"}));
}

// Shows how placeholders match. "cone_%d.png" and "cone_%02d.png" both pass because numbered cones
// are packaged, while "horn%d.png" has no packaged number and is reported. It works from the other
// side too: "webPoster3.png" is excused by the writable pattern "webPoster%d.png".
TEST(AssetManifest, aNameMissingFromTheManifestIsReported) {
  const std::vector<std::string> packaged = {"cone_1.png", "cone_2.png", "button.mp3"};
  const std::vector<std::string> literals = {"button.mp3",      "cone_%d.png",  "cone_%02d.png", "horn%d.png",
                                             "webPoster%d.png", "webPoster3.png", "missing.png"};
  EXPECT_EQ(unpackagedNames(literals, packaged, kWritable), (std::vector<std::string>{"horn%d.png", "missing.png"}));
}

TEST(AssetManifest, everyPackagedNameTheGameLoadsIsInTheManifest) {
  // Only these four folders are scanned; code elsewhere that loads assets is not covered until its
  // folder is added here.
  const auto literals = fileNameLiteralsUnder(kSourceDir, {"shell", "levels", "finish", "promo"});
  const auto missing = unpackagedNames(literals, manifestNames(), kWritable);
  EXPECT_TRUE(missing.empty()) << "not in assets/manifest.txt: " << ::testing::PrintToString(missing);
}

TEST(AssetManifest, everyManifestFileIsGenerated) {
  for (const auto& e : manifest().entries()) {
    const fs::path p = kAssetDir / e.name;
    // An assertion ends the whole test at the first missing file, since the size and content
    // checks below would be meaningless; the expectations let the loop go on to the next entry.
    ASSERT_TRUE(fs::is_regular_file(p)) << e.name;
    EXPECT_GT(fs::file_size(p), 0u) << e.name;
    if (e.type == "image") {
      const PngSize s = pngSize(e.name);
      // An image entry's first field is its size written as width, "x", height, for example
      // "186x186". A file that is not a PNG yields "-1x-1" and so fails here as well.
      EXPECT_EQ(std::to_string(s.w) + "x" + std::to_string(s.h), e.fields.at(0)) << e.name;
    }
    if (e.type == "sound") {
      const std::string head = readFile(p).substr(0, 2);
      // Guards the two index reads below against a file shorter than two bytes.
      ASSERT_EQ(head.size(), 2u) << e.name;
      // An MPEG audio frame opens with eleven set bits: a full 0xFF byte, then the top three bits
      // of the next. 0xFB passes, as 0xFB & 0xE0 is 0xE0. A file that opens with an ID3 tag fails,
      // even if it would play.
      EXPECT_TRUE(std::uint8_t(head[0]) == 0xFF && (std::uint8_t(head[1]) & 0xE0) == 0xE0)
          << e.name << " does not start with an MP3 frame";
      EXPECT_LT(fs::file_size(p), 100000u) << e.name;
    }
  }
}

// Sizes the game's logic depends on (tap boxes, drop zones, children in the parent's pixels).
struct SizeRow {
  // May hold one %d, filled from the range below.
  const char* pattern;
  int first, last;  // range of %d, -1 for a single file
  // Pixels of the image file itself, before any scaling in the scene.
  int w, h;
};
// A size here has a counterpart in the game code, so change both together. The loading bar, for
// instance, is placed at (243, 23), the middle of the 486 by 46 back image, and the new-game icon
// is 102 pixels wide so that its scale of 1.0784314 makes it 110.
const SizeRow kLogicSizes[] = {
    {"main_bg.png", -1, -1, 768, 1024},         {"loading_bg.png", -1, -1, 768, 1024},
    {"scene_bg.png", -1, -1, 768, 1024},        {"scene_bg2.png", -1, -1, 768, 1024},
    {"black_screen.png", -1, -1, 768, 1024},    {"whiteFrame.png", -1, -1, 768, 1024},
    {"block_portraint.png", -1, -1, 768, 100},  {"block_landscape.png", -1, -1, 1024, 100},
    {"play.png", -1, -1, 186, 186},             {"web_New_Game_Frame.png", -1, -1, 140, 160},
    {"web_close.png", -1, -1, 70, 70},          {"BT_No.png", -1, -1, 170, 80},
    {"BT_Yes.png", -1, -1, 170, 80},            {"BT_Exit_No_now.png", -1, -1, 170, 80},
    {"BT_Exit_Rateus.png", -1, -1, 170, 80},    {"BT_video_ad.png", -1, -1, 200, 80},
    {"BT_facebook.png", -1, -1, 120, 70},       {"BT_twitter.png", -1, -1, 120, 70},
    {"BT_youtube.png", -1, -1, 120, 70},        {"privacy.png", -1, -1, 200, 60},
    {"BT_Menu.png", -1, -1, 100, 100},          {"BT_Sound.png", -1, -1, 100, 100},
    {"BT_Mute.png", -1, -1, 100, 100},          {"BT_Home.png", -1, -1, 100, 100},
    {"BT_Level_MoreApps.png", -1, -1, 100, 100}, {"BT_Level_Next.png", -1, -1, 100, 100},
    {"BT_Replay.png", -1, -1, 100, 100},        {"BT_Camera.png", -1, -1, 100, 100},
    {"BT_info.png", -1, -1, 100, 100},          {"BT_Share.png", -1, -1, 100, 100},
    {"BT_Save.png", -1, -1, 100, 100},          {"bt_horn.png", -1, -1, 120, 120},
    {"BT_ear.png", -1, -1, 120, 120},           {"BT_candy.png", -1, -1, 120, 120},
    {"BT_sprinkes.png", -1, -1, 120, 120},      {"scene1_floor.png", -1, -1, 220, 320},
    {"scene1_suger_bowl_back.png", -1, -1, 200, 160}, {"scene1_plate.png", -1, -1, 240, 100},
    {"scene1_egg1_1.png", -1, -1, 70, 90},      {"scene1_egg2_1.png", -1, -1, 70, 90},
    {"scene1_jug.png", -1, -1, 200, 300},       {"scene2_off_btn.png", -1, -1, 60, 60},
    {"detect_hotizontal.png", -1, -1, 160, 100}, {"detectDiff.png", -1, -1, 180, 110},
    {"detectSpr_img.png", -1, -1, 40, 40},      {"screen3_bottle_flavor%d.png", 1, 6, 100, 220},
    {"screen3_spoon.png", -1, -1, 120, 300},    {"cone_%d.png", 1, 6, 210, 466},
    {"mold_part1.png", -1, -1, 616, 280},       {"mold_part2.png", -1, -1, 616, 280},
    {"mold_part3.png", -1, -1, 616, 280},       {"oven_base.png", -1, -1, 710, 520},
    {"oven_button.png", -1, -1, 70, 70},        {"frosting_machine.png", -1, -1, 200, 200},
    {"frosting_machine_dummy.png", -1, -1, 30, 30}, {"frosting%d.png", 1, 10, 300, 210},
    {"detect_Candy.png", -1, -1, 300, 60},      {"horn%d.png", 1, 10, 110, 160},
    {"ear%d.png", 1, 10, 260, 140},             {"candy%d.png", 1, 10, 70, 70},
    {"screen6_sprinkles%d.png", 1, 6, 24, 10},  {"frosting_thumb%d.png", 1, 10, 106, 120},
    {"horn_thumb%d.png", 1, 10, 90, 110},       {"ear_thumb%d.png", 1, 10, 130, 110},
    {"candy_thumb%d.png", 1, 10, 130, 110},     {"screen6_sprinkles_thumb%d.png", 1, 6, 110, 110},
    {"eating.png", -1, -1, 80, 80},             {"banner_touch.png", -1, -1, 728, 84},
    {"banner_ad_%d.png", 1, 3, 728, 84},        {"BT_get_it.png", -1, -1, 140, 50},
    {"game_box1.png", -1, -1, 350, 119},        {"game_box.png", -1, -1, 390, 119},
    {"web_posterPortrait.png", -1, -1, 700, 930}, {"web_poster1.png", -1, -1, 930, 700},
    {"title.png", -1, -1, 520, 360},            {"Alert_Exit.png", -1, -1, 522, 350},
    {"Alert_Exit2.png", -1, -1, 522, 350},      {"Alert_video_ad.png", -1, -1, 522, 350},
    {"social_media_alert.png", -1, -1, 522, 380}, {"loading_bar_back.png", -1, -1, 486, 46},
    {"progress_bar_back.png", -1, -1, 40, 366}, {"scene1_bowl_back.png", -1, -1, 380, 360},
    {"scene2_mixer1.png", -1, -1, 460, 720},    {"mold_cup.png", -1, -1, 636, 248},
    {"cup.png", -1, -1, 360, 330},              {"cup1.png", -1, -1, 360, 330},
    {"grid.png", -1, -1, 510, 132},             {"web_moregameAlert1.png", -1, -1, 752, 1024},
    {"web_moregameAlert.png", -1, -1, 831, 676}, {"web_icon.png", -1, -1, 100, 100},
    {"web_new_game_icon.png", -1, -1, 102, 102},
};

TEST(AssetManifest, logicBearingSizesHoldInTheGeneratedImages) {
  for (const SizeRow& row : kLogicSizes)
    for (const auto& name : expand(row.pattern, row.first, row.last)) {
      // A missing image gives -1 for both sides, so it is reported by name and the remaining rows
      // are still checked.
      const PngSize s = pngSize(name);
      EXPECT_EQ(s.w, row.w) << name;
      EXPECT_EQ(s.h, row.h) << name;
    }
}

// Images that replace one another at run time (texture swaps, frames, overlays on the same
// canvas) must share one size, so hit boxes and children stay where they are.
struct NameRange {
  const char* pattern;
  int first, last;
};
// The first name of the first member is the reference that the others are compared with.
struct SameSizeGroup {
  std::vector<NameRange> members;
};
const SameSizeGroup kSameSize[] = {
    {{{"scene1_suger_bowl_back.png", -1, -1}, {"scene1_suger_bowl_front.png", -1, -1},
      {"scene1_soda_bowl_back.png", -1, -1}, {"scene1_soda_bowl_front.png", -1, -1},
      {"scene1_vanilla_bowl_back.png", -1, -1}, {"scene1_vanilla_bowl_front.png", -1, -1}}},
    {{{"scene1_plate.png", -1, -1}, {"scene1_egg_plate.png", -1, -1}}},
    {{{"scene1_egg1_1.png", -1, -1}, {"scene1_egg1_2.png", -1, -1}, {"scene1_egg2_1.png", -1, -1},
      {"scene1_egg2_2.png", -1, -1}}},
    {{{"scene1_jug.png", -1, -1}, {"scene1_jug1.png", -1, -1}}},
    {{{"scene1_bowl_back.png", -1, -1}, {"scene1_bowl_front.png", -1, -1}}},
    {{{"scne1_egg_ani%d.png", 1, 6}}},
    {{{"scene2_mixer.png", -1, -1}, {"scene2_mixer1.png", -1, -1}}},
    {{{"mixer_%d.png", 1, 4}}},
    {{{"scene2_off_btn.png", -1, -1}, {"scene2_on_btn.png", -1, -1}}},
    {{{"scene2_red_light.png", -1, -1}, {"scene2_green_light.png", -1, -1}}},
    {{{"scene2_bowl_ani%d.png", 1, 4}}},
    {{{"screen3_bottle_flavor%d.png", 1, 6}, {"screen3_bottle_flavor%d_1.png", 1, 6},
      {"screen3_bottle_flavor%d_2.png", 1, 6}, {"bottle_black.png", -1, -1}}},
    {{{"screen3_flavor%d_1.png", 1, 6}, {"screen3_flavor%d_2.png", 1, 6}, {"screen3_flavor%d_3.png", 1, 6},
      {"screen3_flavor%d_4.png", 1, 6}, {"screen3_flavor%d_5.png", 1, 6}}},
    {{{"screen3_spoon.png", -1, -1}, {"screen3_spoon1.png", -1, -1}}},
    {{{"cone_ani%d_1.png", 1, 6}, {"cone_ani%d_2.png", 1, 6}}},
    {{{"mold_cup_image%d.png", 1, 6}}},
    {{{"cup.png", -1, -1}, {"cup1.png", -1, -1}, {"cup_liquid%d.png", 1, 6}, {"cupcake%d.png", 1, 6},
      {"cup_up_part.png", -1, -1}}},
    {{{"oven_base.png", -1, -1}, {"oven_door_open.png", -1, -1}, {"oven_door_closed.png", -1, -1}}},
    {{{"oven_door%d.png", 1, 2}}},
    {{{"frosting%d.png", 1, 10}}},
    {{{"BT_Sound.png", -1, -1}, {"BT_Mute.png", -1, -1}, {"BT_Level_Next.png", -1, -1}, {"BT_Camera.png", -1, -1}}},
    {{{"privacy.png", -1, -1}, {"privacy1.png", -1, -1}}},
    {{{"web_moregameAlert1.png", -1, -1}, {"web_alert_upper1.png", -1, -1}}},
    {{{"web_moregameAlert.png", -1, -1}, {"web_alert_upper.png", -1, -1}}},
    {{{"banner_ad_%d.png", 1, 3}, {"banner_ad_h4w%d.png", 1, 3}, {"banner_touch.png", -1, -1}}},
};

TEST(AssetManifest, imagesThatReplaceEachOtherShareOneSize) {
  for (const auto& group : kSameSize) {
    std::vector<std::string> names;
    for (const auto& m : group.members)
      for (auto& n : expand(m.pattern, m.first, m.last)) names.push_back(n);
    const PngSize first = pngSize(names.front());
    // Without this, a group whose files are all missing would pass, as -1 by -1 equals itself.
    ASSERT_GT(first.w, 0) << names.front();
    for (const auto& n : names) {
      const PngSize s = pngSize(n);
      EXPECT_TRUE(s.w == first.w && s.h == first.h) << n << " differs from " << names.front();
    }
  }
}

TEST(AssetManifest, particleFilesCarryTheEngineKeysAndAPackagedTexture) {
  // Keys looked for in every particle file. A new key that the files must carry is added here.
  static const char* const kKeys[] = {
      "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance", "speed",
      "speedVariance", "gravityx", "gravityy", "sourcePositionVariancex", "sourcePositionVariancey",
      "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
      "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed", "finishColorGreen",
      "finishColorBlue", "finishColorAlpha", "blendAdditive", "textureFileName"};
  int files = 0;
  for (const auto& e : manifest().entries()) {
    if (e.type != "particle") continue;
    ++files;
    const std::string text = readFile(kAssetDir / e.name);
    for (const char* key : kKeys) {
      // The search includes the tags, so "speed" is not satisfied by "speedVariance". It is a
      // plain text match: spaces inside the tags would make it fail.
      EXPECT_NE(text.find("<key>" + std::string(key) + "</key>"), std::string::npos) << e.name << " " << key;
    }
    const auto at = text.find("<key>textureFileName</key>");
    // Both searches start at the texture key, which skips the string values before it. If the key
    // is absent, at is npos, close becomes npos too, and the assertion below stops the test.
    const auto open = text.find("<string>", at), close = text.find("</string>", at);
    ASSERT_NE(close, std::string::npos) << e.name;
    // 8 is the length of "<string>". With open at 100 and close at 112, the name is the 4
    // characters from 108.
    const std::string texture = text.substr(open + 8, close - open - 8);
    EXPECT_NE(manifest().find(texture), nullptr) << e.name << " names " << texture;
  }
  // Keeps the test from passing idly when the manifest lists no particle files.
  EXPECT_GT(files, 0);
}

// Follows the names from file to file: the atlas gives the page image and the regions, the
// skeleton's slots refer to bones and regions, and the animation refers to bones. The sets must
// therefore be filled before the checks that use them.
TEST(AssetManifest, skeletonNamesOnlyRegionsOfItsAtlasAndPlaysAboutTenSeconds) {
  std::istringstream atlas(readFile(kAssetDir / "food_loading_screen.atlas"));
  std::string page, line;
  std::set<std::string> regions;
  while (std::getline(atlas, line)) {
    if (line.empty()) continue;
    // The first line that is not blank names the page image; each later one describes a region.
    if (page.empty()) {
      page = line;
      continue;
    }
    std::istringstream row(line);
    std::string name;
    int x = -1, y = -1, w = -1, h = -1;
    // Fields are split at white space, so a region name can't contain a space. A missing or
    // non-numeric field puts the stream in a failed state, which the next line catches.
    row >> name >> x >> y >> w >> h;
    ASSERT_TRUE(row && w > 0 && h > 0) << line;
    regions.insert(name);
  }
  ASSERT_NE(manifest().find(page), nullptr) << "atlas page " << page;

  rapidjson::Document doc;
  // Parse copies the strings into the document, so the temporary file text may go away after this
  // statement.
  doc.Parse(readFile(kAssetDir / "food_loading_screen.json").c_str());
  ASSERT_FALSE(doc.HasParseError());
  std::set<std::string> bones;
  for (const auto& b : doc["bones"].GetArray()) {
    // A root bone must still have a "parent" member, set to null, because RapidJSON's lookup
    // asserts when a member is absent.
    if (!b["parent"].IsNull()) {
      // A bone is added only after its own check, so a parent has to be listed before its
      // children.
      EXPECT_TRUE(bones.count(b["parent"].GetString())) << "parent after child";
    }
    bones.insert(b["name"].GetString());
  }
  for (const auto& s : doc["slots"].GetArray()) {
    EXPECT_TRUE(bones.count(s["bone"].GetString())) << s["name"].GetString();
    EXPECT_TRUE(regions.count(s["attachment"].GetString())) << s["attachment"].GetString();
  }
  const auto& anim = doc["animations"]["loading_ani"];
  const double duration = anim["duration"].GetDouble();
  // The range fits the loading show, where the animation is played once without looping: the
  // sounds take 9.17 s and the count about 10 s.
  EXPECT_GE(duration, 9.0);
  EXPECT_LE(duration, 10.5);
  for (const auto& timeline : anim["bones"].GetObject()) {
    EXPECT_TRUE(bones.count(timeline.name.GetString())) << timeline.name.GetString();
    for (const auto& kind : timeline.value.GetObject()) {
      // Starts again for each kind of key, as each list has its own order. Being below zero, it
      // lets a first key at 0 pass.
      double last = -1;
      for (const auto& key : kind.value.GetArray()) {
        const double t = key["time"].GetDouble();
        // Equal times are allowed; only a step backwards fails.
        EXPECT_GE(t, last) << timeline.name.GetString() << " keys out of order";
        EXPECT_LE(t, duration);
        last = t;
      }
    }
  }
}

}  // namespace
