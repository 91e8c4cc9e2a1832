#pragma once
// One banker table as its server keeps it: the players and their bets of the
// round, the round's stop, the banker seat and its queue, bankruptcy, the
// simulated players that fill a table, and the chat. It keeps no clock: the
// one who runs the table (the simulated host, slotserver) calls it at the
// round's moments, and every call answers with the messages it brings, as the
// banker host in-calls they become. Deterministic from the seed.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "table/rules.h"

namespace table {

struct Setup {
    std::uint32_t seed = 20260101;
    int bettingSeconds = 12;
    // The house banks when nobody else does, one round at a time.
    std::string houseName = "House";
    Coins houseCoins = 500000;
    // The house banker's level and sex ("0" male), the same at the join and at every turn.
    std::string houseLevel = "5";
    std::string houseSex = "0";
    // The seat needs this many coins; a new entry in the queue waits at
    // least this many round changes.
    Coins seatCoins = 10000;
    int seatQueueRounds = 2;
    int seatRounds = 5;  // rounds a player holds the seat
    // Simulated players who bet a few chips each second of the betting.
    int simulatedPlayers = 3;
    // Simulated arrivals and chat lines now and then.
    bool simulatedVisitors = true;
};

// An argument as the in-call takes it: a text, a flag, an int array, a text array.
using Value = std::variant<std::string, bool, std::vector<int>, std::vector<std::string>>;
struct Message {
    std::string method;  // the in-call: getJoinGameInfor, SendTimes, ...
    std::vector<Value> args;
};
// A message and who gets it: one player by name, or (empty) everyone at the table.
struct Letter {
    std::string to;
    Message message;
};
using Mail = std::vector<Letter>;

// Why a player's message changed nothing.
enum class Refusal {
    None,
    NotAtTable,
    NotBetting,    // a bet outside the betting phase
    FromSeat,      // a bet from the banker seat
    OverCap,       // a column past what one player may hold
    BadNumber,     // a number that does not parse
    BadChat,       // too long, not text
    ChatAsOther,   // a line that speaks in someone else's name
    SeatForOther,  // a seat request in someone else's name
};
// A short plain reason, for the refusal message and the log.
const char* reasonText(Refusal refusal);

// The answer to a seat request.
struct SeatAnswer {
    Refusal refusal = Refusal::None;
    bool enoughCoins = false;
    int place = 0;       // 1 for the front of the queue
    int waitRounds = 0;  // round changes this entry still waits at least
    std::string text;    // said to a player short of coins
};

class Table {
  public:
    explicit Table(Setup setup);

    const Setup& setup() const { return setup_; }
    int round() const { return round_; }
    int stop() const { return stop_; }
    bool betting() const { return betting_; }
    // Empty while the house banks.
    const std::string& banker() const { return holder_; }
    bool seated(std::string_view name) const;
    int seatedCount() const { return static_cast<int>(players().size()); }

    // A player sits down (or comes back) with these coins; the others hear of
    // it. A name already at the table keeps its bets and its place.
    Mail join(const std::string& name, Coins coins);
    // The join data for a player: the betting seconds left go in element 1.
    Message joinInfo(const std::string& name, int secondsLeft) const;
    // Gone for good. Their bets stay in the round; a banker who goes keeps
    // the seat until the seat next changes.
    void leave(const std::string& name);
    // The name the player plays under changes (the simulated host takes the
    // one the game sends with its seat request).
    void rename(const std::string& from, const std::string& to);

    // A new round: its stop is drawn, the bets are cleared, betting opens.
    void startRound();
    // The round's time, as the answer to a round-time request.
    Message roundTimes(int seconds) const;
    std::string announcement() const;

    // The simulated arrival and chat line of this betting phase, drawn once
    // when it begins; empty when there is none.
    struct Visitors {
        std::string arrival;
        std::string chatLine;
    };
    Visitors drawVisitors();
    // One second of the simulated players' betting.
    void simulatedSecond();
    void setSimulatedPlayers(int count) { setup_.simulatedPlayers = count; }
    // All bets on the table by column, as the totals message lists them.
    Message totals() const;

    // A player's bets since their last report, by column.
    Refusal bet(const std::string& name, const Columns& report);
    // The same from the texts of a report; a text that is no number refuses all.
    Refusal bet(const std::string& name, const std::vector<std::string>& report);
    // The player's coins as they report them.
    Refusal reportCoins(const std::string& name, std::string_view coins);

    // Betting closes: the banker's result from every bet on the table; a
    // banker who cannot pay goes bankrupt and loses the seat.
    Mail closeBetting();
    // The banker's result of the last close, and whether it bankrupted the banker.
    Coins lastResult() const { return lastResult_; }
    bool lastBankrupt() const { return lastBankrupt_; }
    // Every bet on the table this round, by column.
    Columns allBets() const;
    // Before a round starts: the next banker when the holder's rounds are
    // over, the front of the queue first.
    Mail changeBankerIfDue();

    SeatAnswer requestSeat(const std::string& name, const std::string& forName, std::string_view coins);

    // Checks a player's chat line; the line shown is `shownLine`.
    Refusal checkChat(const std::string& name, std::string_view text) const;
    static std::string shownLine(const std::string& name, std::string_view text);
    // A line goes to the chat: new to everyone, with the recent list.
    Mail say(const std::string& line);

  private:
    struct Player {
        Coins coins = 0;
        Columns bets{};
        bool gone = false;  // left while holding the seat
    };
    struct QueueEntry {
        std::string name;
        int waitRounds = 0;
    };

    std::vector<std::string> players() const;  // at the table, not gone
    Coins& holderCoins();
    Message seatMessage(const std::string& to) const;
    void dropGone();

    Setup setup_;
    std::mt19937 rng_;
    int round_ = 0;
    int stop_ = 0;
    bool betting_ = false;
    Columns simulated_{};  // the simulated players' bets and those of players who left
    std::map<std::string, Player, std::less<>> players_;
    std::string holder_;  // empty: the house
    Coins houseCoins_ = 0;
    int holderRoundsLeft_ = 1;
    std::vector<QueueEntry> queue_;
    std::set<std::string, std::less<>> hadSeat_;
    std::string firstSeat_;  // took the seat at the last change, for the first time
    std::vector<std::string> chat_;
    Coins lastResult_ = 0;
    bool lastBankrupt_ = false;
};

}  // namespace table
