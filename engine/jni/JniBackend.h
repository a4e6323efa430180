// The JNI backend: calls static methods of a real JavaVM. The calling thread's JNIEnv is used
// when it is attached to the VM; any other thread is attached for the call and detached again.
// Classes are found with FindClass, i.e. through the class loader of the calling Java frame
// (the app's for the Java layer's own threads). A class or method that cannot be found, or a
// Java exception thrown by the call, is cleared silently. Local references (the class, the
// strings) are released before returning. Any thread.
// Only built with a JDK (CUPCAKE_HAVE_JNI).
#pragma once

#include "engine/jni/JavaBackend.h"
#include "engine/jni/JniTypes.h"

namespace eng {

class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JavaVM* vm) : vm_(vm) {}

    bool callStaticVoid(const JavaMethod& method, const std::vector<std::string>& args) override;
    std::optional<bool> callStaticBoolean(const JavaMethod& method,
                                          const std::vector<std::string>& args) override;

private:
    JavaVM* vm_;
};

}  // namespace eng
