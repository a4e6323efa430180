// The settings store: a map behind a mutex, mirrored whole into a JSON file after every
// change. Writers serialise on a second mutex so readers never wait for the disk; the file
// always ends up holding the newest state. Any thread.
#include "engine/settings/Settings.h"

#include "engine/files/FileUtils.h"
#include "engine/settings/RegularFile.h"
#include "engine/system/Log.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Names tried, in order, for a corrupt file set aside; an old one is never replaced.
constexpr int kAsideNames = 100;
constexpr const char* kTemporaryMark = ".tmp";
constexpr size_t kTemporarySuffix = 6;   // the random part FileUtils' atomic writes add

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Moves a corrupt file out of the way under the first free name. False (with a log line) when
// it cannot: the file is then kept and the store does not save.
bool setAside(const std::string& file, const std::string& problem) {
    std::error_code ec;
    std::string failure = "no free name";
    for (int n = 0; n < kAsideNames; ++n) {
        const std::string aside = file + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
        if (std::rename(file.c_str(), aside.c_str()) == 0) {
            log("Settings: %s is corrupt (%s), moved to %s; starting empty", file.c_str(), problem.c_str(),
                aside.c_str());
            return true;
        }
        failure = std::strerror(errno);
        break;
    }
    log("Settings: %s is corrupt (%s) and cannot be set aside (%s); keeping it and not saving settings this run",
        file.c_str(), problem.c_str(), failure.c_str());
    return false;
}

// A write killed between its temporary file and the rename leaves "<file>.tmpXXXXXX" behind.
void removeStaleTemporaries(const std::string& file) {
    const fs::path path(file);
    const std::string prefix = path.filename().string() + kTemporaryMark;
    std::error_code ec;
    fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool random = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code typeError;
        if (!random || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (fs::remove(it->path(), typeError)) ++removed;
    }
    if (removed > 0) log("Settings: removed %d stale temporary file(s) of %s", removed, file.c_str());
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
    const auto& s = std::get<std::string>(it->second);
    if (s == "true") return true;
    if (s == "false") return false;
    int n = 0;
    return parseInt(s, n) ? n != 0 : fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    int n = 0;
    return parseInt(std::get<std::string>(it->second), n) ? n : fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? "true" : "false";
    return std::to_string(std::get<int>(it->second));
}

void Settings::setBool(const std::string& key, bool value) { set(key, value); }
void Settings::setInt(const std::string& key, int value) { set(key, value); }
void Settings::setString(const std::string& key, const std::string& value) { set(key, value); }

bool Settings::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void Settings::set(const std::string& key, Value value) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(mutex_);
        values_[key] = std::move(value);
        ++version_;
        observer = observer_;
    }
    persist();
    if (observer) observer(key);
}

void Settings::setWriteObserver(std::function<void(const std::string& key)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::string Settings::toJson() const {
    std::lock_guard lock(mutex_);
    return SettingsFile::serialise(values_);
}

void Settings::persist() {
    std::lock_guard fileLock(fileMutex_);
    std::string json;
    std::string file;
    uint64_t version = 0;
    {
        std::lock_guard lock(mutex_);
        // Another writer may already have written a state that includes this change.
        if (!saving_ || version_ <= writtenVersion_) return;
        json = SettingsFile::serialise(values_);
        file = path_;
        version = version_;
    }
    // A failed write keeps the value in memory; the next write tries the whole file again.
    if (FileUtils::writeFileAtomically(file, json))
        writtenVersion_ = version;
    else
        log("Settings: could not save %s", file.c_str());
}

void Settings::open(const std::string& file) {
    std::lock_guard fileLock(fileMutex_);
    removeStaleTemporaries(file);
    SettingsValues loaded;
    const bool saving = load(file, loaded);
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    path_ = file;
    saving_ = saving;
    writtenVersion_ = ++version_;   // memory and file agree now
}

bool Settings::load(const std::string& file, SettingsValues& loaded) {
    const RegularFile::Result read = RegularFile::read(file, SettingsFile::kMaxBytes);
    switch (read.status) {
        case RegularFile::Status::Missing: return true;
        case RegularFile::Status::Unreadable:
            log("Settings: cannot read %s (%s); keeping it and not saving settings this run", file.c_str(),
                read.error.c_str());
            return false;
        case RegularFile::Status::TooLarge: return setAside(file, read.error);
        case RegularFile::Status::Read: break;
    }
    SettingsFile::Parsed parsed = SettingsFile::parse(read.bytes);
    if (!parsed.values) return setAside(file, parsed.problem);
    for (const std::string& key : parsed.skipped)
        log("Settings: ignored \"%s\" in %s (not a bool, int or string)", SettingsFile::validUtf8(key).c_str(),
            file.c_str());
    loaded = std::move(*parsed.values);
    return true;
}

void Settings::openInWritableFolder() {
    open(FileUtils::instance().getWritablePath() + kFileName);
}

std::string Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

bool Settings::savesToFile() const {
    std::lock_guard lock(mutex_);
    return saving_;
}

}  // namespace eng
