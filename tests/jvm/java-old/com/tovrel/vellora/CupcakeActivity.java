package com.tovrel.vellora;

/** An older Java layer: it lacks showMoreApps and the network check. */
public class CupcakeActivity {
    static {
        System.loadLibrary("cupcake");
    }

    private static final StringBuilder calls = new StringBuilder();

    public static synchronized void hideAd() { calls.append("hideAd;"); }

    public static synchronized String calls() { return calls.toString(); }
}
