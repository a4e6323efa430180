// The persistent key/value settings store (bool, int and string values by key).
// A missing key reads false, 0 or the empty string. The store lives in one JSON file in the
// writable folder ("settings.json", an object of key -> bool, int or string); every write
// reaches the disk at once and atomically (a temporary file renamed over the old one), so a
// crash never leaves a torn or empty file. A corrupt file is set aside as
// "settings.json.corrupt" with a log line and the store starts empty.
// Every call is safe from any thread (the Java layer writes from its own threads).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace eng {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    static Settings& instance();

    // A value stored with another type converts: a nonzero int or "true" reads as true, a
    // bool reads as 0/1, a decimal string as its number; anything else reads the fallback.
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    // Every entry as one JSON object of key -> bool, int or string (the file's format), keys in
    // order (the headless runner's state report).
    std::string toJson() const;

    // Re-reads the store from `file` (the host and tests point it at the writable folder).
    // Until a file is opened the store keeps its values in memory only.
    void open(const std::string& file);
    // open() on "settings.json" in FileUtils' writable folder.
    void openInWritableFolder();
    // Called after every write with its key, on the writing thread (tests and the headless
    // runner record the writes in order). Null: none.
    void setWriteObserver(std::function<void(const std::string& key)> observer);

    // The file in use; empty until open() (a copy, so it is safe against a concurrent open()).
    std::string path() const;

private:
    using Value = std::variant<bool, int, std::string>;

    void set(const std::string& key, Value value);
    static std::string serialise(const std::map<std::string, Value>& values);
    void persist();

    mutable std::mutex mutex_;   // guards values_, path_, version_
    std::map<std::string, Value> values_;
    std::string path_;
    uint64_t version_ = 0;       // bumped by every change of values_
    std::function<void(const std::string&)> observer_;

    std::mutex fileMutex_;       // one writer of the file at a time
    uint64_t writtenVersion_ = 0;
};

}  // namespace eng
