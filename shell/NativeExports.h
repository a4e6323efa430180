// The native methods the app's Java layer calls (defined in NativeExports.cpp), declared for
// the C++ stand-ins of the Java layer (the desktop program's table, the tests), which call them
// the way the JVM would. Any thread.
#pragma once

#include "engine/jni/JniTypes.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_AvailAd(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tovrel_vellora_Feedback_endGame(JNIEnv*, jobject);
}
