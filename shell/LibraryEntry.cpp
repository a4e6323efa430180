#include "shell/LibraryEntry.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/system/Log.h"
#include "shell/GameApplication.h"

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)
#include "engine/jni/JniLoadHook.h"
#endif

namespace {
// The application owner: storing a new object destroys the one it held. It is made after the
// audio engine so that it is destroyed before it at exit (its destructor ends the audio).
std::unique_ptr<GameApplication>& applicationOwner() {
    eng::AudioEngine::instance();
    static std::unique_ptr<GameApplication> owner;
    return owner;
}
}  // namespace

extern "C" void cupcake_main(JNIEnv*) {
    eng::androidLog(eng::LogPriority::Debug, "main", "library loaded: creating the application");
    auto& owner = applicationOwner();
    owner.reset();  // the old object goes first, so the new one becomes current
    owner = std::make_unique<GameApplication>();
}

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)
CUPCAKE_JNI_ONLOAD(cupcake_main)
#endif
