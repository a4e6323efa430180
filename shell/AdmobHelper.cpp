/*
 * Turns each wrapper into a static call, by name and JNI signature, on the Java activity class.
 * The void wrappers go through callActivity, which passes text arguments as a list of strings,
 * while the network check calls JavaLayer directly because it needs a boolean back. javaMethods
 * repeats the same names and signatures as data, so a wrapper and its row there have to change
 * together.
 */
#include "shell/AdmobHelper.h"

#include "engine/jni/JavaLayer.h"
#include "engine/system/Log.h"
#include "shell/GameGlobals.h"

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kSixTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kBoolean = "()Z";

// The number of strings in args has to match the String parameters in signature; the empty default
// goes with kVoid.
void callActivity(const char* name, const char* signature, const std::vector<std::string>& args = {}) {
    eng::JavaLayer::callStaticVoidMethod(activityClassName, name, signature, args);
}

}  // namespace

void AdmobHelper::hideAd() { callActivity("hideAd", kVoid); }
void AdmobHelper::showAd() { callActivity("showAd", kVoid); }
// Gives no answer to the caller; the isAvail flag is written separately, by the AvailAd and
// NotAvailAd natives.
void AdmobHelper::isAvailAd() { callActivity("isAvailAd", kVoid); }
void AdmobHelper::loadAdmob() { callActivity("loadAdmob", kVoid); }
// The Java name has a lower-case b, unlike the C++ one, and its row in javaMethods is spelled the
// same way.
void AdmobHelper::loadChartBoost() { callActivity("loadChartboost", kVoid); }

void AdmobHelper::setValueForCheckScreen(const std::string& text) {
    callActivity("setValueForCheckScreen", kText, {text});
}

void AdmobHelper::showMoreApps(const std::string& link) { callActivity("showMoreApps", kText, {link}); }

// All six parameters have the same type, so the compiler does not notice two swapped values;
// initGameViaNative passes them in this order.
void AdmobHelper::loadApp(const std::string& appId, const std::string& unit1,
                          const std::string& unit2, const std::string& unit3,
                          const std::string& secondAppId, const std::string& secondSignature) {
    callActivity("loadApp", kSixTexts, {appId, unit1, unit2, unit3, secondAppId, secondSignature});
}

void AdmobHelper::SaveImageAndroidJNI() { callActivity("SaveImageAndroidJNI", kVoid); }

void AdmobHelper::ShareImageJNI() {
    eng::log("ComeToShar");
    callActivity("ShareImageJNI", kVoid);
}

void AdmobHelper::loadAdcolony_Reward() { callActivity("loadAdcolony_Reward", kVoid); }

bool AdmobHelper::isInternetConnected() {
    return eng::JavaLayer::callStaticBooleanMethod(InternetClassName, "isConnected", kBoolean);
}

std::vector<eng::JavaMethod> AdmobHelper::javaMethods() {
    const std::string activity = activityClassName;
    return {
        {activity, "hideAd", kVoid},
        {activity, "showAd", kVoid},
        {activity, "isAvailAd", kVoid},
        {activity, "loadAdmob", kVoid},
        {activity, "loadChartboost", kVoid},
        {activity, "setValueForCheckScreen", kText},
        {activity, "showMoreApps", kText},
        {activity, "loadApp", kSixTexts},
        {activity, "SaveImageAndroidJNI", kVoid},
        {activity, "ShareImageJNI", kVoid},
        {activity, "loadAdcolony_Reward", kVoid},
        {InternetClassName, "isConnected", kBoolean},
    };
}
