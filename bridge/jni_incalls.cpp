// The host's native in-calls. Each converts its Java arguments here, on the
// calling thread (the host calls from threads of its own), then delivers them
// by name like any other in-call; the store happens on the game thread.
// A null string or array from Java counts as empty.
#include <jni.h>

#include <exception>
#include <string>
#include <vector>

#include "bridge/incalls.h"
#include "bridge/utf16.h"
#include "engine/log.h"

namespace {

using bridge::InArgs;

// GetStringLength counts UTF-16 units, not characters (an emoji usually takes 2), and the buffer
// is sized in those units. The text goes through UTF-16 because JNI's own UTF functions yield
// modified UTF-8, which encodes such characters and U+0000 differently from standard UTF-8. The
// result no longer depends on the Java string.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    return bridge::utf16ToUtf8(units);
}

// The result has to be a real bool, the alternative InValue offers for a flag; a jboolean is an
// unsigned byte. Any nonzero byte counts as true.
bool flag(jboolean value) {
    return value != JNI_FALSE;
}

// The region call copies the elements, so there is no pinned array to release. They land in a jint
// buffer first because jint need not be the same type as int (on Windows it is long); the iterator
// pair then converts each one.
std::vector<int> ints(JNIEnv* env, jintArray array) {
    if (!array) return {};
    std::vector<jint> values(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return {values.begin(), values.end()};
}

// Keeps positions: a null element becomes an empty text instead of being skipped, so {"a", null,
// "c"} gives {"a", "", "c"} and entry i still lines up with entry i of a companion list.
std::vector<std::string> texts(JNIEnv* env, jobjectArray array) {
    if (!array) return {};
    const jsize length = env->GetArrayLength(array);
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        // One local reference at a time: a long array must not fill the table.
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(text(env, element));
        if (element) env->DeleteLocalRef(element);
    }
    return out;
}

// No C++ exception may cross into the VM; a failed conversion drops the call.
template <typename Convert>
void deliver(const char* method, Convert convert) {
    try {
        // convert() runs here, inside the try and before the native entry returns, while the
        // captured env and Java references are still valid. Only the finished InArgs, which hold
        // C++ values, go on. False means an unknown name, arguments that do not match, or a
        // cumulative call refused by a full queue.
        if (!bridge::deliverInCall(method, convert())) eng::log("jni: in-call %s not delivered", method);
    } catch (const std::exception& e) {
        eng::warn("jni: in-call %s dropped: %s", method, e.what());
    } catch (...) {
        eng::warn("jni: in-call %s dropped", method);
    }
}

}  // namespace

// Builds the exported symbol by which the VM finds a native method, so name must match the Java
// declaration letter for letter, odd spellings included. __VA_OPT__ adds the comma after jclass
// just when parameters follow, which lets exitApp have none. Entries that take flags alone leave
// env unused.
#define SLOT_IN_CALL(name, ...)                                                      \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvel_vandrel_JniTestHelper_##name( \
        [[maybe_unused]] JNIEnv* env, jclass __VA_OPT__(, ) __VA_ARGS__)

