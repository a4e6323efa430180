// The headless runner's one ordered record of everything the game did outside itself: sound
// and music operations, Java-layer calls, URLs opened, message boxes and log lines. Each event
// is one JSON object (one line of the runner's log file, valid UTF-8 whatever bytes its texts
// held) stamped with the frame it happened in. Safe from any thread: log lines and Java-layer calls may come from other threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

// One member of an event: a text, a number, a boolean or a list of texts.
struct EventField {
    enum class Kind { Text, Number, Bool, TextList };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    double number = 0;
    bool flag = false;
    std::vector<std::string> list;

    static EventField of(std::string key, std::string text);
    static EventField of(std::string key, const char* text);
    static EventField of(std::string key, double number);
    static EventField of(std::string key, bool flag);
    static EventField of(std::string key, std::vector<std::string> list);
};

class EventRecorder {
public:
    // The host sets the frame before each frame runs; events carry it.
    void setFrame(uint64_t frame) { frame_.store(frame); }

    // Adds {"frame": F, "type": type, ...fields}.
    void record(const std::string& type, const std::vector<EventField>& fields);

    // Every event so far, one JSON object a line, in the order they were recorded.
    std::string jsonLines() const;
    std::vector<std::string> events() const;

private:
    std::atomic<uint64_t> frame_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace host
