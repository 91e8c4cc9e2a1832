// The banker mode's server: join data, timed rounds with a stop drawn by our
// own fair rule (the six lucky specials included), the totals of a few
// simulated players, the banker's result from every bet on the table, a seat
// queue, bankruptcy, arriving players and chat. Deterministic from the seed.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "banker/banker_round.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

constexpr int kFps = 60;
// The banker's result lands after the player's last report of a round
// (at most half a second after the countdown's 0) and before the run (a
// second after it).
constexpr int kResultFrames = 45;
constexpr int kJoinFrames = 30;
constexpr int kEchoFrames = 20;

const char* const kSimNames[] = {"Lily", "Tom", "Ming", "Rosa", "Kai", "Vera"};
const char* const kSimLines[] = {"GOOD LUCK", "BIG WIN", "ONE MORE", "777 PLEASE", "NICE"};

// Plain lamps weigh 5 each, every special 1: a special about one round in
// seventeen, each lamp as likely as its neighbour.
int drawStop(std::mt19937& rng) {
    static const std::vector<int> values = [] {
        std::vector<int> v;
        for (int lamp = 0; lamp < 22; ++lamp) {
            if (lamp == 9 || lamp == 14 || lamp == 20) continue;
            for (int k = 0; k < 5; ++k) v.push_back(lamp);
        }
        for (int code = banker::kFirstSpecial; code <= banker::kLastSpecial; ++code) v.push_back(code);
        return v;
    }();
    return values[rng() % values.size()];
}

class BankerServer : public std::enable_shared_from_this<BankerServer> {
  public:
    explicit BankerServer(SimHost& host) : host_(host), send_(host.sender()) {}

    void join() {
        const SimBankerSetup& setup = host_.server().banker;
        session_ += session_ % 2 == 0 ? 1 : 2;
        rng_.seed(setup.seed);
        round_ = 0;
        queue_ = 0;
        holder_ = Holder::House;
        bankerCoins_ = setup.houseCoins;
        bankerRoundsLeft_ = 1;
        chat_.clear();
        waiting_ = false;
        playerCoins_ = std::atoll(host_.server().account.coins.c_str());
        playerName_ = host_.server().account.name;
        startRound();
        std::vector<std::string> infos = {announcement(),
                                          std::to_string(setup.bettingSeconds),
                                          setup.houseName,
                                          std::to_string(bankerCoins_),
                                          "1",
                                          std::to_string(stop_),
                                          "1",
                                          setup.houseLevel,
                                          "0",
                                          setup.houseSex};
        after(kJoinFrames, [this, infos] {
            send_("getJoinGameInfor", {std::string("2"), infos, totalsList()});
            runBetting();
        });
    }

    void leave() {
        if (inSession()) ++session_;
    }

    void nextRoundRequested() {
        if (!inSession()) return;
        const SimBankerSetup& setup = host_.server().banker;
        after(setup.timesFrames, [this] {
            changeBankerIfDue();
            startRound();
            send_("SendTimes", {std::to_string(host_.server().banker.bettingSeconds), std::to_string(stop_),
                                announcement(), true});
            runBetting();
        });
    }

    void bets(const std::vector<std::string>& columns) {
        for (std::size_t c = 0; c < columns.size() && c < 8; ++c) {
            const long long coins = std::max(0LL, std::atoll(columns[c].c_str()));
            playerBets_[c] += coins;
        }
    }

    void balance(const std::string& coins) { playerCoins_ = std::atoll(coins.c_str()); }

    void seatRequest(const std::vector<std::string>& args) {
        if (!inSession()) return;
        const SimBankerSetup& setup = host_.server().banker;
        if (args.size() > 1) playerCoins_ = std::atoll(args[1].c_str());
        if (args.size() > 0) playerName_ = args[0];
        if (playerCoins_ < setup.seatCoins) {
            send_("SendZhuangRank",
                  {std::string("-2"), "The seat needs " + std::to_string(setup.seatCoins) + " coins"});
            return;
        }
        if (!waiting_) queue_ = setup.seatQueueRounds;
        waiting_ = true;
        send_("SendZhuangRank", {std::to_string(queue_), std::string()});
    }

    void chatLine(const std::string& line) {
        if (!inSession()) return;
        const std::string shown = playerName_ + ": " + line;
        after(kEchoFrames, [this, shown] { sayInChat(shown); });
    }

  private:
    enum class Holder { House, Player };

    bool inSession() const { return session_ % 2 == 1; }

    // Runs fn that many frames from now, unless the player left meanwhile.
    void after(int frames, std::function<void()> fn) {
        std::weak_ptr<BankerServer> self = weak_from_this();
        const int session = session_;
        struct Countdown {
            std::weak_ptr<BankerServer> self;
            int session;
            int frames;
            std::function<void()> fn;
            void operator()() {
                auto server = self.lock();
                if (!server || server->session_ != session) return;
                if (--frames > 0) {
                    eng::MainThreadQueue::instance().post(*this);
                    return;
                }
                fn();
            }
        };
        eng::MainThreadQueue::instance().post(Countdown{self, session, frames, std::move(fn)});
    }

    std::string announcement() const {
        return "Round " + std::to_string(round_) + ": the banker is " +
               (holder_ == Holder::Player ? playerName_ : host_.server().banker.houseName);
    }

    void startRound() {
        ++round_;
        stop_ = drawStop(rng_);
        table_.fill(0);
        playerBets_.fill(0);
    }

    std::vector<int> totalsList() const {
        // The host lists the totals from the apple column to the bar column.
        std::vector<int> totals(8);
        for (int c = 0; c < 8; ++c) {
            totals[static_cast<std::size_t>(7 - c)] = static_cast<int>(table_[c] + playerBets_[c]);
        }
        return totals;
    }

