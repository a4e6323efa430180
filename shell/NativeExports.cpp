// The native methods that the app's Java layer calls: those of the activity class and
// Feedback.endGame. They may run on any thread of the Java layer, so each only stores an atomic
// flag, writes one setting (the store is safe from any thread; the level sees it on a later
// frame), shows a message box (handed to the main thread by the engine), hands the ad-network
// values to Java or ends the engine.
#include "shell/NativeExports.h"

#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/SystemServices.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"

// The symbol names follow the JNI rule for activityClassName (com/tovrel/vellora/CupcakeActivity).
extern "C" {

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(JNIEnv*, jobject) {
    eng::Settings::instance().setBool(settingKey(kKeyV4VC_PlayVideo, requestVideoItemIndex.load()), true);
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage(JNIEnv*, jobject) {
    eng::messageBox("", "No Ad to show");
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd(JNIEnv*, jobject) {
    isAvail = false;
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_AvailAd(JNIEnv*, jobject) {
    isAvail = true;
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative(JNIEnv*, jobject) {
    AdmobHelper::loadApp(BuildConfig::kAdmobAppId, BuildConfig::kAdmobUnit1, BuildConfig::kAdmobUnit2,
                         BuildConfig::kAdmobUnit3, BuildConfig::kChartboostAppId,
                         BuildConfig::kChartboostSignature);
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd(JNIEnv*, jobject) {
    IsBannerShow = false;
}

JNIEXPORT void JNICALL Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(JNIEnv*, jobject) {
    IsBannerShow = true;
}

// Director::end() may be called from any thread; the host leaves its loop after the frame.
JNIEXPORT void JNICALL Java_com_tovrel_vellora_Feedback_endGame(JNIEnv*, jobject) {
    eng::Director::getInstance()->end();
}

}  // extern "C"
