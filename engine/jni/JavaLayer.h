// The engine's JNI support as the game sees it: static Java methods looked up by class path,
// method name and signature and called with text arguments. A missing class or method (or no
// backend at all) makes the call a no-op, false for a boolean; nothing is logged.
// The host installs the backend before launch (the load hook installs the JNI one). Calls are
// safe from any thread.
#pragma once

#include "engine/jni/JavaBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class JavaLayer {
public:
    static void setBackend(std::shared_ptr<JavaBackend> backend);
    static std::shared_ptr<JavaBackend> backend();

    // True when the method was found and called.
    static bool callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                     const std::string& signature,
                                     const std::vector<std::string>& args = {});
    // The method's answer; false when it cannot be found.
    static bool callStaticBooleanMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<std::string>& args = {});
};

}  // namespace eng
