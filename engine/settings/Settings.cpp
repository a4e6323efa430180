// The settings store: a map behind a mutex, mirrored whole into a JSON file after every
// change. Writers serialise on a second mutex so readers never wait for the disk; the file
// always ends up holding the newest state. Any thread.
#include "engine/settings/Settings.h"

#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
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

std::string Settings::serialise(const std::map<std::string, Value>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (auto* b = std::get_if<bool>(&value)) writer.Bool(*b);
        else if (auto* i = std::get_if<int>(&value)) writer.Int(*i);
        else {
            const auto& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Settings::toJson() const {
    std::lock_guard lock(mutex_);
    return serialise(values_);
}

void Settings::persist() {
    std::lock_guard fileLock(fileMutex_);
    std::string json;
    std::string file;
    uint64_t version = 0;
    {
        std::lock_guard lock(mutex_);
        // Another writer may already have written a state that includes this change.
        if (path_.empty() || version_ <= writtenVersion_) return;
        json = serialise(values_);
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
    std::map<std::string, Value> loaded;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        if (!in) {
            log("Settings: cannot read %s; starting empty", file.c_str());
        } else if (doc.HasParseError() || !doc.IsObject()) {
            const std::string aside = file + ".corrupt";
            std::rename(file.c_str(), aside.c_str());
            log("Settings: %s is corrupt, moved to %s; starting empty", file.c_str(), aside.c_str());
        } else {
            for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
                std::string key(m->name.GetString(), m->name.GetStringLength());
                const auto& v = m->value;
                if (v.IsBool()) loaded[key] = v.GetBool();
                else if (v.IsInt()) loaded[key] = v.GetInt();
                else if (v.IsString()) loaded[key] = std::string(v.GetString(), v.GetStringLength());
                else log("Settings: ignored \"%s\" in %s (not a bool, int or string)", key.c_str(), file.c_str());
            }
        }
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    path_ = file;
    writtenVersion_ = ++version_;   // memory and file agree now
}

void Settings::openInWritableFolder() {
    open(FileUtils::instance().getWritablePath() + kFileName);
}

std::string Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace eng
