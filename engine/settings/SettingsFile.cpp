/*
 * Converts between JSON text and the settings map. Parsing feeds reader events to a handler that
 * tracks depth and stores only the members of the outermost object; parse() then turns the
 * handler's flags and the reader's result into either values or a problem text. Serialising
 * repairs keys and strings to valid UTF-8 first, so the writer receives only well-formed text.
 */
#include "engine/settings/SettingsFile.h"

#include "engine/jni/Utf16.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>

namespace eng {
namespace {

// Builds the values straight from the reader's events: no document tree, and a depth count
// that stops the parse once a file nests deeper than the format ever does.
class ValuesHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValuesHandler> {
public:
    SettingsValues values;
    std::vector<std::string> skipped;
    // Both flags are set just before a callback returns false, which stops the reader; they tell
    // parse() why it stopped.
    bool notAnObject = false;
    bool tooDeep = false;

    bool Null() { return other(); }
    bool Bool(bool b) { return scalar(b); }
    bool Int(int i) { return scalar(i); }
    // The reader reports non-negative integers here and negative ones through Int(), so 5 is
    // stored, while 2147483648 does not fit an int and is skipped.
    bool Uint(unsigned u) { return u <= static_cast<unsigned>(INT_MAX) ? scalar(static_cast<int>(u)) : other(); }
    bool Int64(int64_t) { return other(); }
    bool Uint64(uint64_t) { return other(); }
    bool Double(double) { return other(); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return scalar(std::string(s, n)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        // Deeper keys are ignored, so key_ still names the outer member while its nested content
        // is read.
        if (depth_ == 1) key_.assign(s, n);
        return true;
    }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() {
        if (depth_ == 0) return notAnObject = true, false;
        return open();
    }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool scalar(SettingsValue v) {
        if (depth_ == 0) return notAnObject = true, false;
        // For a repeated key the last scalar wins. A later null or other unsupported value leaves
        // the earlier one in place and lists the key as skipped.
        if (depth_ == 1) values[key_] = std::move(v);
        return true;
    }
    bool other() {
        if (depth_ == 0) return notAnObject = true, false;
        if (depth_ == 1) skipped.push_back(key_);
        return true;
    }
    bool open() {
        // An object or array held by a member is listed once under that member's key; its contents
        // lie at depth 2 or more and leave no trace.
        if (depth_ == 1) skipped.push_back(key_);
        // The outermost object counts as level 1, so 31 containers nested inside it pass and one
        // more stops the parse.
        if (++depth_ > SettingsFile::kMaxDepth) return tooDeep = true, false;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

// Picks the shortest encoding for the code point. U+20AC takes the three-byte branch and gives E2
// 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

// values is set only when the whole text parses, and skipped members do not make it corrupt. Empty
// text is a parse error, so it counts as corrupt, not as an empty store.
SettingsFile::Parsed SettingsFile::parse(std::string_view text) {
    Parsed result;
    if (text.size() > kMaxBytes) {
        result.problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    ValuesHandler handler;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // The iterative mode keeps nesting off the call stack, so deep input cannot overflow it before
    // the depth check acts.
    const rapidjson::ParseResult ok = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // The handler's flags are tested before ok, because a stopped parse also fails with a general
    // termination error that would hide the real reason.
    if (handler.tooDeep) {
        result.problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else if (handler.notAnObject) {
        result.problem = "not a JSON object";
    } else if (!ok) {
        result.problem = std::string(rapidjson::GetParseError_En(ok.Code())) + " at byte " +
                         std::to_string(ok.Offset());
    } else if (stream.Tell() != text.size()) {
        // The reader takes a NUL byte for the end of the text.
        result.problem = "a NUL byte at byte " + std::to_string(stream.Tell());
    } else {
        result.values = std::move(handler.values);
        result.skipped = std::move(handler.skipped);
    }
    return result;
}

std::string SettingsFile::validUtf8(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    const std::u16string wide = utf8ToUtf16(text);  // the shared decoder: one U+FFFD per bad sequence
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size())  // a pair the decoder made
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[++i] - 0xDC00);
        appendUtf8(out, cp);
    }
    return out;
}

std::string SettingsFile::serialise(const SettingsValues& values) {
    // Two keys that differ only in bytes that are not UTF-8 become one key: the file never
    // holds a key twice.
    const SettingsValues* valid = &values;
    SettingsValues repaired;
    // The ASCII test comes first so that ordinary keys are not decoded; the map is copied only if
    // some key needs repair.
    const bool allValid = std::all_of(values.begin(), values.end(), [](const auto& entry) {
        return isAscii(entry.first) || validUtf8(entry.first) == entry.first;
    });
    if (!allValid) {
        // When repaired keys collide, the one later in byte order wins: of "a" plus byte FE and
        // "a" plus byte FF, the second value stays.
        for (const auto& [key, value] : values) repaired[validUtf8(key)] = value;
        valid = &repaired;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : *valid) {
        // Passing the length keeps a NUL inside a key, which is written as an escape instead of
        // ending the key.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (auto* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (auto* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else {
            const std::string text = validUtf8(std::get<std::string>(value));
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace eng
