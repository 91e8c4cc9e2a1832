#include "services/market_exchange.h"

#include <algorithm>
#include <climits>
#include <string>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"

namespace exchange {
namespace {

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int diamonds() {
    return GameShared::getCoinAndDiamonds(keys::internetDiamonds);
}

int heldDiamonds() {
    return store().getIntegerForKey(keys::exchangeDiamonds);
}

// The record is written first without a flush: the balance's write flushes
// both at once.
void writeRecord(int held, int yuan, bool waiting) {
    store().setIntegerForKey(keys::exchangeDiamonds, held);
    store().setIntegerForKey(keys::exchangeYuan, yuan);
    store().setBoolForKey(keys::exchangeWaiting, waiting);
}

// The three movements of the exchange's diamonds, each with its record.
void takeOut(int held, int yuan) {
    writeRecord(held, yuan, true);
    GameShared::setCoinAndDiamonds(keys::internetDiamonds, diamonds() - held);
}

void putBack(int held, int yuan) {
    writeRecord(held, yuan, false);
    const long long back = static_cast<long long>(diamonds()) + held;
    GameShared::setCoinAndDiamonds(keys::internetDiamonds,
                                   static_cast<int>(std::min<long long>(back, INT_MAX)));
}

// Taken after they were given back: as many as there are, never below none
// (a balance the host made negative stays as it is).
void takeAgain(int held) {
    writeRecord(0, 0, false);
    const int balance = diamonds();
    if (balance < held) eng::warn("exchange: confirmed late for %d diamonds, %d left", held, balance);
    GameShared::setCoinAndDiamonds(keys::internetDiamonds, std::max(balance - held, std::min(balance, 0)));
}

void tellConfirmed(int yuan) {
    jnihost::ChargeSuccess = false;
    if (jnihost::LoginSuccess) {
        JNImethod::sendPrice("25", "0", "0", jnihost::UserNameOnly, std::to_string(yuan));
    }
    JNImethod::ShowToast(TextTable::text("Chargesuccess"));
    JNImethod::BackData(std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney)), "0", "0",
                        std::to_string(diamonds()), store().getStringForKey(keys::UserVip));
}

// The poll of an ended exchange; its target belongs to no scene, so scene
// changes leave it running.
eng::Ref* pollTarget() {
    static eng::Ref* target = new eng::Ref();
    return target;
}

const std::string kTimerKey = "late exchange";

void stopLatePoll() {
    eng::Scheduler::instance().unschedule(pollTarget(), kTimerKey);
}

void startLatePoll() {
    stopLatePoll();
    eng::Scheduler::instance().schedule(
        pollTarget(), kTimerKey,
        [](float) {
            if (checkLate() || heldDiamonds() <= 0 || waiting()) stopLatePoll();
        },
        eng::secondsToTicks(kTickSeconds), eng::kRepeatForever, 0, false);
}

}  // namespace

bool setAside(int held, int yuan) {
    checkLate();
    if (held <= 0 || diamonds() < held) return false;
    stopLatePoll();
    takeOut(held, yuan);
    return true;
}

bool waiting() {
    return heldDiamonds() > 0 && store().getBoolForKey(keys::exchangeWaiting);
}

void confirmed() {
    const int yuan = store().getIntegerForKey(keys::exchangeYuan);
    writeRecord(0, 0, false);
    store().flush();
    tellConfirmed(yuan);
}

void giveBack() {
    if (!waiting()) return;
    putBack(heldDiamonds(), store().getIntegerForKey(keys::exchangeYuan));
    startLatePoll();
}

void recover() {
    if (waiting()) {
        eng::log("exchange: the wait for %d diamonds ended with the process; they go back", heldDiamonds());
        giveBack();
    } else if (heldDiamonds() > 0) {
        startLatePoll();
    }
}

bool checkLate() {
    const int held = heldDiamonds();
    if (held <= 0 || waiting() || !jnihost::ChargeSuccess) return false;
    const int yuan = store().getIntegerForKey(keys::exchangeYuan);
    takeAgain(held);
    tellConfirmed(yuan);
    return true;
}

}  // namespace exchange
