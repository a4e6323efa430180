// The settings store: persistence across re-opening, missing keys, type conversions, the
// corrupt-file path, files that cannot be read, leftovers of killed writes and whole-file
// atomic writes.
#include "engine/settings/Settings.h"

#include "engine/system/Log.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// Opens the store on a file in a fresh temporary folder for each test and collects the log lines.
// The store is a process-wide singleton, so it is this opening that separates one test's values
// from the next one's.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        settings.open(file);
        // Installed after the first open, so logged holds only what the test itself causes.
        setLogSink([this](const LogLine& line) { logged.push_back(line.text); }, false);
    }
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { setLogSink(nullptr); }

    test::TempFolder tmp;
    // Built from tmp, which therefore has to be declared before it.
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

    // Opening another path drops the values in memory, so what is read after the second open must
    // have come from the disk.
    settings.open(tmp / "other.json");
    EXPECT_FALSE(settings.has("isFirstTime"));
    settings.open(file);

    EXPECT_EQ(settings.path(), file);
    EXPECT_TRUE(settings.getBool("isFirstTime"));
    EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 3);
    // The quotes and the newline need escaping in JSON and must come back unchanged.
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

// Reads each stored value through all three getters. Numbers and booleans convert both ways, and a
// string counts as an int or as true only if its text says so.
TEST_F(SettingsTest, aValueStoredWithAnotherTypeConverts) {
    settings.setInt("int7", 7);
    settings.setInt("int0", 0);
    settings.setBool("boolTrue", true);
    settings.setString("strNum", "42");
    settings.setString("strTrue", "true");
    settings.setString("strWord", "hello");
    // The int getter is called with -1 as the fallback, so -1 in asInt marks text that is no
    // number, such as "true" or "hello".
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
    // Covers cut text, roots that are not objects, an empty file, and text after the end of the
    // object. The string with a NUL gets its length of 10 (7 + 1 + 2), or it would end at the NUL
    // and be a valid object. The last one exceeds the size limit because its x characters alone
    // fill it.
    const std::vector<std::string> corrupt{
        "{\"isSound\": tru", "[true, 1]", "", "42", "{\"a\":1} trailing", std::string("{\"a\":1}\0{}", 10),
        // Nested far deeper than any stack: once crashed every launch.
        std::string(100000, '['),
        "{\"isSound\": true, \"x\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}",
        // Larger than any settings file.
        "{\"isSound\": \"" + std::string(SettingsFile::kMaxBytes, 'x') + "\"}",
    };
    for (const std::string& bad : corrupt) {
        logged.clear();
        // Frees the name for this round; otherwise the file would be set aside under a numbered
        // name and the check below would look at the wrong one.
        std::filesystem::remove(tmp / "settings.json.corrupt");
        test::TempFolder::write(file, bad);
        settings.open(file);

        // Some inputs run to millions of characters, so failure messages show only the first 40.
        const std::string shown = bad.substr(0, 40);
        EXPECT_FALSE(settings.has("isSound")) << shown;
        EXPECT_FALSE(std::filesystem::exists(file)) << shown;
        // Compares inside EXPECT_TRUE so that a failure does not print both texts in full.
        EXPECT_TRUE(test::TempFolder::read(tmp / "settings.json.corrupt") == bad) << shown;
        ASSERT_EQ(logged.size(), 1u) << shown;
        EXPECT_NE(logged[0].find("corrupt"), std::string::npos) << logged[0];

        settings.setBool("isSound", true);   // the next write starts a fresh, sound file
        settings.open(file);
        EXPECT_TRUE(settings.getBool("isSound")) << shown;
    }
}

TEST_F(SettingsTest, aCorruptFileNeverReplacesOneSetAsideBefore) {
    std::filesystem::create_directories(tmp / "settings.json.corrupt/old");   // a non-empty folder
    test::TempFolder::write(tmp / "settings.json.corrupt.1", "older");
    test::TempFolder::write(file, "{broken");
    settings.open(file);
    // The plain name is taken by a folder and .1 by a file, so the next free number is 2.
    EXPECT_EQ(test::TempFolder::read(tmp / "settings.json.corrupt.2"), "{broken");
    EXPECT_EQ(test::TempFolder::read(tmp / "settings.json.corrupt.1"), "older");
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "settings.json.corrupt/old"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("settings.json.corrupt.2"), std::string::npos) << logged[0];
    EXPECT_TRUE(settings.savesToFile());
}

TEST_F(SettingsTest, aCorruptFileThatCannotBeSetAsideIsKeptAndNotWrittenOver) {
    test::TempFolder::write(tmp / "settings.json.corrupt", "");
    // Together with the plain name this occupies .1 to .99, which leaves no name to move the file
    // to.
    for (int n = 1; n < 100; ++n) test::TempFolder::write(tmp / ("settings.json.corrupt." + std::to_string(n)), "");
    test::TempFolder::write(file, "{broken");
    settings.open(file);
    settings.setBool("isSound", false);
    // The fallback is true, so false can only be the value that was just set.
    EXPECT_FALSE(settings.getBool("isSound", true));   // kept in memory
    EXPECT_FALSE(settings.savesToFile());
    EXPECT_EQ(test::TempFolder::read(file), "{broken");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("cannot be set aside"), std::string::npos) << logged[0];
}

