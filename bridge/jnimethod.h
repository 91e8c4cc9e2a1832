/*
 * Turns the std::string texts that scenes hold into the C strings the exported functions take. The
 * wrappers keep no state, check nothing and return nothing, so a scene gets no sign of whether the
 * host received the call. Numbers have to be formatted as text before they come here.
 */
#pragma once
// The scenes' way to the host: one static wrapper per out-call, forwarding its
// texts unchanged to the exported m… function. putChangeUser and the banker
// calls have no wrapper; scenes call those functions directly (outcalls.h).
#include <string>

#include "bridge/outcalls.h"

class JNImethod {
  public:
    JNImethod() = delete;
    using Text = const std::string&;

    // The pointer belongs to the caller's string, or to a temporary made from a literal, and
    // either one outlives this call. As a C string the text ends at its first null character, so
    // anything behind an embedded one is not seen.
    static void ShowToast(Text message) { mShowToast(message.c_str()); }
    static void ShowQiutToast(Text lead, Text number, Text trail) {
        mShowQiutToast(lead.c_str(), number.c_str(), trail.c_str());
    }
    // All five parameters have the same type, so the compiler cannot catch two swapped arguments;
    // callers must keep this order.
    static void BackData(Text coins, Text jackpotShare, Text stake, Text diamonds, Text vip) {
        mBackData(coins.c_str(), jackpotShare.c_str(), stake.c_str(), diamonds.c_str(), vip.c_str());
    }
    static void loginService(Text mode) { mloginService(mode.c_str()); }
    static void sendPrice(Text code, Text stake, Text amount, Text name, Text value) {
        msendPrice(code.c_str(), stake.c_str(), amount.c_str(), name.c_str(), value.c_str());
    }
    static void getInternetData(Text what) { mgetInternetData(what.c_str()); }
    static void putLogCodeTwo(Text code, Text text) { mputLogCodeTwo(code.c_str(), text.c_str()); }
    static void getMessageInit(Text stake, Text jackpot) { mgetMessageInit(stake.c_str(), jackpot.c_str()); }
    static void UMengPoint(Text event, Text label) { mUMengPoint(event.c_str(), label.c_str()); }
    static void UMengGamePay(Text price, Text item, Text channel) {
        mUMengGamePay(price.c_str(), item.c_str(), channel.c_str());
    }
    static void feedback(Text text) { mfeedback(text.c_str()); }
    static void payCoin(Text offer, Text kind) { mpayCoin(offer.c_str(), kind.c_str()); }
    static void SendLog(Text line) { mSendLog(line.c_str()); }
    static void Update(Text what) { mUpdate(what.c_str()); }
    static void exitGameApp(Text text) { mexitGameApp(text.c_str()); }
    static void sendBuyCoin(Text price) { msendBuyCoin(price.c_str()); }
    static void getMoreRank(Text list) { mgetMoreRank(list.c_str()); }
    static void sendTreeVip(Text level) { msendTreeVip(level.c_str()); }
    static void BackputChargeData(Text phone, Text face, Text diamonds) {
        mBackputChargeData(phone.c_str(), face.c_str(), diamonds.c_str());
    }
    static void BackChange(Text order) { mBackChange(order.c_str()); }
    static void cleanActNum(Text serial) { mcleanActNum(serial.c_str()); }
    static void getLocalActPic(Text what) { mgetLocalActPic(what.c_str()); }
    static void getActNomoney(Text text) { mgetActNomoney(text.c_str()); }
    static void setNewActNo(Text text) { msetNewActNo(text.c_str()); }
    // Countdown comes before shakes, the same order in which the in-call YaoSendCoin brings them
    // after the coins.
    static void setYaoCoin(Text countdown, Text shakes) { msetYaoCoin(countdown.c_str(), shakes.c_str()); }
    static void StartYaoTimes(Text what) { mStartYaoTimes(what.c_str()); }
};
