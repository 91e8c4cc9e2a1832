#pragma once
// slotserver: banker tables behind one WebSocket listener on the loopback
// address. A player's hello puts them at a table: the one holding their seat
// when they come back, else the first with a seat free.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/room.h"
#include "server/settings.h"

namespace tableserver {

class Connection;

class Server {
  public:
    Server(boost::asio::io_context& io, const Settings& settings);
    // The port it listens on (the one chosen when asked for 0).
    unsigned short port() const;

    // Where a hello with this name goes; nullptr with `reason` when nowhere.
    struct Admission {
        Room* room = nullptr;
        bool resumed = false;
        std::string reason;
    };
    Admission admit(const std::string& name, std::shared_ptr<Peer> peer);

  private:
    void accept();

    boost::asio::io_context& io_;
    const Settings& settings_;
    Log log_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer pause_;  // before the next accept after a failed one
    std::vector<std::unique_ptr<Room>> rooms_;
    std::map<std::string, Room*, std::less<>> names_;  // every name at a table or connected
};

// The name a player may play under: 1 to 24 letters of text, no blank and no
// colon (chat lines are "name: text").
bool isPlayerName(std::string_view name);

}  // namespace tableserver
