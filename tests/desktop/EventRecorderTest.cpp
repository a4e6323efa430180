// The runner's event log: every line is one JSON object in valid UTF-8, whatever bytes the
// texts of an event held.
#include "desktop/EventRecorder.h"

#include <rapidjson/document.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace host {
namespace {

// The line parsed with UTF-8 validation on.
rapidjson::Document parsedStrictly(const std::string& line) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str());
    return doc;
}

TEST(EventRecorder, everyLineIsValidUtf8JsonWhateverBytesItsTextsHeld) {
    const std::string invalid = "Cup\x80" "cake \xC0\xAF \xED\xA0\x80";
    const std::string replaced = "Cup\xEF\xBF\xBD" "cake \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    static const char kMixed[] = "cr\r\nquote\" tab\t nul\0 \xC3\xA9";
    const std::string mixed(kMixed, sizeof kMixed - 1);
    EventRecorder recorder;
    recorder.setFrame(7);
    recorder.record("log", {EventField::of("text", "URL Value appname is0: " + invalid)});
    recorder.record("java\xFF", {EventField::of("args", std::vector<std::string>{invalid, "ok"}),
                                 EventField::of("k\xFE", true)});
    recorder.record("log", {EventField::of("text", mixed),
                            EventField::of("n", 2.5)});

    std::istringstream lines(recorder.jsonLines());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        ++count;
        const rapidjson::Document doc = parsedStrictly(line);
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(doc.IsObject());
        EXPECT_EQ(doc["frame"].GetUint64(), 7u);
    }
    EXPECT_EQ(count, 3);

    const auto events = recorder.events();
    EXPECT_EQ(std::string(parsedStrictly(events[0])["text"].GetString()), "URL Value appname is0: " + replaced);
    const rapidjson::Document second = parsedStrictly(events[1]);
    EXPECT_EQ(std::string(second["type"].GetString()), "java\xEF\xBF\xBD");
    EXPECT_EQ(std::string(second["args"][0].GetString()), replaced);
    EXPECT_TRUE(second["k\xEF\xBF\xBD"].GetBool());
    // Valid text, control characters and a NUL come back as they went in.
    const rapidjson::Document third = parsedStrictly(events[2]);
    EXPECT_EQ(std::string(third["text"].GetString(), third["text"].GetStringLength()),
              mixed);
}

}  // namespace
}  // namespace host
