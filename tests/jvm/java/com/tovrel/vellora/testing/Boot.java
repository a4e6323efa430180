package com.tovrel.vellora.testing;

/** Starts the app's Java layer the way the phone does, and loads the game library again. */
public class Boot {
    /** Initialises the activity class, whose static initialiser loads the game library. */
    public static void start() throws ClassNotFoundException {
        Class.forName("com.tovrel.vellora.CupcakeActivity", true, Boot.class.getClassLoader());
    }

    /** A second load of the same library in the same JVM. */
    public static void loadAgain() {
        System.loadLibrary("cupcake");
    }
}
