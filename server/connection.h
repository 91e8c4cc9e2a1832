#pragma once
// One client's WebSocket: its hello, its messages to its table, and a bounded
// queue of what goes back. A client that sends garbage, floods or reads too
// slowly is dropped with a close reason; the table never waits for it.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "server/room.h"
#include "server/settings.h"

namespace tableserver {

class Server;

class Connection : public Peer, public std::enable_shared_from_this<Connection> {
  public:
    Connection(boost::asio::ip::tcp::socket socket, Server& server, const Log& log);
    void start();
    void send(std::shared_ptr<const std::string> text) override;
    // Closes with a reason the client reads in the close frame.
    void close(boost::beast::websocket::close_code code, const std::string& reason);

  private:
    void read();
    void onRead(boost::beast::error_code ec);
    void handle(std::string_view text);
    bool withinRate();
    void write();
    void gone();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    Server& server_;
    const Log& log_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    bool writing_ = false;
    bool closing_ = false;
    bool gone_ = false;
    boost::beast::websocket::close_reason closeReason_;
    std::string name_;
    Room* room_ = nullptr;
    // Messages the client may still send now; refilled with time.
    double allowance_;
    std::chrono::steady_clock::time_point lastMessage_;
};

}  // namespace tableserver
