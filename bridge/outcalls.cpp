/*
 * Forwards the game's calls to the host as a method name plus a list of texts. Each exported C
 * function names its host method and passes its arguments, in order, to send, which has stored
 * settings written out, copies the texts and hands them to callHost. The table in outCalls
 * describes the same calls as data and findOutCall searches it; send does not consult it. A new
 * call therefore needs a declaration, a function and a table row that agree on name and argument
 * count.
 */
#include "bridge/outcalls.h"

#include <initializer_list>
#include <string>

#include "bridge/host_link.h"
#include "engine/store.h"

namespace bridge {

// Rows are matched by hand to the functions below: the first text equals the name given to send,
// the second the exported C name, and the count the number of texts passed. The compiler checks
// none of this.
const std::vector<OutCallInfo>& outCalls() {
    // Built on the first call, so a caller running during start-up of another source file still
    // finds it filled. The exported name is spelled out because it is not always the method with
    // an m in front: putChangeUser and GetTimes have none.
    static const std::vector<OutCallInfo> calls = {
        {"ShowToast", "mShowToast", 1, nullptr},
        {"ShowQiutToast", "mShowQiutToast", 3, nullptr},
        {"BackData", "mBackData", 5, nullptr},
        {"loginService", "mloginService", 1, "jni:no method loginService"},
        {"sendPrice", "msendPrice", 5, nullptr},
        {"getInternetData", "mgetInternetData", 1, nullptr},
        {"putLogCodeTwo", "mputLogCodeTwo", 2, "jni:no method putLogCode"},
        {"getMessageInit", "mgetMessageInit", 2, "jni:no method getMessageInit"},
        {"UMengPoint", "mUMengPoint", 2, "jni:no method UMengPoint"},
        {"UMengGamePay", "mUMengGamePay", 3, "jni:no method UMengGamePay"},
        {"feedback", "mfeedback", 1, "jni:no method feedback"},
        {"payCoin", "mpayCoin", 2, "jni:no method payCoin"},
        {"SendLog", "mSendLog", 1, "jni:no method SendLog"},
        {"Update", "mUpdate", 1, nullptr},
        {"exitGameApp", "mexitGameApp", 1, nullptr},
        {"sendBuyCoin", "msendBuyCoin", 1, "jni:no method sendBuyCoin"},
        {"getMoreRank", "mgetMoreRank", 1, nullptr},
        {"sendTreeVip", "msendTreeVip", 1, "jni:no method sendTreeVip"},
        {"BackputChargeData", "mBackputChargeData", 3, nullptr},
        {"BackChange", "mBackChange", 1, nullptr},
        {"cleanActNum", "mcleanActNum", 1, nullptr},
        {"getLocalActPic", "mgetLocalActPic", 1, nullptr},
        {"getActNomoney", "mgetActNomoney", 1, nullptr},
        {"setNewActNo", "msetNewActNo", 1, nullptr},
        {"setYaoCoin", "msetYaoCoin", 2, nullptr},
        {"StartYaoTimes", "mStartYaoTimes", 1, nullptr},
        {"putChangeUser", "putChangeUser", 2, nullptr},
        {"exitFight", "mexitFight", 1, nullptr},
        {"GetTimes", "GetTimes", 1, nullptr},
        {"GetZhuang", "GetZhuang", 2, nullptr},
        {"SendUserCoin", "SendUserCoin", 1, nullptr},
        {"SendlocalChatmsg", "SendlocalChatmsg", 1, nullptr},
        {"sendFightYaFend", "sendFightYaFend", 8, nullptr},
    };
    return calls;
}

// Exact, case-sensitive search by host method, not by exported name: "ShowToast" finds a row,
// "mShowToast" gives nullptr. The pointer refers into the static table, which is never changed
// after it is built, so callers may keep it and must not free it.
const OutCallInfo* findOutCall(std::string_view method) {
    for (const OutCallInfo& info : outCalls()) {
        if (method == info.method) return &info;
    }
    return nullptr;
}

namespace {

// The one path by which the functions below reach the host, so a rule for all out-calls belongs
// here. Texts travel by position, and their number is whatever the caller lists.
void send(const char* method, std::initializer_list<const char*> args) {
    // What the game stored before telling the host is on disk first.
    eng::UserDefault::writeAskedFor();
    // The texts are copied into strings of their own, so callHost does not work on the caller's
    // pointers. The null test must come before the copy, because building a std::string from a
    // null pointer is undefined.
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const char* a : args) texts.emplace_back(a ? a : "");
    callHost(method, texts);
}

}  // namespace
}  // namespace bridge

