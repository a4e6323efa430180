package com.tovrel.vellora;

/** The app's feedback screen; {@link #endGame()} ends the game library so the app can quit. */
public class Feedback {

    static {
        // The screen may be the first one the app shows after a restart; a library that is
        // already loaded is not loaded again.
        System.loadLibrary("cupcake");
    }

    public native void endGame();
}
