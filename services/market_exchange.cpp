#include "services/market_exchange.h"

#include <algorithm>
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
#include "frame/wallet.h"

namespace exchange {
namespace {

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int diamonds() {
    return wallet::saturatingInt(wallet::shared().available(wallet::Money::Diamonds));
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
    wallet::shared().debit(wallet::Money::Diamonds, held, "exchange set aside");
}

void putBack(int held, int yuan) {
    writeRecord(held, yuan, false);
    wallet::shared().credit(wallet::Money::Diamonds, held, "exchange given back");
}

// Taken after they were given back: as many as there are, never below none
// (a balance the host made negative stays as it is).
void takeAgain(int held) {
    writeRecord(0, 0, false);
    const int balance = diamonds();
    if (balance < held) eng::warn("exchange: confirmed late for %d diamonds, %d left", held, balance);
    const int taken = std::clamp(balance, 0, held);
    if (taken > 0) {
        wallet::shared().debit(wallet::Money::Diamonds, taken, "exchange confirmed late");
    } else {
        store().flush();  // the record's end still reaches the file
    }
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
