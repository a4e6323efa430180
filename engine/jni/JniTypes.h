// The JNI types the engine and the game's native exports use. With a JDK (CUPCAKE_HAVE_JNI)
// they come from <jni.h>; without one, opaque stand-ins keep the exports compiling, though no
// JVM can then call them.
#pragma once

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)
#include <jni.h>
#else
#include <cstdint>
struct JNIEnv_;
using JNIEnv = JNIEnv_;
struct JavaVM_;
using JavaVM = JavaVM_;
class _jobject;
using jobject = _jobject*;
using jint = int32_t;
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#define JNI_VERSION_1_6 0x00010006
#endif
