package com.quorvel.vandrel;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The host class as the library sees it inside the application, for tests in a
 * real JVM: the native in-calls it declares, and static out-call methods that
 * only record what they were given.
 */
public class JniTestHelper {
    // In-calls, implemented by the library.
    public static native void NetStatue(boolean online);
    public static native void BroadLoginSuccess(boolean success);
    public static native void BroadUpdateFlag(boolean available);
    public static native void sendChargeSuccess(boolean success);
    public static native void sendFankuiStatue(boolean delivered);
    public static native void sendActPicFlag(boolean ready);
    public static native void sendDaoJuNvShen(boolean owned);
    public static native void sendActivitysStatues(boolean exist, boolean fresh);
    public static native void sendLoginSuccessFlag(String state);
    public static native void getBuyCoin(String result);
    public static native void SendInitMessage(String line);
    public static native void BroadWinMessage(String line);
    public static native void getPublicInfor(String id, String content);
    public static native void YaoSendCoin(String coins, String countdown, String shakes);
    public static native void goOnActivityUser(String coins, String place, String name, String diamonds, String vip,
            String order, String amount, String unused, String sex, String treeLevel, String head);
    public static native void goOnActivityCaijing(int[] pools);
    public static native void goOnActivityPaiming(String[] names, String[] coins);
    public static native void sendMorenPaiHangNameAndCoinWin(String[] names, String[] won, String[] bonus);
    public static native void sendMorenPaiHangNameAndCoinCharge(String[] names, String[] paid, String[] bonus);
    public static native void sendMorenPaiHangNameAndCoinChargeTotal(String[] names, String[] paid);
    public static native void sendActivitys(String[] titles, String[] bodies, String[] kinds);
    public static native void sendActivitysPic(String[] paths);
    public static native void sendDetailActivitys(boolean claimable, String[] amounts, String[] bodies,
            String[] kinds, String[] serials);
    public static native void exitApp();
    public static native void getJoinGameInfor(String own, String[] infos, int[] totals);
    public static native void sendFightFail(String code);
    public static native void getfightFruitBroad(int[] totals);
    public static native void SendZhuangRank(String rank, String note);
    public static native void SendTimes(String seconds, String stop, String notice, boolean ready);
    public static native void SendZhuangResult(boolean bankrupt, boolean pending, String result);
    public static native void SendZhuangInfor(String level, String sex, boolean first, String own, String name,
            String coins, String picture, boolean isNew);
    public static native void NewLoginMan(boolean show, String notice);
    public static native void SendChatMes(boolean isNew, String line);
    public static native void SendChatMesTotal(String[] lines, boolean changed);

    // Out-calls, made by the library.
    public static void ShowToast(String a) { record("ShowToast", a); }
    public static void ShowQiutToast(String a, String b, String c) { record("ShowQiutToast", a, b, c); }
    public static void BackData(String a, String b, String c, String d, String e) { record("BackData", a, b, c, d, e); }
    public static void loginService(String a) { record("loginService", a); }
    public static void sendPrice(String a, String b, String c, String d, String e) { record("sendPrice", a, b, c, d, e); }
    public static void getInternetData(String a) { record("getInternetData", a); }
    public static void putLogCodeTwo(String a, String b) { record("putLogCodeTwo", a, b); }
    public static void getMessageInit(String a, String b) { record("getMessageInit", a, b); }
    public static void UMengPoint(String a, String b) { record("UMengPoint", a, b); }
    public static void UMengGamePay(String a, String b, String c) { record("UMengGamePay", a, b, c); }
    public static void feedback(String a) { record("feedback", a); }
    public static void payCoin(String a, String b) { record("payCoin", a, b); }
    public static void SendLog(String a) { record("SendLog", a); }
    public static void Update(String a) { record("Update", a); }
    public static void exitGameApp(String a) { record("exitGameApp", a); }
    public static void sendBuyCoin(String a) { record("sendBuyCoin", a); }
    public static void getMoreRank(String a) { record("getMoreRank", a); }
    public static void sendTreeVip(String a) { record("sendTreeVip", a); }
    public static void BackputChargeData(String a, String b, String c) { record("BackputChargeData", a, b, c); }
    public static void BackChange(String a) { record("BackChange", a); }
    public static void cleanActNum(String a) { record("cleanActNum", a); }
    public static void getLocalActPic(String a) { record("getLocalActPic", a); }
    public static void getActNomoney(String a) { record("getActNomoney", a); }
    public static void setNewActNo(String a) { record("setNewActNo", a); }
    public static void setYaoCoin(String a, String b) { record("setYaoCoin", a, b); }
    public static void StartYaoTimes(String a) { record("StartYaoTimes", a); }
    public static void putChangeUser(String a, String b) { record("putChangeUser", a, b); }
    public static void exitFight(String a) { record("exitFight", a); }
    public static void GetTimes(String a) { record("GetTimes", a); }
    public static void GetZhuang(String a, String b) { record("GetZhuang", a, b); }
    public static void SendUserCoin(String a) { record("SendUserCoin", a); }
    public static void SendlocalChatmsg(String a) { record("SendlocalChatmsg", a); }
    public static void sendFightYaFend(String a, String b, String c, String d, String e, String f, String g,
            String h) {
        record("sendFightYaFend", a, b, c, d, e, f, g, h);
    }

    // For the test: load the library as the application would, with this
    // class's loader, and read back the recorded calls.
    public static void load(String path) { System.load(path); }

    private static final List<String[]> calls = new ArrayList<>();

    private static synchronized void record(String method, String... args) {
        String[] call = new String[args.length + 1];
        call[0] = method;
        System.arraycopy(args, 0, call, 1, args.length);
        calls.add(call);
    }

    /**
     * The calls recorded since the last take, encoded by Java's own UTF-8
     * encoder so the reader does not depend on the library's conversion: the
     * fields of a call separated by U+001F, calls ended by U+001E.
     */
    public static synchronized byte[] takeCalls() {
        StringBuilder out = new StringBuilder();
        for (String[] call : calls) {
            for (int i = 0; i < call.length; ++i) {
                if (i > 0) out.append('\u001f');
                out.append(call[i]);
            }
            out.append('\u001e');
        }
        calls.clear();
        return out.toString().getBytes(StandardCharsets.UTF_8);
    }
}
