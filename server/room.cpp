/*
 * Runs one table on a single timer whose steps chain: startRound arms second, second re-arms
 * itself until the betting seconds are used up and then arms closeBetting, which arms startRound
 * again. Between steps, receive applies the players' messages to the same table_ and members_
 * without a lock, so calls and timer handlers must not overlap. Time requests, and joins made
 * during betting, are only marked on the member; answerWaiting serves them on a later step. Mail
 * leaves through deliver, or through sendTo for one player.
 */
#include "server/room.h"

#include <algorithm>
#include <string>

#include "server/protocol.h"

namespace tableserver {
namespace {

// The last report of a round is sent at the countdown's 0 and each run starts
// a second later: betting closes in between.
constexpr double kCloseAfterLastSecond = 0.75;

// For the log. The comma depends on the text so far, not on the index: {"5", "0"} gives "5,0", but
// {"", "5"} gives just "5".
std::string columnsText(const std::vector<std::string>& bets) {
    std::string text;
    for (const std::string& b : bets) text += (text.empty() ? "" : ",") + b;
    return text;
}

}  // namespace

// The first round starts here, before anyone is attached, so the clock runs at an empty table too.
// Settings and log are kept by reference and must outlive the room.
Room::Room(boost::asio::io_context& io, int id, const Settings& settings, const Log& log,
           std::function<void(const std::string&)> forget)
    : io_(io),
      id_(id),
      settings_(settings),
      log_(log),
      forget_(std::move(forget)),
      table_([&] {
          // A copy, so the shared settings stay as they are: with a seed of 100, tables 1 and 2
          // play with 101 and 102.
          table::Setup setup = settings.table;
          setup.seed += static_cast<std::uint32_t>(id);
          return setup;
      }()),
      timer_(io) {
    startRound();
}

// Held seats and players who are connected but have not sat down count too: with 8 seats, 6
// connected and 2 held make the table full.
bool Room::hasSeatFree() const {
    return static_cast<int>(members_.size()) < settings_.seats;
}

// An entry without a peer is a held seat, because detach erases those who drop before sitting
// down.
bool Room::holdsFor(const std::string& name) const {
    auto found = members_.find(name);
    return found != members_.end() && !found->second.peer;
}

bool Room::connected(const std::string& name) const {
    auto found = members_.find(name);
    return found != members_.end() && found->second.peer;
}

// The hold timer doubles as the mark of a return, so it is read before the reset destroys it and
// cancels its wait. atTable and the pending requests survive the drop; a new name gets a fresh
// member. The caller must rule out a name that is still connected, or its peer would be replaced.
bool Room::attach(const std::string& name, std::shared_ptr<Peer> peer) {
    Member& member = members_[name];
    const bool resumed = member.hold != nullptr;
    member.hold.reset();
    member.peer = std::move(peer);
    log_.event("table %d: %s %s", id_, name.c_str(), resumed ? "is back" : "connected");
    return resumed;
}

void Room::detach(const std::string& name) {
    auto found = members_.find(name);
    if (found == members_.end()) return;
    Member& member = found->second;
    member.peer.reset();
    if (!member.atTable) {
        log_.event("table %d: %s disconnected", id_, name.c_str());
        members_.erase(found);
        forget_(name);
        return;
    }
    // The seat and the round's bets wait for the player a while.
    log_.event("table %d: %s dropped; the seat is held", id_, name.c_str());
    member.hold = std::make_unique<boost::asio::steady_timer>(io_);
    // Real seconds: unlike the round's steps, this wait is not shortened by the speed.
    member.hold->expires_after(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(settings_.reconnectSeconds)));
    // The name is captured by value because the caller's string may be gone when the timer fires.
    // The weak pointer expires with the room, so a handler still queued then does not touch it.
    member.hold->async_wait([this, name, alive = std::weak_ptr<int>(alive_)](boost::system::error_code ec) {
        if (!ec && !alive.expired()) expire(name);
    });
}

// The peer is checked again because the handler may already be queued when attach cancels the
// timer; the player who just came back must keep the seat.
void Room::expire(const std::string& name) {
    auto found = members_.find(name);
    if (found == members_.end() || found->second.peer) return;
    table_.leave(name);
    members_.erase(found);
    log_.event("table %d: %s did not come back and left", id_, name.c_str());
    forget_(name);
}

