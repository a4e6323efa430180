package com.tovrel.vellora.testing;

import com.tovrel.vellora.CupcakeActivity;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Records every static call of the activity class as "name(arg|arg)" and answers the network check. */
public class RecordingPlatform implements CupcakeActivity.Platform {
    private static final List<String> calls = new ArrayList<>();
    private static volatile boolean connected;

    public static void install(boolean isConnected) {
        connected = isConnected;
        CupcakeActivity.setPlatform(new RecordingPlatform());
    }

    /** The calls so far, one a line, as UTF-8; the record is emptied. */
    public static synchronized byte[] drain() {
        String text = String.join("\n", calls);
        calls.clear();
        return text.getBytes(StandardCharsets.UTF_8);
    }

    @Override
    public void call(String method, String... args) {
        synchronized (RecordingPlatform.class) {
            calls.add(method + "(" + String.join("|", args) + ")");
        }
    }

    @Override
    public boolean isConnected() {
        synchronized (RecordingPlatform.class) {
            calls.add("isConnected()");
        }
        return connected;
    }
}
