// The settings store: persistence across re-opening, missing keys, type conversions, the
// corrupt-file path and whole-file atomic writes.
#include "engine/settings/Settings.h"

#include "engine/system/Log.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>

namespace eng {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        settings.open(file);
        setLogSink([this](const LogLine& line) { logged.push_back(line.text); }, false);
    }
    void TearDown() override { setLogSink(nullptr); }

    test::TempFolder tmp;
    const std::string file = tmp / "settings.json";
    Settings& settings = Settings::instance();
    std::vector<std::string> logged;
};

TEST_F(SettingsTest, valuesSurviveReopening) {
    settings.setBool("isFirstTime", true);
    settings.setInt("getPosterTurnIndex", 3);
    settings.setString("webPosterGameLink2", "https://example.com/a?b=\"c\"\n");
    settings.setInt("lastPosterWas", -7);
    settings.setInt("lastPosterWas", 2);   // overwrite

    settings.open(tmp / "other.json");
    EXPECT_FALSE(settings.has("isFirstTime"));
    settings.open(file);

    EXPECT_EQ(settings.path(), file);
    EXPECT_TRUE(settings.getBool("isFirstTime"));
    EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 3);
    EXPECT_EQ(settings.getString("webPosterGameLink2"), "https://example.com/a?b=\"c\"\n");
    EXPECT_EQ(settings.getInt("lastPosterWas"), 2);
}

TEST_F(SettingsTest, missingKeysReadFalseZeroEmptyOrTheFallback) {
    EXPECT_FALSE(settings.has("V4VC_PlayVideo3"));
    EXPECT_FALSE(settings.getBool("V4VC_PlayVideo3"));
    EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 0);
    EXPECT_EQ(settings.getString("webPosterGameLink1"), "");
    EXPECT_TRUE(settings.getBool("V4VC_PlayVideo3", true));
    EXPECT_EQ(settings.getInt("getPosterTurnIndex", 5), 5);
    EXPECT_EQ(settings.getString("webPosterGameLink1", "x"), "x");
    EXPECT_FALSE(std::filesystem::exists(file));   // reading writes nothing
}

TEST_F(SettingsTest, aValueStoredWithAnotherTypeConverts) {
    settings.setInt("int7", 7);
    settings.setInt("int0", 0);
    settings.setBool("boolTrue", true);
    settings.setString("strNum", "42");
    settings.setString("strTrue", "true");
    settings.setString("strWord", "hello");
    struct Case { const char* key; bool asBool; int asInt; const char* asString; };
    const Case cases[] = {
        {"int7", true, 7, "7"},          {"int0", false, 0, "0"},
        {"boolTrue", true, 1, "true"},   {"strNum", true, 42, "42"},
        {"strTrue", true, -1, "true"},   {"strWord", false, -1, "hello"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings.getBool(c.key), c.asBool) << c.key;
        EXPECT_EQ(settings.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(settings.getString(c.key), c.asString) << c.key;
    }
}

TEST_F(SettingsTest, aCorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const std::string& bad : std::vector<std::string>{"{\"isSound\": tru", "[true, 1]", "", "42", "{\"a\":1} trailing"}) {
        logged.clear();
        std::filesystem::remove(tmp / "settings.json.corrupt");
        test::TempFolder::write(file, bad);
        settings.open(file);

        EXPECT_FALSE(settings.has("isSound")) << bad;
        EXPECT_FALSE(std::filesystem::exists(file)) << bad;
        EXPECT_EQ(test::TempFolder::read(tmp / "settings.json.corrupt"), bad);
        ASSERT_EQ(logged.size(), 1u) << bad;
        EXPECT_NE(logged[0].find("corrupt"), std::string::npos) << logged[0];

        settings.setBool("isSound", true);   // the next write starts a fresh, sound file
        settings.open(file);
        EXPECT_TRUE(settings.getBool("isSound")) << bad;
    }
}

TEST_F(SettingsTest, membersOfOtherTypesAreSkippedAndTheRestIsKept) {
    test::TempFolder::write(file, R"({"isSound": true, "ratio": 0.5, "list": [1], "n": 4})");
    settings.open(file);
    EXPECT_TRUE(settings.getBool("isSound"));
    EXPECT_EQ(settings.getInt("n"), 4);
    EXPECT_FALSE(settings.has("ratio"));
    EXPECT_FALSE(settings.has("list"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "settings.json.corrupt"));
}

TEST_F(SettingsTest, theFileIsWholeAndCurrentAfterEveryWrite) {
    for (int i = 0; i < 100; ++i) {
        settings.setInt("count" + std::to_string(i % 10), i);
        rapidjson::Document doc;
        const std::string text = test::TempFolder::read(file);
        doc.Parse(text.c_str());
        ASSERT_FALSE(doc.HasParseError()) << "after write " << i << ": " << text;
        ASSERT_TRUE(doc.IsObject());
        const std::string key = "count" + std::to_string(i % 10);
        ASSERT_TRUE(doc.HasMember(key.c_str()));
        EXPECT_EQ(doc[key.c_str()].GetInt(), i);
    }
    int entries = 0;   // no temporary files left behind
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, aWriteThatCannotReachTheDiskKeepsTheValueAndLogs) {
    settings.open(tmp / "gone/settings.json");
    settings.setBool("isSound", true);
    EXPECT_TRUE(settings.getBool("isSound"));
    EXPECT_FALSE(logged.empty());
}

}  // namespace
}  // namespace eng