// Deadlines count from roundStart_, not from now, so a late handler does not push back the steps
// after it. At speed 2, table second 10 falls 5 real seconds after the start. Setting the expiry
// cancels a wait still pending, so one step at most is armed.
void Room::at(double tableSeconds, void (Room::*step)()) {
    const auto offset = std::chrono::duration<double>(tableSeconds / settings_.speed);
    timer_.expires_at(roundStart_ + std::chrono::duration_cast<Clock::duration>(offset));
    timer_.async_wait([this, step, alive = std::weak_ptr<int>(alive_)](boost::system::error_code ec) {
        if (!ec && !alive.expired()) (this->*step)();
    });
}

void Room::startRound() {
    roundStart_ = Clock::now();
    second_ = 0;
    deliver(table_.changeBankerIfDue());
    // Fills up to the target and not beyond: with fill 5, 2 seated players get 3 simulated ones,
    // and 7 get none.
    table_.setSimulatedPlayers(std::max(0, settings_.fill - table_.seatedCount()));
    table_.startRound();
    const std::string banker = table_.banker().empty() ? settings_.table.houseName : table_.banker();
    log_.event("table %d round %d: betting, stop %d, banker %s", id_, table_.round(), table_.stop(),
               banker.c_str());
    visitors_ = table_.drawVisitors();
    // Requests left over from the show are answered here with the full betting time.
    answerWaiting(settings_.table.bettingSeconds, true);
    at(1, &Room::second);
}

// With 20 betting seconds this runs at 1 to 20. The last run reports 0 seconds left and arms the
// closing at 20.75.
void Room::second() {
    second_ += 1;
    const int bettingSeconds = settings_.table.bettingSeconds;
    table_.simulatedSecond();
    // An empty address means all connected players at the table.
    deliver({{"", table_.totals()}});
    if (second_ == 2 && !visitors_.arrival.empty())
        deliver({{"", {"NewLoginMan", {true, visitors_.arrival}}}});
    if (second_ == 3 && !visitors_.chatLine.empty()) deliver(table_.say(visitors_.chatLine));
    answerWaiting(bettingSeconds - second_, false);
    if (second_ < bettingSeconds) {
        at(second_ + 1, &Room::second);
    } else {
        at(bettingSeconds + kCloseAfterLastSecond, &Room::closeBetting);
    }
}

// The bets are copied before the table closes them, so the log line does not depend on what
// closing does to them.
void Room::closeBetting() {
    const table::Columns bets = table_.allBets();
    const table::Mail results = table_.closeBetting();
    std::string betsText;
    for (table::Coins b : bets) betsText += (betsText.empty() ? "" : ",") + std::to_string(b);
    log_.event("table %d round %d: closed, stop %d, bets %s, banker %lld%s", id_, table_.round(),
               table_.stop(), betsText.c_str(), static_cast<long long>(table_.lastResult()),
               table_.lastBankrupt() ? ", bankrupt" : "");
    deliver(results);
    // Counted from the round's start like the other steps: 20 betting seconds and a show of 14 put
    // the next round at 34.75.
    at(settings_.table.bettingSeconds + kCloseAfterLastSecond + settings_.showSeconds, &Room::startRound);
}

// Requests for the time and joins that waited: the time only while a second
// of betting is left, a join in any case (a join at the last second runs the
// round without betting).
void Room::answerWaiting(int secondsLeft, bool roundStart) {
    for (auto& [name, member] : members_) {
        // A dropped player's requests stay marked and are answered after the return.
        if (!member.peer) continue;
        if (member.wantsJoin) {
            member.wantsJoin = false;
            sendTo(name, table_.joinInfo(name, secondsLeft));
        }
        if (member.wantsTimes && (roundStart || secondsLeft >= 1)) {
            member.wantsTimes = false;
            sendTo(name, table_.roundTimes(secondsLeft));
        }
    }
}

// A broadcast is encoded once and its text shared by the peers. It skips those not at the table,
// while an addressed letter needs only a connection.
void Room::deliver(const table::Mail& mail) {
    for (const table::Letter& letter : mail) {
        if (!letter.to.empty()) {
            sendTo(letter.to, letter.message);
            continue;
        }
        auto text = std::make_shared<const std::string>(wire::encode(letter.message, wire::downShapes()));
        for (auto& [name, member] : members_) {
            if (member.peer && member.atTable) member.peer->send(text);
        }
    }
}

