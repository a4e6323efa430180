/*
 * Parses the JSON text from gameGlobalsJson() and compares it with the globals, first at their
 * load values and then after two of them have changed.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "shell/GameGlobals.h"
#include "shell/GameStateReport.h"

namespace {

TEST(GameStateReportTest, reportsTheLoadValuesOfAFreshProcess) {
    rapidjson::Document doc;
    doc.Parse(gameGlobalsJson().c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["isWebPosterLoaded"].GetInt(), 3);
    EXPECT_TRUE(doc["isSplash"].GetBool());
    EXPECT_EQ(doc["requestVideoItemIndex"].GetInt(), 1);
    EXPECT_EQ(doc["cupcake3_color"].Size(), 4u);
    EXPECT_EQ(doc["cupcake3_color"][0].GetInt(), 1);
    EXPECT_EQ(doc["webTexture"].Size(), 100u);
    EXPECT_EQ(doc["CallCount"].GetInt(), 16);
}

TEST(GameStateReportTest, followsTheGlobalsAsTheyChange) {
    RingIndex = 20;
    // The quotes must be escaped in the report, or the text would not parse.
    webStrName[2] = "Cake \"Shop\"";
    rapidjson::Document doc;
    doc.Parse(gameGlobalsJson().c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["RingIndex"].GetInt(), 20);
    // The array ends at the last name in use: with only index 2 filled, entries 0 to 2 are
    // reported.
    ASSERT_EQ(doc["webStrName"].Size(), 3u);
    EXPECT_STREQ(doc["webStrName"][2].GetString(), "Cake \"Shop\"");
}

}  // namespace
