#pragma once
// A plain protocol client for the tests: blocking, with a deadline on every read.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "server/protocol.h"

namespace servertest {

class TableClient {
  public:
    explicit TableClient(unsigned short port);
    // Sends hello and waits for the welcome; its `resumed`, or nullopt.
    std::optional<bool> hello(const std::string& name);
    void send(const table::Message& message);
    void sendText(const std::string& text);
    void sendBinary(const std::string& bytes);
    // The next message, or nullopt when none comes in time or the server closed.
    std::optional<wire::Decoded> next(double seconds = 5);
    // The next message of this type, skipping others.
    std::optional<wire::Decoded> waitFor(const std::string& type, double seconds = 5);
    // The reason of the server's close frame, once it closed.
    std::string closeReason() const { return closeReason_; }
    bool closed() const { return closed_; }
    void drop();

  private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::string closeReason_;
    bool closed_ = false;
};

}  // namespace servertest
