package com.tovrel.vellora.testing;

import com.tovrel.vellora.CupcakeActivity;
import com.tovrel.vellora.Feedback;

/** Calls the library's native methods the way the app does, so the JVM must resolve them. */
public class ExportCaller {
    /** Calls the native method of that name on a new activity (or Feedback for endGame). */
    public static void call(String name) {
        CupcakeActivity activity = new CupcakeActivity();
        switch (name) {
            case "myCppFunction": activity.myCppFunction(); break;
            case "myInternetMessage": activity.myInternetMessage(); break;
            case "NotAvailAd": activity.NotAvailAd(); break;
            case "AvailAd": activity.AvailAd(); break;
            case "initGameViaNative": activity.initGameViaNative(); break;
            case "ShowBannerAd": activity.ShowBannerAd(); break;
            case "HideBannerAd": activity.HideBannerAd(); break;
            case "endGame": new Feedback().endGame(); break;
            default: throw new IllegalArgumentException(name);
        }
    }

    /**
     * A Java thread of the app reporting an interstitial and a watched video, then asking for
     * the ad-network settings. What the thread throws is thrown here.
     */
    public static void callFromAnotherThread() throws Throwable {
        Throwable[] thrown = new Throwable[1];
        Thread t = new Thread(() -> {
            CupcakeActivity activity = new CupcakeActivity();
            activity.AvailAd();
            activity.myCppFunction();
            activity.HideBannerAd();
            activity.initGameViaNative();
        });
        t.setUncaughtExceptionHandler((thread, e) -> thrown[0] = e);
        t.start();
        t.join();
        if (thrown[0] != null) throw thrown[0];
    }
}
