// The library entry: called once by the engine's load hook (or by a host that loads the game
// without a JVM). Writes one line to the Android log and creates the application object, which
// then lives for the rest of the process. libcupcake.so exports the load hook defined next to it
// and the Java natives only (LibraryEntry.map).
#pragma once

#include "engine/jni/JniTypes.h"

extern "C" void cupcake_main(JNIEnv* env);