    // The betting phase after the round's time has gone out.
    void runBetting() {
        const SimBankerSetup& setup = host_.server().banker;
        const int seconds = setup.bettingSeconds;
        for (int s = 1; s <= seconds; ++s) {
            after(s * kFps, [this] {
                simulatedBets();
                send_("getfightFruitBroad", {totalsList()});
            });
        }
        if (round_ % 3 == 1) {
            const std::string name = kSimNames[rng_() % std::size(kSimNames)];
            after(2 * kFps, [this, name] { send_("NewLoginMan", {true, name + " joined the table"}); });
        }
        if (round_ % 2 == 0) {
            const std::string line = std::string(kSimNames[rng_() % std::size(kSimNames)]) + ": " +
                                     kSimLines[rng_() % std::size(kSimLines)];
            after(3 * kFps, [this, line] { sayInChat(line); });
        }
        after(seconds * kFps + kResultFrames, [this] { bankerResult(); });
    }

    void simulatedBets() {
        const SimBankerSetup& setup = host_.server().banker;
        static const long long chips[] = {10, 50, 100, 500};
        for (int p = 0; p < setup.simulatedPlayers; ++p) {
            if (rng_() % 3 != 0) continue;
            table_[rng_() % 8] += chips[rng_() % std::size(chips)];
        }
    }

    void sayInChat(const std::string& line) {
        chat_.push_back(line);
        if (chat_.size() > 10) chat_.erase(chat_.begin());
        send_("SendChatMes", {true, line});
        send_("SendChatMesTotal", {chat_, true});
    }

    // What the banker wins from every bet on the table at this round's stop.
    void bankerResult() {
        banker::Bets all{};
        for (int c = 0; c < 8; ++c) all[c] = table_[c] + playerBets_[c];
        const banker::Stop stop = banker::planStop(stop_, false);
        long long staked = 0;
        for (long long b : all) staked += b;
        long long result = staked - banker::payout(stop, all);
        const bool player = holder_ == Holder::Player;
        long long& coins = player ? playerCoins_ : bankerCoins_;
        bool bankrupt = false;
        if (coins + result <= 0) {
            bankrupt = true;
            result = -coins;
        }
        coins += result;
        if (bankrupt) bankerRoundsLeft_ = 0;
        send_("SendZhuangResult", {bankrupt, player, std::to_string(result)});
    }

    // Before a round's time: the next banker when the holder's rounds are
    // over (a bankrupt one's are), the queue's player first.
    void changeBankerIfDue() {
        const SimBankerSetup& setup = host_.server().banker;
        if (queue_ > 0) --queue_;
        if (--bankerRoundsLeft_ > 0) return;
        if (waiting_ && queue_ == 0 && holder_ == Holder::House) {
            holder_ = Holder::Player;
            bankerRoundsLeft_ = setup.seatRounds;
            const bool first = !hadSeat_;
            hadSeat_ = true;
            waiting_ = false;
            send_("SendZhuangInfor", {std::string("1"), std::string("0"), first, std::string("1"),
                                      playerName_, std::to_string(playerCoins_), std::string("1"), true});
            return;
        }
        holder_ = Holder::House;
        bankerRoundsLeft_ = 1;
        if (bankerCoins_ <= 0) bankerCoins_ = setup.houseCoins;
        send_("SendZhuangInfor", {setup.houseLevel, setup.houseSex, false, std::string("2"), setup.houseName,
                                  std::to_string(bankerCoins_), std::string("2"), true});
    }

    SimHost& host_;
    std::function<void(std::string_view, bridge::InArgs)> send_;
    std::mt19937 rng_;
    int session_ = 0;  // odd while the player is at the table
    int round_ = 0;
    int stop_ = 0;
    std::array<long long, 8> table_{};       // the simulated players' bets, by column
    std::array<long long, 8> playerBets_{};  // the player's reported bets this round
    Holder holder_ = Holder::House;
    long long bankerCoins_ = 0;
    int bankerRoundsLeft_ = 1;
    long long playerCoins_ = 0;
    std::string playerName_ = "me";
    int queue_ = 0;         // rounds until a waiting player gets the seat
    bool waiting_ = false;  // the player is in the seat queue
    bool hadSeat_ = false;
    std::vector<std::string> chat_;
};

}  // namespace

void installFightAnswers(SimHost& host) {
    auto server = std::make_shared<BankerServer>(host);
    // The main menu's answers handle the other modes' logins and the hall's logout.
    SimHost::Handler login = host.handler("loginService");
    host.on("loginService", [server, login](SimHost& h, const HostCall& call) {
        if (!call.args.empty() && call.args[0] == "Fight") {
            if (h.server().online) server->join();
            return;
        }
        if (login) login(h, call);
    });
    SimHost::Handler logout = host.handler("exitFight");
    host.on("exitFight", [server, logout](SimHost& h, const HostCall& call) {
        server->leave();
        if (logout) logout(h, call);
    });
    host.on("GetTimes", [server](SimHost&, const HostCall&) { server->nextRoundRequested(); });
    host.on("sendFightYaFend", [server](SimHost&, const HostCall& call) { server->bets(call.args); });
    host.on("SendUserCoin", [server](SimHost&, const HostCall& call) {
        if (!call.args.empty()) server->balance(call.args[0]);
    });
    host.on("GetZhuang", [server](SimHost&, const HostCall& call) { server->seatRequest(call.args); });
    host.on("SendlocalChatmsg", [server](SimHost&, const HostCall& call) {
        server->chatLine(call.args.empty() ? std::string() : call.args[0]);
    });
}

}  // namespace slothost
