// Outside JSON text parsed with a nesting limit: documents within it parse as RapidJSON would,
// deeper ones (however deep) do not parse, and the readers built on it refuse them.
#include "engine/json/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {

std::string nested(size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// `depth` objects, each the value of member "a" of the one around it.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += i + 1 < depth ? "{\"a\":" : "{";
    return text + std::string(depth, '}');
}

TEST(BoundedJson, parsesUpToTheLimitAndRefusesDeeperNesting) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"arrays at the limit", nested(kMaxJsonDepth), true},
        {"arrays one past it", nested(kMaxJsonDepth + 1), false},
        {"objects at the limit", nestedObjects(kMaxJsonDepth), true},
        {"objects one past it", nestedObjects(kMaxJsonDepth + 1), false},
        {"a 140000-deep list", "{\"moregame\":" + nested(140000) + "}", false},
        {"deep but never closed", std::string(200000, '['), false},
        {"brackets inside a string do not nest", "[\"" + std::string(1000, '[') + "\"]", true},
        {"siblings do not add up", "[" + std::string(1000, ' ') + "[],[],[[]],[{}]]", true},
        {"text after the value", "{} x", false},
        {"not JSON", "<html></html>", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document doc;
        EXPECT_EQ(parseBoundedJson(doc, c.text), c.parses);
        if (!c.parses) {
            EXPECT_TRUE(doc.IsNull());
        }
    }
}

TEST(BoundedJson, givesTheSameDocumentAsRapidJson) {
    const std::string text = R"({"a": [1, -2, 3.5, true, null, "x\u00e9"], "b": {"c": {}}})";
    rapidjson::Document bounded, plain;
    ASSERT_TRUE(parseBoundedJson(bounded, text));
    plain.Parse(text.c_str());
    EXPECT_TRUE(bounded == plain);
    // A document parsed again is replaced, and a failed parse leaves nothing of the last one.
    ASSERT_TRUE(parseBoundedJson(bounded, "[7]"));
    EXPECT_EQ(bounded[0].GetInt(), 7);
    EXPECT_FALSE(parseBoundedJson(bounded, "[7"));
    EXPECT_TRUE(bounded.IsNull());
}

TEST(BoundedJson, aSkeletonFileNestedTooDeepIsRefused) {
    std::string error;
    const std::string text = R"({"bones": [{"name": "root"}], "x": )" + nested(140000) + "}";
    EXPECT_FALSE(SkeletonData::parse(text, &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_TRUE(SkeletonData::parse(R"({"bones": [{"name": "root"}], "x": )" + nested(8) + "}"));
}

}  // namespace
}  // namespace eng
