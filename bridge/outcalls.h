#pragma once
// Out-calls to the host: one plain function per static method of the host
// class, exported unmangled. All arguments are texts; a null pointer is sent
// as "". Nothing is returned: answers arrive later as in-calls.
#include <string_view>
#include <vector>

#define SLOT_EXPORT __attribute__((visibility("default")))

extern "C" {
SLOT_EXPORT void mShowToast(const char* message);
SLOT_EXPORT void mShowQiutToast(const char* lead, const char* number, const char* trail);
SLOT_EXPORT void mBackData(const char* coins, const char* jackpotShare, const char* stake,
                           const char* diamonds, const char* vip);
SLOT_EXPORT void mloginService(const char* mode);
SLOT_EXPORT void msendPrice(const char* code, const char* stake, const char* amount, const char* name,
                            const char* value);
SLOT_EXPORT void mgetInternetData(const char* what);
SLOT_EXPORT void mputLogCodeTwo(const char* code, const char* text);
SLOT_EXPORT void mgetMessageInit(const char* stake, const char* jackpot);
SLOT_EXPORT void mUMengPoint(const char* event, const char* label);
SLOT_EXPORT void mUMengGamePay(const char* price, const char* item, const char* channel);
SLOT_EXPORT void mfeedback(const char* text);
SLOT_EXPORT void mpayCoin(const char* offer, const char* kind);
SLOT_EXPORT void mSendLog(const char* line);
SLOT_EXPORT void mUpdate(const char* what);
SLOT_EXPORT void mexitGameApp(const char* text);
SLOT_EXPORT void msendBuyCoin(const char* price);
SLOT_EXPORT void mgetMoreRank(const char* list);
SLOT_EXPORT void msendTreeVip(const char* level);
SLOT_EXPORT void mBackputChargeData(const char* phone, const char* face, const char* diamonds);
SLOT_EXPORT void mBackChange(const char* order);
SLOT_EXPORT void mcleanActNum(const char* serial);
SLOT_EXPORT void mgetLocalActPic(const char* what);
SLOT_EXPORT void mgetActNomoney(const char* text);
SLOT_EXPORT void msetNewActNo(const char* text);
SLOT_EXPORT void msetYaoCoin(const char* countdown, const char* shakes);
SLOT_EXPORT void mStartYaoTimes(const char* what);
SLOT_EXPORT void putChangeUser(const char* code, const char* value);

// Banker mode.
SLOT_EXPORT void mexitFight(const char* what);
SLOT_EXPORT void GetTimes(const char* what);
SLOT_EXPORT void GetZhuang(const char* name, const char* coins);
SLOT_EXPORT void SendUserCoin(const char* coins);
SLOT_EXPORT void SendlocalChatmsg(const char* line);
SLOT_EXPORT void sendFightYaFend(const char* bar, const char* sevens, const char* stars, const char* melon,
                                 const char* bell, const char* mango, const char* orange, const char* apple);
}

namespace bridge {

// What the bridge knows of each out-call: the host method, the exported
// function, how many texts it takes and the log line written when the host
// class lacks the method (nullptr: none).
struct OutCallInfo {
    const char* method;
    const char* symbol;
    int argumentCount;
    const char* missingLog;
};

const std::vector<OutCallInfo>& outCalls();
const OutCallInfo* findOutCall(std::string_view method);

}  // namespace bridge
