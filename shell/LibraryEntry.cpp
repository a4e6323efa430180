#include "shell/LibraryEntry.h"

#include <memory>

#include "engine/system/Log.h"
#include "shell/GameApplication.h"

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)
#include "engine/jni/JniLoadHook.h"
#endif

namespace {
// The application owner: storing a new object destroys the one it held.
std::unique_ptr<GameApplication> g_application;
}  // namespace

extern "C" void cupcake_main(JNIEnv*) {
    eng::androidLog(eng::LogPriority::Debug, "main", "library loaded: creating the application");
    g_application.reset();  // the old object goes first, so the new one becomes current
    g_application = std::make_unique<GameApplication>();
}

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)
CUPCAKE_JNI_ONLOAD(cupcake_main)
#endif
