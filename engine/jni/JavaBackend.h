// What stands behind the engine's calls into the app's Java layer: the JNI backend over a real
// JavaVM, or a C++ table of the same methods (the desktop program and the tests). A backend
// must be safe to call from any thread: the game calls it on the main thread, and a native
// export running on a thread of the Java layer may call back into Java.
#pragma once

#include "engine/jni/JavaMethod.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

class JavaBackend {
public:
    virtual ~JavaBackend() = default;

    // Calls a static method that returns void, each argument passed as a Java string.
    // Returns false, having done nothing, when the class or the method cannot be found.
    virtual bool callStaticVoid(const JavaMethod& method, const std::vector<std::string>& args) = 0;
    // The same for a method that returns boolean; nothing when it cannot be found.
    virtual std::optional<bool> callStaticBoolean(const JavaMethod& method,
                                                  const std::vector<std::string>& args) = 0;
};

}  // namespace eng
