// The settings store's whole content as JSON (the headless runner's state report).
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/testing/TestDriver.h"

namespace {

TEST(SettingsToJson, holdsEveryEntryWithItsOwnType) {
    eng::TestDriver driver;
    eng::Settings& s = eng::Settings::instance();
    s.setBool("isSound", true);
    s.setInt("getPosterTurnIndex", 3);
    s.setString("webPosterGameLink1", "https://example.com/\"q\"");
    rapidjson::Document doc;
    doc.Parse(s.toJson().c_str());
    ASSERT_FALSE(doc.HasParseError());
    // Exactly three members are expected, so the shared store must hold nothing else once the
    // driver is up.
    ASSERT_EQ(doc.MemberCount(), 3u);
    // The type is tested first because RapidJSON asserts when GetBool is called on a value that is
    // not a boolean.
    EXPECT_TRUE(doc["isSound"].IsBool() && doc["isSound"].GetBool());
    EXPECT_EQ(doc["getPosterTurnIndex"].GetInt(), 3);
    EXPECT_STREQ(doc["webPosterGameLink1"].GetString(), "https://example.com/\"q\"");
}

}  // namespace
