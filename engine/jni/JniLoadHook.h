// The engine's load hook: when the Java layer loads the game library, the JVM calls
// JNI_OnLoad, which stores the JavaVM, installs the JNI backend and calls the library entry
// the first time only. The game defines its JNI_OnLoad with CUPCAKE_JNI_ONLOAD(entry) next to
// its entry function. Runs on the thread that loads the library; javaVM() from any thread.
// Only built with a JDK (CUPCAKE_HAVE_JNI).
#pragma once

#include "engine/jni/JniTypes.h"

namespace eng {

using LibraryEntry = void (*)(JNIEnv* env);

// Returns the JNI version the library needs.
jint onJniLoad(JavaVM* vm, LibraryEntry entry);
// The VM stored by the hook; null before.
JavaVM* javaVM();

}  // namespace eng

#define CUPCAKE_JNI_ONLOAD(entry)                                                  \
    extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { \
        return ::eng::onJniLoad(vm, (entry));                                      \
    }