// A message for a player who is gone or dropped is discarded, not kept for the return.
void Room::sendTo(const std::string& name, const table::Message& message) {
    auto found = members_.find(name);
    if (found == members_.end() || !found->second.peer) return;
    found->second.peer->send(std::make_shared<const std::string>(wire::encode(message, wire::downShapes())));
}

void Room::refuse(const std::string& name, const std::string& call, const char* reason) {
    log_.event("table %d: %s refused from %s: %s", id_, call.c_str(), name.c_str(), reason);
    auto found = members_.find(name);
    if (found == members_.end() || !found->second.peer) return;
    found->second.peer->send(std::make_shared<const std::string>(wire::refused(call, reason)));
}

// A player already seated, such as one who came back to a held seat, is not joined to the table
// again and just gets the join information.
void Room::join(const std::string& name) {
    Member& member = members_[name];
    if (!member.atTable) {
        // Set before deliver, whose broadcasts reach only members at the table.
        member.atTable = true;
        deliver(table_.join(name, 0));
        log_.event("table %d: %s sits down", id_, name.c_str());
    }
    if (table_.betting()) {
        member.wantsJoin = true;
    } else {
        sendTo(name, table_.joinInfo(name, 0));
    }
}

// The arguments are taken by position and kind without a check, so the message must already fit
// its shape in wire::upShapes.
void Room::receive(const std::string& name, const table::Message& message) {
    const std::string& call = message.method;
    auto text = [&](std::size_t k) -> const std::string& { return std::get<std::string>(message.args[k]); };
    auto found = members_.find(name);
    if (found == members_.end()) return;
    Member& member = found->second;
    log_.detail("table %d: %s from %s", id_, call.c_str(), name.c_str());
    if (call == "loginService") {
        if (text(0) != "Fight") return refuse(name, call, "only Fight is played here");
        return join(name);
    }
    // Everything below needs a seat; only loginService works without one.
    if (!member.atTable) return refuse(name, call, table::reasonText(table::Refusal::NotAtTable));
    if (call == "GetTimes") {
        member.wantsTimes = true;
    } else if (call == "GetZhuang") {
        const table::SeatAnswer answer = table_.requestSeat(name, text(0), text(1));
        if (answer.refusal != table::Refusal::None)
            return refuse(name, call, table::reasonText(answer.refusal));
        // Too few coins is an answer, not a refusal: the client gets "-2" and the text in place of
        // its rank.
        if (!answer.enoughCoins) {
            sendTo(name, {"SendZhuangRank", {std::string("-2"), answer.text}});
        } else {
            sendTo(name, {"SendZhuangRank", {std::to_string(answer.place), std::string()}});
            log_.event("table %d: %s queues for the seat, place %d", id_, name.c_str(), answer.place);
        }
    } else if (call == "SendUserCoin") {
        if (auto refusal = table_.reportCoins(name, text(0)); refusal != table::Refusal::None) {
            return refuse(name, call, table::reasonText(refusal));
        }
    } else if (call == "SendlocalChatmsg") {
        if (auto refusal = table_.checkChat(name, text(0)); refusal != table::Refusal::None) {
            return refuse(name, call, table::reasonText(refusal));
        }
        deliver(table_.say(table::Table::shownLine(name, text(0))));
    } else if (call == "sendFightYaFend") {
        const auto& bets = std::get<std::vector<std::string>>(message.args[0]);
        if (auto refusal = table_.bet(name, bets); refusal != table::Refusal::None) {
            return refuse(name, call, table::reasonText(refusal));
        }
        log_.detail("table %d round %d: %s bets %s", id_, table_.round(), name.c_str(),
                    columnsText(bets).c_str());
    } else if (call == "exitFight") {
        table_.leave(name);
        // The member stays connected and still counts in hasSeatFree, but can log in again; a drop
        // from here erases it at once. Clearing the marks keeps answerWaiting from replying to
        // someone who left.
        member.atTable = member.wantsTimes = member.wantsJoin = false;
        log_.event("table %d: %s leaves the table", id_, name.c_str());
    }
}

}  // namespace tableserver
