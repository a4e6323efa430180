package com.tovrel.vellora;

/**
 * The app's activity class as the game library sees it: the static methods the library calls
 * (ads, the network check, saving and sharing the picture, opening links) and the native
 * methods the app calls back into the library with.
 *
 * What each static method does is the app's business; here each hands its call to the
 * installed {@link Platform} (the ad networks, gallery, share sheet and browser of a phone
 * build, or a test's recorder). Without one the calls do nothing and the device reads offline.
 */
public class CupcakeActivity {

    static {
        // The game library: the JVM runs its JNI_OnLoad, which starts the game.
        System.loadLibrary("cupcake");
    }

    /** The phone's services behind the static methods. */
    public interface Platform {
        /** One static call by name, with its text arguments. */
        void call(String method, String... args);

        /** The answer of {@link CupcakeActivity#isConnected()}. */
        boolean isConnected();
    }

    private static volatile Platform platform;

    public static void setPlatform(Platform p) {
        platform = p;
    }

    private static void forward(String method, String... args) {
        Platform p = platform;
        if (p != null) p.call(method, args);
    }

    // Called by the library (the JNI bridge).

    public static void hideAd() { forward("hideAd"); }

    public static void showAd() { forward("showAd"); }

    /** Answers later through {@link #AvailAd()} or {@link #NotAvailAd()}. */
    public static void isAvailAd() { forward("isAvailAd"); }

    public static void loadAdmob() { forward("loadAdmob"); }

    public static void loadChartboost() { forward("loadChartboost"); }

    public static void setValueForCheckScreen(String value) { forward("setValueForCheckScreen", value); }

    public static void showMoreApps(String link) { forward("showMoreApps", link); }

    public static void loadApp(String admobAppId, String admobUnit1, String admobUnit2,
                               String admobUnit3, String chartboostAppId, String chartboostSignature) {
        forward("loadApp", admobAppId, admobUnit1, admobUnit2, admobUnit3, chartboostAppId,
                chartboostSignature);
    }

    public static void SaveImageAndroidJNI() { forward("SaveImageAndroidJNI"); }

    public static void ShareImageJNI() { forward("ShareImageJNI"); }

    /** Plays a rewarded video; calls {@link #myCppFunction()} once it has been watched. */
    public static void loadAdcolony_Reward() { forward("loadAdcolony_Reward"); }

    public static boolean isConnected() {
        Platform p = platform;
        return p != null && p.isConnected();
    }

    // Implemented by the library.

    /** A rewarded video has been watched. */
    public native void myCppFunction();

    /** There was no rewarded video to show. */
    public native void myInternetMessage();

    public native void NotAvailAd();

    public native void AvailAd();

    /** Asks the library to hand over the ad-network settings (through {@link #loadApp}). */
    public native void initGameViaNative();

    /** The network banner is up. */
    public native void ShowBannerAd();

    /** No network banner is up. */
    public native void HideBannerAd();
}
