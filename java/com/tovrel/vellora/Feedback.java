package com.tovrel.vellora;

/** The app's feedback screen; {@link #endGame()} ends the game library so the app can quit. */
public class Feedback {
    public native void endGame();
}
