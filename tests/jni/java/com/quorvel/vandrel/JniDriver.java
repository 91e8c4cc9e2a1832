package com.quorvel.vandrel;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/** Makes the host's in-calls from Java, with real Java strings and arrays, for the JNI tests. */
public final class JniDriver {
    private JniDriver() {}

    static String[] column(String prefix, int count) {
        String[] texts = new String[count];
        for (int i = 0; i < count; ++i) texts[i] = prefix + i;
        return texts;
    }

    public static void flags() {
        JniTestHelper.NetStatue(false);
        JniTestHelper.BroadLoginSuccess(true);
        JniTestHelper.BroadUpdateFlag(true);
        JniTestHelper.sendChargeSuccess(true);
        JniTestHelper.sendFankuiStatue(true);
        JniTestHelper.sendActPicFlag(true);
        JniTestHelper.sendDaoJuNvShen(true);
        JniTestHelper.sendActivitysStatues(true, false);
    }

    public static void texts() {
        JniTestHelper.goOnActivityUser("1500", "12", "玩家😀", "30", "3", "5", "200", "ignored", "1", "2", "6");
        JniTestHelper.sendLoginSuccessFlag("3");
        JniTestHelper.getBuyCoin("4000");
        JniTestHelper.SendInitMessage("默认 \"广播\" \\ ✓");
        JniTestHelper.BroadWinMessage("大奖 😀🎰");
        JniTestHelper.getPublicInfor("7", "公告\n第二行 \u0000 end");
        JniTestHelper.YaoSendCoin("120", "600000", "2abc");
    }

    public static void nonNumbers() {
        JniTestHelper.goOnActivityUser("abc", "99999999999999999999", "n", "-7x", "", "", "", "", "", "", "");
    }

    public static void nulls() {
        JniTestHelper.getBuyCoin(null);
        JniTestHelper.getPublicInfor(null, "kept");
        JniTestHelper.sendLoginSuccessFlag(null);
        JniTestHelper.goOnActivityCaijing(null);
        JniTestHelper.goOnActivityPaiming(null, new String[] {"1"});
        JniTestHelper.sendActivitys(new String[] {"t"}, null, new String[] {"k"});
        JniTestHelper.sendActivitysPic(null);
        JniTestHelper.sendDetailActivitys(true, null, null, null, null);
        JniTestHelper.SendChatMesTotal(new String[] {"a", null, "c"}, true);
        JniTestHelper.getJoinGameInfor(null, null, null);
    }

    public static void arrays() {
        JniTestHelper.goOnActivityCaijing(new int[] {7, 8, 9, 10});
        JniTestHelper.goOnActivityPaiming(column("名", 11), column("coins", 11));
        JniTestHelper.sendMorenPaiHangNameAndCoinWin(column("w", 3), column("won", 2), column("bonus", 4));
        JniTestHelper.sendMorenPaiHangNameAndCoinCharge(column("c", 10), column("paid", 10), column("b", 10));
        JniTestHelper.sendMorenPaiHangNameAndCoinChargeTotal(column("t", 1), column("total", 12));
        JniTestHelper.sendActivitys(column("title", 2), column("body", 2), column("kind", 2));
        JniTestHelper.sendActivitys(new String[] {"活动😀"}, new String[] {"内容"}, new String[] {"3"});
        JniTestHelper.sendActivitysPic(new String[] {"/data/act0.png", "/data/act1.png"});
        JniTestHelper.sendDetailActivitys(true, column("n", 2), column("t", 2), column("k", 3), column("s", 2));
        JniTestHelper.sendDetailActivitys(false, column("x", 5), column("x", 5), column("x", 5), column("x", 5));
    }

    public static void banker() {
        JniTestHelper.getJoinGameInfor("2", column("i", 12), new int[] {1, 2, 3, 4, 5, 6, 7, 8, 9});
        JniTestHelper.sendFightFail("0");
        JniTestHelper.getfightFruitBroad(new int[] {10, 20, 30});
        JniTestHelper.SendZhuangRank("3", "金币不足");
        JniTestHelper.SendTimes("20", "24", "下一局 😀", true);
        JniTestHelper.SendZhuangResult(false, true, "-350");
        JniTestHelper.SendZhuangInfor("5", "0", true, "1", "庄家", "9000", "4", true);
        JniTestHelper.NewLoginMan(true, "有人加入");
        JniTestHelper.SendChatMes(true, "你好");
        JniTestHelper.SendChatMesTotal(new String[] {"a", "b", "c"}, true);
    }

    public static void exit() { JniTestHelper.exitApp(); }

    /** Delivers count pictures one call at a time from a thread of its own. */
    public static Thread startPictureFlood(final int count) {
        Thread thread = new Thread(() -> {
            for (int i = 0; i < count; ++i) JniTestHelper.sendActivitysPic(new String[] {"p" + i});
        });
        thread.start();
        return thread;
    }

    /** The host class's native methods as name plus JNI descriptor, one a line, sorted. */
    public static String nativeMethods() {
        java.util.TreeSet<String> lines = new java.util.TreeSet<>();
        for (Method m : JniTestHelper.class.getDeclaredMethods()) {
            if (!Modifier.isNative(m.getModifiers())) continue;
            StringBuilder line = new StringBuilder(m.getName()).append('(');
            for (Class<?> p : m.getParameterTypes()) line.append(descriptor(p));
            lines.add(line.append(")V").toString());
        }
        return String.join("\n", lines);
    }

    private static String descriptor(Class<?> type) {
        if (type == boolean.class) return "Z";
        if (type == int.class) return "I";
        if (type.isArray()) return "[" + descriptor(type.getComponentType());
        return "L" + type.getName().replace('.', '/') + ";";
    }
}
