/*
 * Parses JSON by placing a depth counter between RapidJSON's reader and the document. Populate
 * calls the generator, the reader sends its events to DepthLimitedHandler, and the handler passes
 * them on to the document, which builds the tree. A handler method that returns false stops the
 * reader with an error, so excess depth and bad syntax end in the same way.
 */
#include "engine/json/BoundedJson.h"

#include <rapidjson/reader.h>

namespace eng {
namespace {

// Hands every event on to the document and stops the reader once arrays and objects open
// deeper than the limit.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(rapidjson::Document& document, int maxDepth) : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return document_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return document_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document_.Key(s, n, copy); }
    // The depth is checked first, so the document never receives the start of a level that is too
    // deep.
    bool StartObject() { return open() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return open() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    // With a limit of 2, the third "[" of "[[[" makes the depth 3 and stops the parse. Closing
    // events lower the count, so siblings do not add up.
    bool open() { return ++depth_ <= maxDepth_; }

    rapidjson::Document& document_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

bool parseBoundedJson(rapidjson::Document& document, const std::string& text, int maxDepth) {
    bool parsed = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target, maxDepth);
        rapidjson::StringStream stream(text.c_str());
        rapidjson::Reader reader;
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return parsed;
    };
    // Populate leaves the document's old value in place when the generator returns false, so it is
    // cleared beforehand.
    document.SetNull();
    document.Populate(generate);
    if (!parsed) document.SetNull();
    return parsed;
}

}  // namespace eng
