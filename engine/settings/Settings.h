// The persistent key/value settings store (bool, int and string values by key).
// A missing key reads false, 0 or the empty string. The store lives in one JSON file in the
// writable folder ("settings.json", an object of key -> bool, int or string); every write
// reaches the disk at once and atomically (a temporary file renamed over the old one), so a
// crash never leaves a torn or empty file. A corrupt file (not a JSON object, too large or
// nested too deep) is set aside as "settings.json.corrupt" (".corrupt.1", ... when that name is
// taken) with a log line and the store starts empty. A file that exists but cannot be read (no
// permission, a folder, a FIFO, a device), or a corrupt one that cannot be set aside, is left
// alone: the store then keeps its values in memory only, with a log line. Opening removes the
// temporary files a killed write left behind.
// Every call is safe from any thread (the Java layer writes from its own threads).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/settings/SettingsFile.h"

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
    // Never throws and never blocks on a file that is not a regular one.
    void open(const std::string& file);
    // open() on "settings.json" in FileUtils' writable folder.
    void openInWritableFolder();
    // Called after every write with its key, on the writing thread (tests and the headless
    // runner record the writes in order). Null: none.
    void setWriteObserver(std::function<void(const std::string& key)> observer);

    // The file in use; empty until open() (a copy, so it is safe against a concurrent open()).
    std::string path() const;
    // False while the store keeps its values in memory only (before open(), or when the file
    // could not be read or set aside).
    bool savesToFile() const;

private:
    using Value = SettingsValue;

    void set(const std::string& key, Value value);
    void persist();
    // Reads `file` for open(); false when it must not be written over.
    static bool load(const std::string& file, SettingsValues& loaded);

    mutable std::mutex mutex_;   // guards values_, path_, saving_, version_
    SettingsValues values_;
    std::string path_;
    bool saving_ = false;        // writes reach path_
    uint64_t version_ = 0;       // bumped by every change of values_
    std::function<void(const std::string&)> observer_;

    std::mutex fileMutex_;       // one writer of the file at a time
    uint64_t writtenVersion_ = 0;
};

}  // namespace eng
