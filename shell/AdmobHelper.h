// The game's calls into the app's Java layer: one static function per static Java method of the
// activity class (ads, the network check, saving and sharing the picture, opening links). A
// method the Java layer lacks makes its call a no-op (isInternetConnected: false), silently.
// Main thread (loadApp also runs on the Java layer's thread, from initGameViaNative).
#pragma once

#include "engine/jni/JavaMethod.h"

#include <string>
#include <vector>

class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void hideAd();
    static void showAd();
    static void isAvailAd();
    static void loadAdmob();
    static void loadChartBoost();
    static void setValueForCheckScreen(const std::string& text);
    static void showMoreApps(const std::string& link);
    static void loadApp(const std::string& appId, const std::string& unit1,
                        const std::string& unit2, const std::string& unit3,
                        const std::string& secondAppId, const std::string& secondSignature);
    static void SaveImageAndroidJNI();
    static void ShareImageJNI();
    static void loadAdcolony_Reward();
    static bool isInternetConnected();

    // Every static Java method the wrappers call, with its class path and signature: what the
    // activity class (and a desktop table standing in for it) must provide.
    static std::vector<eng::JavaMethod> javaMethods();
};