// A file that is there but cannot be read is the player's (or not a file at all): it is left
// alone, the store runs in memory, and launching neither blocks nor reads without end.
TEST_F(SettingsTest, aFileThatCannotBeReadIsKeptAndTheStoreRunsInMemory) {
    namespace fs = std::filesystem;
    // make puts the unreadable thing at the settings path, and unchanged tells whether it is still
    // there as it was made.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    // The size of 18 in the last case is the length of {"isSound": false}, so any rewrite with
    // other content would show.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(tmp / "settings.json/inside"); },
         [&] { return fs::is_directory(tmp / "settings.json/inside"); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         [&] { return fs::is_fifo(file); }},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); },
         [&] { return fs::is_symlink(file) && fs::read_symlink(file) == "/dev/zero"; }},
        {"a file without read permission",
         [&] {
             test::TempFolder::write(file, R"({"isSound": false})");
             fs::permissions(file, fs::perms::owner_write);
         },
         [&] { return fs::file_size(file) == 18 && (fs::status(file).permissions() & fs::perms::owner_read) == fs::perms::none; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool permissionOnly = std::string(c.what).find("permission") != std::string::npos;
        // Root ignores the permission bits, so the file would open normally and the case would
        // prove nothing.
        if (permissionOnly && ::geteuid() == 0) continue;   // root reads every file
        // The previous case may have left a folder with content here, which a plain remove cannot
        // delete.
        fs::remove_all(file);
        logged.clear();
        c.make();
        settings.open(file);

        EXPECT_FALSE(settings.has("isSound"));
        EXPECT_FALSE(settings.savesToFile());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("cannot read"), std::string::npos) << logged[0];
        // The first-run defaults would have replaced the player's file.
        settings.setBool("isFirstTime", true);
        // The value is held in memory, while the check below proves that setting it did not touch
        // what lies at the path.
        settings.setBool("isSound", true);
        EXPECT_TRUE(settings.getBool("isSound"));
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(fs::exists(tmp / "settings.json.corrupt"));
    }
}

TEST_F(SettingsTest, openingRemovesWhatAKilledWriteLeftAndNothingElse) {
    namespace fs = std::filesystem;
    test::TempFolder::write(file, R"({"isSound": true})");
    // Leftovers are recognised by the settings file's name, .tmp and exactly six letters or
    // digits.
    const std::vector<std::string> stale{"settings.json.tmpAb12Cd", "settings.json.tmp000000"};
    // Near misses: no suffix, seven characters, a dash, another file's name, and a file set aside
    // as corrupt.
    const std::vector<std::string> kept{"settings.json.tmp", "settings.json.tmpABCDEFG", "settings.json.tmp-1234",
                                        "other.json.tmpabcdef", "settings.json.corrupt"};
    for (const auto& name : stale) test::TempFolder::write(tmp / name, "{\"half");
    for (const auto& name : kept) test::TempFolder::write(tmp / name, "x");
    // The suffix dir123 has the right six characters, but this is a folder, so it must stay along
    // with its content.
    fs::create_directories(tmp / "settings.json.tmpdir123/inside");

    settings.open(file);
    EXPECT_TRUE(settings.getBool("isSound"));
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(tmp / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(tmp / name)) << name;
    EXPECT_TRUE(fs::exists(tmp / "settings.json.tmpdir123/inside"));
}

TEST_F(SettingsTest, bytesThatAreNotUtf8LeaveAsValidUtf8Json) {
    test::TempFolder::write(file, "{\"webPosterGameLink1\": \"caf\xC3\xA9 \xFF\xC0\x80\", \"k\xFE\": 1}");
    settings.open(file);
    // Opening alone leaves the file as it was; this write is what puts the repaired text on disk.
    settings.setInt("getPosterTurnIndex", 2);   // writes the file again
    // The report and the file are checked alike, since both must be valid UTF-8.
    for (const std::string& json : {settings.toJson(), test::TempFolder::read(file)}) {
        rapidjson::Document doc;
        // RapidJSON does not validate the encoding by default, so without this flag bad bytes
        // would parse unnoticed.
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << json;
        EXPECT_STREQ(doc["webPosterGameLink1"].GetString(), "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD");   // \xFF, then the overlong pair
        EXPECT_EQ(doc["k\xEF\xBF\xBD"].GetInt(), 1);
    }
}

TEST_F(SettingsTest, membersOfOtherTypesAreSkippedAndTheRestIsKept) {
    test::TempFolder::write(file, R"({"isSound": true, "ratio": 0.5, "list": [1], "n": 4})");
    settings.open(file);
    EXPECT_TRUE(settings.getBool("isSound"));
    EXPECT_EQ(settings.getInt("n"), 4);
    EXPECT_FALSE(settings.has("ratio"));
    EXPECT_FALSE(settings.has("list"));
    // A member of an unsupported type is not corruption, so the file is not set aside for it.
    EXPECT_FALSE(std::filesystem::exists(tmp / "settings.json.corrupt"));
}

TEST_F(SettingsTest, theFileIsWholeAndCurrentAfterEveryWrite) {
    for (int i = 0; i < 100; ++i) {
        // The ten keys are used in turn, so the first ten writes add entries and the later ones
        // overwrite. Write 23, for example, sets count3 to 23.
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
    // The settings file itself is the one entry expected.
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, aWriteThatCannotReachTheDiskKeepsTheValueAndLogs) {
    // The folder gone does not exist, so the file cannot be written there.
    settings.open(tmp / "gone/settings.json");
    settings.setBool("isSound", true);
    EXPECT_TRUE(settings.getBool("isSound"));
    EXPECT_FALSE(logged.empty());
}

}  // namespace
}  // namespace eng
