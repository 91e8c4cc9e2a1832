package com.quorvel.vandrel;

/**
 * Plays the phone application's part in a session: the renderer thread calls
 * nativeRender once a frame, and input, pause and resume come in between
 * frames, as the view delivers them.
 */
public final class SessionDriver {
    private SessionDriver() {}

    private static final int FRAMES_PER_SECOND = 60;
    private static final int FINGER = 0;

    public static void start(int width, int height) { SlotRenderer.nativeInit(width, height); }

    /** Frames for that much virtual time. */
    public static void run(double seconds) {
        for (long i = Math.round(seconds * FRAMES_PER_SECOND); i > 0; --i) SlotRenderer.nativeRender();
    }

    public static void goOffline() { JniTestHelper.NetStatue(false); }

    /** The server's account and the activity list, which the loading scene waits for together. */
    public static void answerAccount(String coins, String name, String diamonds, String vip) {
        JniTestHelper.goOnActivityUser(coins, "12", name, diamonds, vip, "0", "0", "", "1", "2", "6");
        JniTestHelper.sendActivitys(
                new String[] {"Daily bonus"}, new String[] {"Sign in every day."}, new String[] {"1"});
    }

    public static boolean pressKey(int keyCode) { return SlotRenderer.nativeKeyDown(keyCode); }

    /** Down, a frame, up, a frame. */
    public static void tap(float x, float y) {
        SlotRenderer.nativeTouchesBegin(FINGER, x, y);
        SlotRenderer.nativeRender();
        SlotRenderer.nativeTouchesEnd(FINGER, x, y);
        SlotRenderer.nativeRender();
    }

    /** Down at (x1, y), one move a frame in equal steps to x2, up there. */
    public static void swipe(float x1, float x2, float y, int moves) {
        SlotRenderer.nativeTouchesBegin(FINGER, x1, y);
        SlotRenderer.nativeRender();
        for (int i = 1; i <= moves; ++i) {
            float x = x1 + (x2 - x1) * i / moves;
            SlotRenderer.nativeTouchesMove(new int[] {FINGER}, new float[] {x}, new float[] {y});
            SlotRenderer.nativeRender();
        }
        SlotRenderer.nativeTouchesEnd(FINGER, x2, y);
        SlotRenderer.nativeRender();
    }

    /** Down, a frame, then the system takes the touch away (cancel, not up), a frame. */
    public static void cancelledTouch(float x, float y) {
        SlotRenderer.nativeTouchesBegin(FINGER, x, y);
        SlotRenderer.nativeRender();
        SlotRenderer.nativeTouchesCancel(new int[] {FINGER}, new float[] {x}, new float[] {y});
        SlotRenderer.nativeRender();
    }

    public static void pause() { SlotRenderer.nativeOnPause(); }

    public static void resume() { SlotRenderer.nativeOnResume(); }
}
