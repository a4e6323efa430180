/*
 * Stores the VM, installs the JNI backend and runs the library entry, once per process; later
 * loads just return the version.
 */
#include "engine/jni/JniLoadHook.h"

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)

#include "engine/jni/JavaLayer.h"
#include "engine/jni/JniBackend.h"

#include <atomic>
#include <mutex>

namespace eng {
namespace {

std::atomic<JavaVM*> storedVM{nullptr};

}  // namespace

jint onJniLoad(JavaVM* vm, LibraryEntry entry) {
    static std::once_flag once;
    std::call_once(once, [&] {
        storedVM = vm;
        JavaLayer::setBackend(std::make_shared<JniBackend>(vm));
        void* env = nullptr;
        // The VM and backend are already set here, so the entry may use javaVM() and JavaLayer. It
        // must not call onJniLoad, which would wait on itself.
        if (entry && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) entry(static_cast<JNIEnv*>(env));
    });
    return JNI_VERSION_1_6;
}

JavaVM* javaVM() { return storedVM.load(); }

}  // namespace eng

#endif
