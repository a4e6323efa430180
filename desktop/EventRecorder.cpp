/*
 * Turns typed fields into JSON text at the moment of recording and keeps the finished lines in
 * memory. The of overloads set the kind along with the matching value, and record writes only the
 * value that the kind selects. A mutex guards the list, while the frame number is atomic and can
 * be set without it.
 */
#include "desktop/EventRecorder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/label/Utf8.h"

namespace host {

EventField EventField::of(std::string key, std::string text) {
    EventField f;
    f.key = std::move(key);
    f.text = std::move(text);
    return f;
}

// Needed because a string literal would otherwise pick the bool overload: pointer to bool is a
// built-in conversion and is preferred over building a std::string.
EventField EventField::of(std::string key, const char* text) { return of(std::move(key), std::string(text)); }

EventField EventField::of(std::string key, double number) {
    EventField f;
    f.key = std::move(key);
    f.kind = Kind::Number;
    f.number = number;
    return f;
}

EventField EventField::of(std::string key, bool flag) {
    EventField f;
    f.key = std::move(key);
    f.kind = Kind::Bool;
    f.flag = flag;
    return f;
}

EventField EventField::of(std::string key, std::vector<std::string> list) {
    EventField f;
    f.key = std::move(key);
    f.kind = Kind::TextList;
    f.list = std::move(list);
    return f;
}

void EventRecorder::record(const std::string& type, const std::vector<EventField>& fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    // Texts come from anywhere (names from the web service end up in log lines): bytes that are
    // not UTF-8 are replaced, so every line stays valid UTF-8 JSON.
    auto text = [&w](const std::string& raw) {
        const std::string s = eng::utf8::withInvalidReplaced(raw);
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    };
    w.StartObject();
    w.Key("frame");
    // Read before the lock is taken, so the stamp is the frame current when the call began.
    w.Uint64(frame_.load());
    w.Key("type");
    text(type);
    for (const EventField& f : fields) {
        text(f.key);
        switch (f.kind) {
            case EventField::Kind::Text: text(f.text); break;
            case EventField::Kind::Number: w.Double(f.number); break;
            case EventField::Kind::Bool: w.Bool(f.flag); break;
            case EventField::Kind::TextList:
                w.StartArray();
                for (const std::string& s : f.list) text(s);
                w.EndArray();
                break;
        }
    }
    w.EndObject();
    // The JSON is built in locals first, so threads wait for each other only during the append,
    // which also sets the order of events.
    std::lock_guard lock(mutex_);
    events_.emplace_back(buffer.GetString(), buffer.GetSize());
}

std::string EventRecorder::jsonLines() const {
    std::lock_guard lock(mutex_);
    std::string out;
    // JSON escapes line breaks inside texts, so each event stays on one line. The last line ends
    // in a newline too, and no events give an empty string.
    for (const std::string& e : events_) out += e + '\n';
    return out;
}

std::vector<std::string> EventRecorder::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace host
