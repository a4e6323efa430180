package com.tovrel.vellora.testing;

/** Loads the game library as the app does; the test program carries it built in. */
public class Boot {
    public static void load() {
        System.loadLibrary("cupcake");
    }
}