SLOT_IN_CALL(NetStatue, jboolean online) {
    deliver("NetStatue", [&] { return InArgs{flag(online)}; });
}
SLOT_IN_CALL(BroadLoginSuccess, jboolean success) {
    deliver("BroadLoginSuccess", [&] { return InArgs{flag(success)}; });
}
SLOT_IN_CALL(BroadUpdateFlag, jboolean available) {
    deliver("BroadUpdateFlag", [&] { return InArgs{flag(available)}; });
}
SLOT_IN_CALL(sendChargeSuccess, jboolean success) {
    deliver("sendChargeSuccess", [&] { return InArgs{flag(success)}; });
}
SLOT_IN_CALL(sendFankuiStatue, jboolean delivered) {
    deliver("sendFankuiStatue", [&] { return InArgs{flag(delivered)}; });
}
SLOT_IN_CALL(sendActPicFlag, jboolean ready) {
    deliver("sendActPicFlag", [&] { return InArgs{flag(ready)}; });
}
SLOT_IN_CALL(sendDaoJuNvShen, jboolean owned) {
    deliver("sendDaoJuNvShen", [&] { return InArgs{flag(owned)}; });
}
SLOT_IN_CALL(sendActivitysStatues, jboolean exist, jboolean fresh) {
    // Two arguments of the same kind: swapping them would still pass the kind check and hand each
    // flag over in the other's place, so the order must stay exist, then fresh.
    deliver("sendActivitysStatues", [&] { return InArgs{flag(exist), flag(fresh)}; });
}
SLOT_IN_CALL(sendLoginSuccessFlag, jstring state) {
    deliver("sendLoginSuccessFlag", [&] { return InArgs{text(env, state)}; });
}
// The value flows in from the host in spite of the get in the name; nothing goes back to Java.
SLOT_IN_CALL(getBuyCoin, jstring result) {
    deliver("getBuyCoin", [&] { return InArgs{text(env, result)}; });
}
SLOT_IN_CALL(SendInitMessage, jstring line) {
    deliver("SendInitMessage", [&] { return InArgs{text(env, line)}; });
}
SLOT_IN_CALL(BroadWinMessage, jstring line) {
    deliver("BroadWinMessage", [&] { return InArgs{text(env, line)}; });
}
SLOT_IN_CALL(getPublicInfor, jstring id, jstring content) {
    deliver("getPublicInfor", [&] { return InArgs{text(env, id), text(env, content)}; });
}
SLOT_IN_CALL(YaoSendCoin, jstring coins, jstring countdown, jstring shakes) {
    deliver("YaoSendCoin", [&] { return InArgs{text(env, coins), text(env, countdown), text(env, shakes)}; });
}
SLOT_IN_CALL(goOnActivityUser, jstring coins, jstring place, jstring name, jstring diamonds, jstring vip,
             jstring order, jstring amount, jstring unused, jstring sex, jstring treeLevel, jstring head) {
    // The eleven texts are told apart by position alone. unused must keep the eighth place:
    // without it sex, treeLevel and head would each move up one, and the count would change.
    deliver("goOnActivityUser", [&] {
        return InArgs{text(env, coins), text(env, place),     text(env, name),   text(env, diamonds),
                      text(env, vip),   text(env, order),     text(env, amount), text(env, unused),
                      text(env, sex),   text(env, treeLevel), text(env, head)};
    });
}
SLOT_IN_CALL(goOnActivityCaijing, jintArray pools) {
    deliver("goOnActivityCaijing", [&] { return InArgs{ints(env, pools)}; });
}
SLOT_IN_CALL(goOnActivityPaiming, jobjectArray names, jobjectArray coins) {
    deliver("goOnActivityPaiming", [&] { return InArgs{texts(env, names), texts(env, coins)}; });
}
SLOT_IN_CALL(sendMorenPaiHangNameAndCoinWin, jobjectArray names, jobjectArray won, jobjectArray bonus) {
    deliver("sendMorenPaiHangNameAndCoinWin", [&] {
        return InArgs{texts(env, names), texts(env, won), texts(env, bonus)};
    });
}
SLOT_IN_CALL(sendMorenPaiHangNameAndCoinCharge, jobjectArray names, jobjectArray paid, jobjectArray bonus) {
    deliver("sendMorenPaiHangNameAndCoinCharge", [&] {
        return InArgs{texts(env, names), texts(env, paid), texts(env, bonus)};
    });
}
SLOT_IN_CALL(sendMorenPaiHangNameAndCoinChargeTotal, jobjectArray names, jobjectArray paid) {
    deliver("sendMorenPaiHangNameAndCoinChargeTotal", [&] {
        return InArgs{texts(env, names), texts(env, paid)};
    });
}
SLOT_IN_CALL(sendActivitys, jobjectArray titles, jobjectArray bodies, jobjectArray kinds) {
    deliver("sendActivitys", [&] {
        return InArgs{texts(env, titles), texts(env, bodies), texts(env, kinds)};
    });
}
SLOT_IN_CALL(sendActivitysPic, jobjectArray paths) {
    // The braces make one argument that holds the whole list, not one argument for each path:
    // three paths still give an InArgs of size 1.
    deliver("sendActivitysPic", [&] { return InArgs{texts(env, paths)}; });
}
SLOT_IN_CALL(sendDetailActivitys, jboolean claimable, jobjectArray amounts, jobjectArray bodies,
             jobjectArray kinds, jobjectArray serials) {
    deliver("sendDetailActivitys", [&] {
        return InArgs{flag(claimable), texts(env, amounts), texts(env, bodies), texts(env, kinds),
                      texts(env, serials)};
    });
}
SLOT_IN_CALL(exitApp) {
    deliver("exitApp", [] { return InArgs{}; });
}

SLOT_IN_CALL(getJoinGameInfor, jstring own, jobjectArray infos, jintArray totals) {
    deliver("getJoinGameInfor", [&] { return InArgs{text(env, own), texts(env, infos), ints(env, totals)}; });
}
SLOT_IN_CALL(sendFightFail, jstring code) {
    deliver("sendFightFail", [&] { return InArgs{text(env, code)}; });
}
SLOT_IN_CALL(getfightFruitBroad, jintArray totals) {
    deliver("getfightFruitBroad", [&] { return InArgs{ints(env, totals)}; });
}
SLOT_IN_CALL(SendZhuangRank, jstring rank, jstring note) {
    deliver("SendZhuangRank", [&] { return InArgs{text(env, rank), text(env, note)}; });
}
SLOT_IN_CALL(SendTimes, jstring seconds, jstring stop, jstring notice, jboolean ready) {
    deliver("SendTimes", [&] {
        return InArgs{text(env, seconds), text(env, stop), text(env, notice), flag(ready)};
    });
}
SLOT_IN_CALL(SendZhuangResult, jboolean bankrupt, jboolean pending, jstring result) {
    deliver("SendZhuangResult", [&] { return InArgs{flag(bankrupt), flag(pending), text(env, result)}; });
}
SLOT_IN_CALL(SendZhuangInfor, jstring level, jstring sex, jboolean first, jstring own, jstring name,
             jstring coins, jstring picture, jboolean isNew) {
    // The two flags stand third and last among six texts. Moving either changes the sequence of
    // kinds, and deliverInCall refuses a sequence that does not match the method's parameters,
    // leaving just the log line from deliver.
    deliver("SendZhuangInfor", [&] {
        return InArgs{text(env, level), text(env, sex),   flag(first),        text(env, own),
                      text(env, name),  text(env, coins), text(env, picture), flag(isNew)};
    });
}
SLOT_IN_CALL(NewLoginMan, jboolean show, jstring notice) {
    deliver("NewLoginMan", [&] { return InArgs{flag(show), text(env, notice)}; });
}
SLOT_IN_CALL(SendChatMes, jboolean isNew, jstring line) {
    deliver("SendChatMes", [&] { return InArgs{flag(isNew), text(env, line)}; });
}
SLOT_IN_CALL(SendChatMesTotal, jobjectArray lines, jboolean changed) {
    // List first, flag second: the reverse of SendChatMes, where the flag leads.
    deliver("SendChatMesTotal", [&] { return InArgs{texts(env, lines), flag(changed)}; });
}
