// The desktop backend: a C++ table of static "Java" methods keyed by class path, method name
// and signature. A key that is not in the table is a missing method. Each entry gets the text
// arguments and answers a boolean (ignored for void methods). Safe from any thread; entries run
// outside the table's lock, so an entry may call back into the game.
#pragma once

#include "engine/jni/JavaBackend.h"

#include <functional>
#include <map>
#include <mutex>

namespace eng {

class JavaTableBackend : public JavaBackend {
public:
    using Entry = std::function<bool(const std::vector<std::string>& args)>;

    void define(const JavaMethod& method, Entry entry);
    void remove(const JavaMethod& method);
    // Removes the method of that name under every class path and signature.
    void removeNamed(const std::string& name);
    bool defines(const JavaMethod& method) const;

    bool callStaticVoid(const JavaMethod& method, const std::vector<std::string>& args) override;
    std::optional<bool> callStaticBoolean(const JavaMethod& method,
                                          const std::vector<std::string>& args) override;

private:
    std::optional<Entry> find(const JavaMethod& method) const;

    mutable std::mutex mutex_;
    std::map<JavaMethod, Entry> entries_;
};

}  // namespace eng
