/*
 * Turns a named call from the host, with its arguments as variants, into writes to the jnihost
 * fields. deliverInCall finds the method's row in the table of inCalls(), checks the arguments'
 * number and kinds against it, and posts a task to the main-thread queue; the row's store function
 * runs when that queue is drained. Because of this check the stores take arguments by index
 * without testing them, and because of the queue they write jnihost without a lock. dumpHostField
 * goes the other way and renders the current value of a field as text.
 */
#include "bridge/incalls.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "bridge/jnihost.h"
#include "engine/log.h"
#include "engine/main_queue.h"

// Safety rules for what the host sends (it is trusted, but a slip must not write
// outside a field): an array longer than its fixed target is cut at the
// target's length; arrays whose entries pair up by index are read up to the
// shortest of them; an index not sent keeps its value.

namespace bridge {
namespace {

using Texts = std::vector<std::string>;

// The accessors rely on matches(): std::get throws if the argument is of another kind. The
// references lead into the argument list, which belongs to the running task.
const std::string& text(const InArgs& a, size_t i) {
    return std::get<std::string>(a[i]);
}
bool flag(const InArgs& a, size_t i) {
    return std::get<bool>(a[i]);
}
const std::vector<int>& ints(const InArgs& a, size_t i) {
    return std::get<std::vector<int>>(a[i]);
}
const Texts& texts(const InArgs& a, size_t i) {
    return std::get<Texts>(a[i]);
}

// Sources of 10, 7 and 9 entries give 7, and an empty list of sources gives 0.
size_t shortest(std::initializer_list<const Texts*> sources) {
    size_t n = sources.size() ? (*sources.begin())->size() : 0;
    for (const Texts* s : sources) n = std::min(n, s->size());
    return n;
}

// Copies the first count entries and leaves the rest of the target as it was. The cut is at the
// target's length N only, so the caller must not pass a count above the source's size.
template <typename Value, size_t N, typename Source>
void fillFront(std::array<Value, N>& target, const Source& source, size_t count) {
    count = std::min(count, N);
    std::copy_n(source.begin(), count, target.begin());
}

// Parallel ranking columns: entry i of every source goes to entry i of its target.
void storeRanking(std::initializer_list<HostTexts10*> targets, std::initializer_list<const Texts*> sources) {
    // With columns of 10 and 7 entries, rows 0 to 6 are replaced and the later rows keep their
    // earlier values, in every column alike.
    const size_t n = shortest(sources);
    auto source = sources.begin();
    // Targets and sources are walked in step, so both lists must have the same length; otherwise
    // the iterator would run past the last source.
    for (HostTexts10* target : targets) fillFront(*target, **source++, n);
}

// Parallel lists: entry i of every source is appended to its target list.
size_t appendColumns(std::initializer_list<HostTextList*> targets,
                     std::initializer_list<const Texts*> sources) {
    // Every target grows by the same n, so lists that were aligned before the call are aligned
    // after it. Columns of 3, 3 and 2 entries add two rows, and the third entries are dropped.
    const size_t n = shortest(sources);
    auto source = sources.begin();
    for (HostTextList* target : targets) {
        const Texts& from = **source++;
        target->insert(target->end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return n;
}

// Parallel lists led by the first source: its length is the count, and a
// shorter source is padded with its filler, a longer one cut.
size_t appendPadded(std::initializer_list<HostTextList*> targets, std::initializer_list<const Texts*> sources,
                    std::initializer_list<const char*> fillers) {
    // Needs at least one source. With 3, 2 and 4 entries the count is 3: the second column gets
    // its filler as third entry and the third column loses its fourth.
    const size_t n = (*sources.begin())->size();
    auto source = sources.begin();
    auto filler = fillers.begin();
    for (HostTextList* target : targets) {
        const Texts& from = **source++;
        const char* pad = *filler++;
        for (size_t i = 0; i < n; ++i) target->push_back(i < from.size() ? from[i] : pad);
    }
    return n;
}

using K = ParamKind;
constexpr K T = K::Text, F = K::Flag, IA = K::IntArray, TA = K::TextArray;

// The variant's alternatives are in ParamKind order.
ParamKind kindOf(const InValue& value) {
    // matches() compares these values, so a kind must be added to the enum and to the variant at
    // the same position. Otherwise right arguments would be refused or wrong ones would reach
    // std::get.
    return static_cast<ParamKind>(value.index());
}

// Number and kinds must agree exactly; nothing is converted. Array lengths are not looked at here,
// the fill and append helpers deal with them.
bool matches(const InCall& call, const InArgs& args) {
    if (args.size() != call.params.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (kindOf(args[i]) != call.params[i]) return false;
    }
    return true;
}

std::string format(int value) {
    return std::to_string(value);
}
// Without this overload a bool would be promoted to int and come out as 1 or 0.
std::string format(bool value) {
    return value ? "true" : "false";
}
std::string format(const std::string& value) {
    return quoteText(value);
}
// Serves arrays and lists alike. The overloads for single values must stand above it, since
// argument-dependent lookup does not search this namespace for an int or a std::string.
template <typename Container>
std::string format(const Container& values) {
    std::string out = "[";
    for (const auto& v : values) {
        // The length exceeds 1 once an entry follows the bracket; even an empty text adds its two
        // quotes. The numbers 1 and 2 give [1, 2], no entries give [].
        if (out.size() > 1) out += ", ";
        out += format(v);
    }
    return out + "]";
}

// Holds a function, not a text, so that the field is read at the time of the dump.
struct FieldDump {
    const char* name;
    std::string (*dump)();
};

// Makes one row for each entry of the field list, so a field added there can be dumped without a
// change here, as long as a format() overload takes its type.
#define SLOT_DUMP_HOST_FIELD(type, name, initial) {#name, [] { return format(jnihost::name); }},
const FieldDump kFieldDumps[] = {SLOT_JNIHOST_FIELDS(SLOT_DUMP_HOST_FIELD)};
#undef SLOT_DUMP_HOST_FIELD

}  // namespace

// The table is built once, on first use, even if several threads ask at the same time. Rows keep
// their addresses from then on, which deliverInCall needs: it stores them in tasks and uses them
// as queue keys. A last value of true marks a cumulative row.
const std::vector<InCall>& inCalls() {
    // Never destroyed: the host's threads look methods up here until the
    // process is gone, its exit handlers included.
    static const auto* calls = new std::vector<InCall>{
        {"NetStatue", {F}, [](const InArgs& a) { jnihost::NetStatue = flag(a, 0); }},
        {"BroadLoginSuccess", {F}, [](const InArgs& a) { jnihost::LoginSuccess = flag(a, 0); }},
        {"BroadUpdateFlag", {F}, [](const InArgs& a) { jnihost::UpdateFlag = flag(a, 0); }},
        {"sendChargeSuccess", {F}, [](const InArgs& a) { jnihost::ChargeSuccess = flag(a, 0); }},
        {"sendFankuiStatue", {F}, [](const InArgs& a) { jnihost::FankuiSuccess = flag(a, 0); }},
        {"sendActPicFlag", {F}, [](const InArgs& a) { jnihost::PicStatue = flag(a, 0); }},
        {"sendDaoJuNvShen", {F}, [](const InArgs& a) { jnihost::NVShenYesBuy = flag(a, 0); }},
        {"sendActivitysStatues",
         {F, F},
         [](const InArgs& a) {
             jnihost::ActYes = flag(a, 0);
             jnihost::NewAct = flag(a, 1);
         }},
        {"sendLoginSuccessFlag",
         {T},
         [](const InArgs& a) { jnihost::visitedStatue = jnihost::getScore(text(a, 0)); }},
        {"getBuyCoin", {T}, [](const InArgs& a) { jnihost::BuyMoney = text(a, 0); }},
        {"SendInitMessage", {T}, [](const InArgs& a) { jnihost::WinMORenMessage = text(a, 0); }},
        {"BroadWinMessage",
         {T},
         [](const InArgs& a) {
             jnihost::WinMessage = text(a, 0);
             jnihost::WinMessageLog = true;
         }},
        {"getPublicInfor",
         {T, T},
         [](const InArgs& a) {
             jnihost::PublicID = text(a, 0);
             jnihost::PublicContent = text(a, 1);
         }},
        {"YaoSendCoin",
         {T, T, T},
         [](const InArgs& a) {
             jnihost::Yaocoin = jnihost::getScore(text(a, 0));
             jnihost::Yaotimes = jnihost::getScore(text(a, 1));
             jnihost::YaocoinTimes = jnihost::getScore(text(a, 2));
         }},
        {"goOnActivityUser",
         {T, T, T, T, T, T, T, T, T, T, T},
         [](const InArgs& a) {
             jnihost::Usermoney = jnihost::getScore(text(a, 0));
             jnihost::Usernumber = jnihost::getScore(text(a, 1));
             jnihost::UserNameOnly = text(a, 2);
             jnihost::UserDiamonds = jnihost::getScore(text(a, 3));
             jnihost::MyUserVip = text(a, 4);
             jnihost::JBstatue = text(a, 5);
             jnihost::JBmoney = text(a, 6);
             // a[7] is sent but means nothing to the game.
             jnihost::MyUserSex = text(a, 8);
             jnihost::MyUserYaoDengJi = text(a, 9);
             jnihost::UserTou = text(a, 10);
         }},
        {"goOnActivityCaijing",
         {IA},
         [](const InArgs& a) { fillFront(jnihost::CaijinMoney, ints(a, 0), ints(a, 0).size()); },
         true},
        {"goOnActivityPaiming",
         {TA, TA},
         [](const InArgs& a) {
             storeRanking({&jnihost::imei, &jnihost::money}, {&texts(a, 0), &texts(a, 1)});
         },
         true},
        {"sendMorenPaiHangNameAndCoinWin",
         {TA, TA, TA},
         [](const InArgs& a) {
             storeRanking({&jnihost::CoinName, &jnihost::CoinTotal, &jnihost::todayearnCoinTotal},
                          {&texts(a, 0), &texts(a, 1), &texts(a, 2)});
         },
         true},
        {"sendMorenPaiHangNameAndCoinCharge",
         {TA, TA, TA},
         [](const InArgs& a) {
             storeRanking({&jnihost::moneyName, &jnihost::moneyTotal, &jnihost::todaychargeCoinTotal},
                          {&texts(a, 0), &texts(a, 1), &texts(a, 2)});
         },
         true},
        {"sendMorenPaiHangNameAndCoinChargeTotal",
         {TA, TA},
         [](const InArgs& a) {
             storeRanking({&jnihost::totalmoneyName, &jnihost::totalmoneyTotal},
                          {&texts(a, 0), &texts(a, 1)});
         },
         true},
        {"sendActivitys",
         {TA, TA, TA},
         [](const InArgs& a) {
             // One activity a title; a missing text is empty and a missing kind 0, so
             // the three lists stay aligned and a short column loses no activity.
             const size_t n = appendPadded({&jnihost::ActTitle, &jnihost::ActContent, &jnihost::ActStyle},
                                           {&texts(a, 0), &texts(a, 1), &texts(a, 2)}, {"", "", "0"});
             // Counts the activities of this call alone, while the three lists also keep what
             // earlier calls appended.
             jnihost::ActLength = static_cast<int>(n);
         },
         true},
        {"sendActivitysPic",
         {TA},
         [](const InArgs& a) { appendColumns({&jnihost::ActsPICS}, {&texts(a, 0)}); },
         true},
        {"sendDetailActivitys",
         {F, TA, TA, TA, TA},
         [](const InArgs& a) {
             jnihost::ActDetailStatue = flag(a, 0);
             // With a false flag the lists stay as an earlier call left them, which is why this
             // row is cumulative although a true flag replaces them. If a waiting true call gave
             // way to a later false one, its details would be lost.
             if (!jnihost::ActDetailStatue) return;
             const std::initializer_list<HostTextList*> lists = {
                 &jnihost::ActDetailNum, &jnihost::ActDetailContent, &jnihost::ActDetailStyle,
                 &jnihost::ActDetailBianHao};
             for (HostTextList* list : lists) list->clear();
             appendColumns(lists, {&texts(a, 1), &texts(a, 2), &texts(a, 3), &texts(a, 4)});
         },
         true},
        {"exitApp", {}, [](const InArgs&) { jnihost::exitApp(); }, true},

        // Banker mode. The join data's strings and numbers fill two unrelated
        // targets, so each is cut at its own length.
        {"getJoinGameInfor",
         {T, TA, IA},
         [](const InArgs& a) {
             fillFront(jnihost::fightInfors, texts(a, 1), texts(a, 1).size());
             fillFront(jnihost::fruits, ints(a, 2), ints(a, 2).size());
             jnihost::ZhuangOwn = text(a, 0);
         },
         true},
        {"sendFightFail", {T}, [](const InArgs& a) { jnihost::fightFailType = text(a, 0); }},
        {"getfightFruitBroad",
         {IA},
         [](const InArgs& a) { fillFront(jnihost::fruits, ints(a, 0), ints(a, 0).size()); },
         true},
        {"SendZhuangRank",
         {T, T},
         [](const InArgs& a) {
             jnihost::ZhuangRank = text(a, 0);
             jnihost::lowcoin = text(a, 1);
         }},
        {"SendTimes",
         {T, T, T, F},
         [](const InArgs& a) {
             // The texts go to entries 1, 5 and 0, and the third also to PlayName; the other
             // entries keep what other calls stored. Each call writes the same places, so the
             // latest one is enough and the row is not cumulative.
             jnihost::fightInfors[1] = text(a, 0);
             jnihost::fightInfors[5] = text(a, 1);
             jnihost::fightInfors[0] = text(a, 2);
             jnihost::PlayName = text(a, 2);
             jnihost::PlayNewFlag = true;
             jnihost::TimeFlag = flag(a, 3);
         }},
        {"SendZhuangResult",
         {F, F, T},
         [](const InArgs& a) {
             jnihost::BaoZhuangSta = flag(a, 0);
             jnihost::ZhuangEverOwn = flag(a, 1);
             jnihost::ZhuangSta = text(a, 2);
         }},
        {"SendZhuangInfor",
         {T, T, F, T, T, T, T, F},
         [](const InArgs& a) {
             jnihost::ZhuangDengji = text(a, 0);
             jnihost::ZhuangSex = text(a, 1);
             jnihost::FirstTimesOwn = flag(a, 2);
             jnihost::ZhuangOwn = text(a, 3);
             jnihost::ZhuangName = text(a, 4);
             jnihost::ZhuangCoin = text(a, 5);
             // Touches one entry of the array that getJoinGameInfor and SendTimes also fill.
             jnihost::fightInfors[4] = text(a, 6);
             jnihost::ZhuangNew = flag(a, 7);
         }},
        {"NewLoginMan",
         {F, T},
         [](const InArgs& a) {
             jnihost::PlayNewFlag = flag(a, 0);
             jnihost::PlayName = text(a, 1);
         }},
        {"SendChatMes",
         {F, T},
         [](const InArgs& a) {
             jnihost::ChatFlag = flag(a, 0);
             jnihost::ChatName = text(a, 1);
         }},
        {"SendChatMesTotal",
         {TA, F},
         [](const InArgs& a) {
             // Replaces the whole list instead of appending to it, so a later call makes an
             // earlier one needless.
             jnihost::ChatMsgs = texts(a, 0);
             jnihost::NewMes = flag(a, 1);
         }},
    };
    return *calls;
}

// Compares names exactly, case included. The returned row is never freed, so callers may keep the
// pointer.
const InCall* findInCall(std::string_view method) {
    for (const InCall& call : inCalls()) {
        if (method == call.method) return &call;
    }
    return nullptr;
}

bool deliverInCall(std::string_view method, InArgs args) {
    const InCall* call = findInCall(method);
    // Checked on the calling thread, before anything is posted, so that the caller learns of a
    // refusal at once and the store meets only fitting arguments.
    if (!call || !matches(*call, args)) return false;
    // The task owns the arguments, because the caller's are gone by the time the queue is drained.
    auto task = [call, args = std::move(args)] { call->store(args); };
    // Posted without a key, so no later call replaces it; the queue's answer tells the caller
    // whether it was taken.
    if (call->cumulative) return eng::MainThreadQueue::instance().post(std::move(task));
    // The row's address is the key. Two SendTimes calls before one drain leave only the second
    // waiting.
    eng::MainThreadQueue::instance().post(call, std::move(task));
    return true;
}

std::optional<std::string> dumpHostField(std::string_view name) {
    // Reads the field directly, not through the queue and without a lock, so it belongs on the
    // game thread, where the stores run.
    for (const FieldDump& field : kFieldDumps) {
        if (name == field.name) return field.dump();
    }
    return std::nullopt;
}

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Only quotes and backslashes are escaped; a line break passes through unchanged. Working
        // byte by byte does no harm to UTF-8, whose multi-byte characters contain neither of the
        // two.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace bridge
