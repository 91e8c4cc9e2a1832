package com.quorvel.vandrel;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * An older host class that lacks some of the library's out-calls: payCoin and
 * ShowToast are absent, UMengPoint takes one text where the library sends two,
 * and sendTreeVip throws. The library must log and carry on.
 */
public class JniTestHelper {
    public static native void NetStatue(boolean online);

    public static void UMengPoint(String a) { record("UMengPoint", a); }
    public static void SendLog(String a) { record("SendLog", a); }
    public static void sendTreeVip(String a) { throw new IllegalStateException("no tree here"); }

    public static void load(String path) { System.load(path); }

    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String method, String arg) { calls.add(method + '\u001f' + arg); }

    /** The same encoding as the full class's takeCalls. */
    public static synchronized byte[] takeCalls() {
        StringBuilder out = new StringBuilder();
        for (String call : calls) out.append(call).append('\u001e');
        calls.clear();
        return out.toString().getBytes(StandardCharsets.UTF_8);
    }
}
