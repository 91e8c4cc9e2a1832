// The banker mode's server in process: the table's rules (table/table.h)
// with the player alone among a few simulated players, timed in frames.
// Deterministic from the seed.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/main_queue.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"
#include "host/table_link.h"
#include "table/table.h"

namespace slothost {
namespace {

constexpr int kFps = 60;
// The banker's result lands after the player's last report of a round
// (at most half a second after the countdown's 0) and before the run (a
// second after it).
constexpr int kResultFrames = 45;
constexpr int kJoinFrames = 30;
constexpr int kEchoFrames = 20;

// One table with the player alone among simulated players, its clock counted
// in frames on the main-thread queue. Each join sits down at a new table.
class BankerServer : public std::enable_shared_from_this<BankerServer> {
  public:
    explicit BankerServer(SimHost& host) : host_(host), send_(host.sender()) {}

    void join() {
        session_ += session_ % 2 == 0 ? 1 : 2;
        table_ = std::make_unique<table::Table>(static_cast<const table::Setup&>(host_.server().banker));
        playerName_ = host_.server().account.name;
        table_->join(playerName_, std::atoll(host_.server().account.coins.c_str()));
        table_->startRound();
        const table::Message info = table_->joinInfo(playerName_, table_->setup().bettingSeconds);
        after(kJoinFrames, [this, info] {
            deliver(info);
            runBetting();
        });
    }

    void leave() {
        if (inSession()) ++session_;
    }

    void nextRoundRequested() {
        if (!inSession()) return;
        after(host_.server().banker.timesFrames, [this] {
            deliver(table_->changeBankerIfDue());
            table_->startRound();
            deliver(table_->roundTimes(table_->setup().bettingSeconds));
            runBetting();
        });
    }

    void bets(const std::vector<std::string>& columns) {
        if (!inSession()) return;
        if (auto refusal = table_->bet(playerName_, columns); refusal != table::Refusal::None) {
            eng::log("simhost: bets refused: %s", table::reasonText(refusal));
        }
    }

    void balance(const std::string& coins) {
        if (inSession()) table_->reportCoins(playerName_, coins);
    }

    void seatRequest(const std::vector<std::string>& args) {
        if (!inSession()) return;
        // The game asks under the name it shows; the player plays under it.
        const std::string name = args.empty() ? playerName_ : args[0];
        table_->rename(playerName_, name);
        playerName_ = name;
        const table::SeatAnswer answer = table_->requestSeat(name, name, args.size() > 1 ? args[1] : "0");
        if (answer.refusal != table::Refusal::None) {
            eng::log("simhost: seat request refused: %s", table::reasonText(answer.refusal));
            return;
        }
        if (!answer.enoughCoins) {
            send_("SendZhuangRank", {std::string("-2"), answer.text});
            return;
        }
        // The simulated queue answers with the rounds the seat is still away.
        send_("SendZhuangRank", {std::to_string(answer.waitRounds), std::string()});
    }

    void chatLine(const std::string& line) {
        if (!inSession()) return;
        const std::string shown = table::Table::shownLine(playerName_, line);
        after(kEchoFrames, [this, shown] { deliver(table_->say(shown)); });
    }

  private:
    bool inSession() const { return session_ % 2 == 1; }

    void deliver(const table::Message& message) { send_(message.method, message.args); }
    void deliver(const table::Mail& mail) {
        for (const table::Letter& letter : mail) deliver(letter.message);
    }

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

    // The betting phase after the round's time has gone out.
    void runBetting() {
        const int seconds = table_->setup().bettingSeconds;
        for (int s = 1; s <= seconds; ++s) {
            after(s * kFps, [this] {
                table_->simulatedSecond();
                deliver(table_->totals());
            });
        }
        const table::Table::Visitors visitors = table_->drawVisitors();
        if (!visitors.arrival.empty()) {
            after(2 * kFps, [this, text = visitors.arrival] { send_("NewLoginMan", {true, text}); });
        }
        if (!visitors.chatLine.empty()) {
            after(3 * kFps, [this, line = visitors.chatLine] { deliver(table_->say(line)); });
        }
        after(seconds * kFps + kResultFrames, [this] { deliver(table_->closeBetting()); });
    }

    SimHost& host_;
    std::function<void(std::string_view, bridge::InArgs)> send_;
    int session_ = 0;  // odd while the player is at the table
    std::unique_ptr<table::Table> table_;
    std::string playerName_;
};

}  // namespace

void installFightAnswers(SimHost& host) {
    if (!bankerServer().empty()) return installTableLink(host);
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
