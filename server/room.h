#pragma once
// One banker table in real time: its round clock, the players' connections,
// their checked messages, and the seats held for players who dropped.
//
// The clock, in table seconds (real seconds times the speed): a round starts
// at 0 with its time going out; every whole second of the betting the totals
// go out; betting closes 0.75 s after the last second, when every client has
// sent its last report and none has started its run; the next round starts
// `showSeconds` later. A request for the round's time or to join that comes in
// during the betting is answered at the next whole second, with the seconds
// left, so each client's countdown ends with the table's.
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/settings.h"
#include "table/table.h"

namespace tableserver {

// A player's connection as a table sees it.
class Peer {
  public:
    virtual ~Peer() = default;
    // Queues one message; never waits for the client.
    virtual void send(std::shared_ptr<const std::string> text) = 0;
};

class Room {
  public:
    // `forget` is told when a name leaves the table for good.
    Room(boost::asio::io_context& io, int id, const Settings& settings, const Log& log,
         std::function<void(const std::string&)> forget);
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    int id() const { return id_; }
    bool hasSeatFree() const;
    // A seat held for a player who dropped.
    bool holdsFor(const std::string& name) const;
    bool connected(const std::string& name) const;

    // A player's connection arrives; true when it takes back a held seat.
    bool attach(const std::string& name, std::shared_ptr<Peer> peer);
    // The connection is gone: a player at the table keeps the seat for a while.
    void detach(const std::string& name);
    // A well-formed message from a player; checked here.
    void receive(const std::string& name, const table::Message& message);

  private:
    struct Member {
        std::shared_ptr<Peer> peer;  // empty while the seat is held
        bool atTable = false;
        bool wantsTimes = false;
        bool wantsJoin = false;
        std::unique_ptr<boost::asio::steady_timer> hold;
    };
    using Clock = std::chrono::steady_clock;

    void startRound();
    void second();
    void closeBetting();
    // Runs `step` at that time of the round.
    void at(double tableSeconds, void (Room::*step)());
    void answerWaiting(int secondsLeft, bool roundStart);
    void deliver(const table::Mail& mail);
    void sendTo(const std::string& name, const table::Message& message);
    void refuse(const std::string& name, const std::string& call, const char* reason);
    void join(const std::string& name);
    void expire(const std::string& name);

    boost::asio::io_context& io_;
    int id_;
    const Settings& settings_;
    const Log& log_;
    std::function<void(const std::string&)> forget_;
    table::Table table_;
    std::map<std::string, Member, std::less<>> members_;
    boost::asio::steady_timer timer_;
    Clock::time_point roundStart_;
    int second_ = 0;  // the betting second the clock is at
    table::Table::Visitors visitors_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tableserver
