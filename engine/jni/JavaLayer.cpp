/*
 * Keeps one process-wide backend and forwards static Java calls to it. A call copies the backend
 * pointer under the mutex and then runs with the mutex free, so code reached by the call may use
 * this class again. Replacing the backend affects later calls, not one already running.
 */
#include "engine/jni/JavaLayer.h"

#include <mutex>

namespace eng {
namespace {

// Built on first use, so it is ready even for static initialisers in other files.
std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<JavaBackend>& slot() {
    static std::shared_ptr<JavaBackend> backend;
    return backend;
}

}  // namespace

void JavaLayer::setBackend(std::shared_ptr<JavaBackend> backend) {
    std::lock_guard lock(slotMutex());
    slot() = std::move(backend);
}

std::shared_ptr<JavaBackend> JavaLayer::backend() {
    std::lock_guard lock(slotMutex());
    return slot();
}

bool JavaLayer::callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                     const std::string& signature,
                                     const std::vector<std::string>& args) {
    // A copy of the pointer keeps the backend alive for the call even if it is replaced meanwhile.
    const auto b = backend();
    return b && b->callStaticVoid(JavaMethod{classPath, name, signature}, args);
}

bool JavaLayer::callStaticBooleanMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<std::string>& args) {
    const auto b = backend();
    if (!b) return false;
    // A missing method and an answer of false look the same to the caller.
    return b->callStaticBoolean(JavaMethod{classPath, name, signature}, args).value_or(false);
}

}  // namespace eng
