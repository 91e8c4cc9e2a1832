/*
 * Describes the game's calls to its host as a table that tests can loop over. Each row ties the
 * method name the host should receive to a function that makes the call through the real wrapper.
 * A test builds the texts for a row, hands them to that row's function and compares what arrives
 * with the same texts.
 */
#pragma once
// Every out-call as a scene makes it, with distinct texts per argument so a
// dropped, swapped or mangled one shows. Shared by the in-process and the JNI
// tests.
#include <string>
#include <vector>

#include "bridge/jnimethod.h"
#include "bridge/outcalls.h"

namespace bridge_test {

using Texts = std::vector<std::string>;

// The make function indexes its vector without a check, so it needs at least argumentCount texts;
// argumentsFor called with the same row supplies exactly that many.
struct OutCallCase {
    const char* method;
    int argumentCount;
    // A plain function pointer accepts only lambdas without captures, so whatever varies between
    // calls has to come in through the vector.
    void (*make)(const Texts& a);
};

// The table is built on the first call and shared by reference afterwards. A new out-call needs a
// row here: outcall_test.cpp fails for a method that bridge::outCalls() lists and this table
// lacks. The name is the one the host sees, which can differ from the wrapper's, as with
// mexitFight and exitFight.
inline const std::vector<OutCallCase>& outCallCases() {
    static const std::vector<OutCallCase> cases = {
        {"ShowToast", 1, [](const Texts& a) { JNImethod::ShowToast(a[0]); }},
        {"ShowQiutToast", 3, [](const Texts& a) { JNImethod::ShowQiutToast(a[0], a[1], a[2]); }},
        {"BackData", 5, [](const Texts& a) { JNImethod::BackData(a[0], a[1], a[2], a[3], a[4]); }},
        {"loginService", 1, [](const Texts& a) { JNImethod::loginService(a[0]); }},
        {"sendPrice", 5, [](const Texts& a) { JNImethod::sendPrice(a[0], a[1], a[2], a[3], a[4]); }},
        {"getInternetData", 1, [](const Texts& a) { JNImethod::getInternetData(a[0]); }},
        {"putLogCodeTwo", 2, [](const Texts& a) { JNImethod::putLogCodeTwo(a[0], a[1]); }},
        {"getMessageInit", 2, [](const Texts& a) { JNImethod::getMessageInit(a[0], a[1]); }},
        {"UMengPoint", 2, [](const Texts& a) { JNImethod::UMengPoint(a[0], a[1]); }},
        {"UMengGamePay", 3, [](const Texts& a) { JNImethod::UMengGamePay(a[0], a[1], a[2]); }},
        {"feedback", 1, [](const Texts& a) { JNImethod::feedback(a[0]); }},
        {"payCoin", 2, [](const Texts& a) { JNImethod::payCoin(a[0], a[1]); }},
        {"SendLog", 1, [](const Texts& a) { JNImethod::SendLog(a[0]); }},
        {"Update", 1, [](const Texts& a) { JNImethod::Update(a[0]); }},
        {"exitGameApp", 1, [](const Texts& a) { JNImethod::exitGameApp(a[0]); }},
        {"sendBuyCoin", 1, [](const Texts& a) { JNImethod::sendBuyCoin(a[0]); }},
        {"getMoreRank", 1, [](const Texts& a) { JNImethod::getMoreRank(a[0]); }},
        {"sendTreeVip", 1, [](const Texts& a) { JNImethod::sendTreeVip(a[0]); }},
        {"BackputChargeData", 3, [](const Texts& a) { JNImethod::BackputChargeData(a[0], a[1], a[2]); }},
        {"BackChange", 1, [](const Texts& a) { JNImethod::BackChange(a[0]); }},
        {"cleanActNum", 1, [](const Texts& a) { JNImethod::cleanActNum(a[0]); }},
        {"getLocalActPic", 1, [](const Texts& a) { JNImethod::getLocalActPic(a[0]); }},
        {"getActNomoney", 1, [](const Texts& a) { JNImethod::getActNomoney(a[0]); }},
        {"setNewActNo", 1, [](const Texts& a) { JNImethod::setNewActNo(a[0]); }},
        {"setYaoCoin", 2, [](const Texts& a) { JNImethod::setYaoCoin(a[0], a[1]); }},
        {"StartYaoTimes", 1, [](const Texts& a) { JNImethod::StartYaoTimes(a[0]); }},
        {"putChangeUser", 2, [](const Texts& a) { putChangeUser(a[0].c_str(), a[1].c_str()); }},
        {"exitFight", 1, [](const Texts& a) { mexitFight(a[0].c_str()); }},
        {"GetTimes", 1, [](const Texts& a) { GetTimes(a[0].c_str()); }},
        {"GetZhuang", 2, [](const Texts& a) { GetZhuang(a[0].c_str(), a[1].c_str()); }},
        {"SendUserCoin", 1, [](const Texts& a) { SendUserCoin(a[0].c_str()); }},
        {"SendlocalChatmsg", 1, [](const Texts& a) { SendlocalChatmsg(a[0].c_str()); }},
        {"sendFightYaFend", 8,
         [](const Texts& a) {
             // These pointers belong to the strings in the caller's vector, so that vector has to
             // stay alive and unchanged while the call runs.
             sendFightYaFend(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(),
                             a[5].c_str(), a[6].c_str(), a[7].c_str());
         }},
    };
    return cases;
}

// Argument k of a method: its position, text outside ASCII and the Basic
// Multilingual Plane, and the characters a quoting layer could trip on.
inline Texts argumentsFor(const OutCallCase& c) {
    Texts args;
    for (int k = 1; k <= c.argumentCount; ++k) {
        // Positions count from 1 while the vector counts from 0: for payCoin, a[1] starts with
        // "payCoin #2". The emoji needs a surrogate pair in UTF-16 and is encoded differently in
        // standard UTF-8 and JNI's modified UTF-8, so a conversion that mixes the two shows up as
        // a mismatch.
        args.push_back(std::string(c.method) + " #" + std::to_string(k) + " 玩家 😀 \"q\" \\");
    }
    return args;
}

}  // namespace bridge_test
