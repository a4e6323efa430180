/*
 * Looks up a C++ function by its full method key and runs it in place of Java. Each access to the
 * map holds the mutex, while both call methods run a copy of the entry that find() made under it.
 * An entry may therefore redefine or remove methods, even itself, without destroying the function
 * that is running.
 */
#include "engine/jni/JavaTableBackend.h"

namespace eng {

void JavaTableBackend::define(const JavaMethod& method, Entry entry) {
    std::lock_guard lock(mutex_);
    entries_[method] = std::move(entry);
}

void JavaTableBackend::remove(const JavaMethod& method) {
    std::lock_guard lock(mutex_);
    entries_.erase(method);
}

void JavaTableBackend::removeNamed(const std::string& name) {
    std::lock_guard lock(mutex_);
    // The map is ordered by class path first, so a name alone needs a full scan.
    std::erase_if(entries_, [&](const auto& e) { return e.first.name == name; });
}

bool JavaTableBackend::defines(const JavaMethod& method) const {
    std::lock_guard lock(mutex_);
    return entries_.count(method) != 0;
}

std::optional<JavaTableBackend::Entry> JavaTableBackend::find(const JavaMethod& method) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(method);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool JavaTableBackend::callStaticVoid(const JavaMethod& method,
                                      const std::vector<std::string>& args) {
    const auto entry = find(method);
    if (!entry) return false;
    // An entry that holds no function still counts as found.
    if (*entry) (*entry)(args);
    return true;
}

std::optional<bool> JavaTableBackend::callStaticBoolean(const JavaMethod& method,
                                                        const std::vector<std::string>& args) {
    const auto entry = find(method);
    if (!entry) return std::nullopt;
    return *entry ? (*entry)(args) : false;
}

}  // namespace eng