using bridge::send;

extern "C" {

// The pattern for all that follow: the literal is the host's method name and must match the table
// letter for letter, odd spellings such as ShowQiutToast included.
void mShowToast(const char* message) {
    send("ShowToast", {message});
}
void mShowQiutToast(const char* lead, const char* number, const char* trail) {
    send("ShowQiutToast", {lead, number, trail});
}
// All five parameters have the same type, so swapping two of them here still compiles and only
// shows as wrong values on the host's side.
void mBackData(const char* coins, const char* jackpotShare, const char* stake, const char* diamonds,
               const char* vip) {
    send("BackData", {coins, jackpotShare, stake, diamonds, vip});
}
void mloginService(const char* mode) {
    send("loginService", {mode});
}
void msendPrice(const char* code, const char* stake, const char* amount, const char* name,
                const char* value) {
    send("sendPrice", {code, stake, amount, name, value});
}
void mgetInternetData(const char* what) {
    send("getInternetData", {what});
}
void mputLogCodeTwo(const char* code, const char* text) {
    send("putLogCodeTwo", {code, text});
}
void mgetMessageInit(const char* stake, const char* jackpot) {
    send("getMessageInit", {stake, jackpot});
}
void mUMengPoint(const char* event, const char* label) {
    send("UMengPoint", {event, label});
}
void mUMengGamePay(const char* price, const char* item, const char* channel) {
    send("UMengGamePay", {price, item, channel});
}
void mfeedback(const char* text) {
    send("feedback", {text});
}
void mpayCoin(const char* offer, const char* kind) {
    send("payCoin", {offer, kind});
}
void mSendLog(const char* line) {
    send("SendLog", {line});
}
void mUpdate(const char* what) {
    send("Update", {what});
}
void mexitGameApp(const char* text) {
    send("exitGameApp", {text});
}
void msendBuyCoin(const char* price) {
    send("sendBuyCoin", {price});
}
void mgetMoreRank(const char* list) {
    send("getMoreRank", {list});
}
void msendTreeVip(const char* level) {
    send("sendTreeVip", {level});
}
void mBackputChargeData(const char* phone, const char* face, const char* diamonds) {
    send("BackputChargeData", {phone, face, diamonds});
}
void mBackChange(const char* order) {
    send("BackChange", {order});
}
void mcleanActNum(const char* serial) {
    send("cleanActNum", {serial});
}
void mgetLocalActPic(const char* what) {
    send("getLocalActPic", {what});
}
void mgetActNomoney(const char* text) {
    send("getActNomoney", {text});
}
void msetNewActNo(const char* text) {
    send("setNewActNo", {text});
}
void msetYaoCoin(const char* countdown, const char* shakes) {
    send("setYaoCoin", {countdown, shakes});
}
void mStartYaoTimes(const char* what) {
    send("StartYaoTimes", {what});
}
// Exported under the host method's own name, without the leading m; renaming it would change the
// symbol listed in the table.
void putChangeUser(const char* code, const char* value) {
    send("putChangeUser", {code, value});
}

void mexitFight(const char* what) {
    send("exitFight", {what});
}
void GetTimes(const char* what) {
    send("GetTimes", {what});
}
void GetZhuang(const char* name, const char* coins) {
    send("GetZhuang", {name, coins});
}
void SendUserCoin(const char* coins) {
    send("SendUserCoin", {coins});
}
void SendlocalChatmsg(const char* line) {
    send("SendlocalChatmsg", {line});
}
// One text per bet symbol, in the order of board::Slot from bar to apple, so a bet array can be
// passed index by index from 0 to 7.
void sendFightYaFend(const char* bar, const char* sevens, const char* stars, const char* melon,
                     const char* bell, const char* mango, const char* orange, const char* apple) {
    send("sendFightYaFend", {bar, sevens, stars, melon, bell, mango, orange, apple});
}

}  // extern "C"
