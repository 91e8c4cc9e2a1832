/*
 * Gives tests a blocking client on one WebSocket connection: writes are synchronous, while a read
 * starts one asynchronous operation and runs the private io_context until it ends. hello and
 * waitFor are built on next, which alone records the server's close.
 */
#include "tests/server/table_client.h"

#include <boost/asio/ip/address_v4.hpp>

namespace servertest {

namespace websocket = boost::beast::websocket;

TableClient::TableClient(unsigned short port) : ws_(io_) {
    boost::beast::get_lowest_layer(ws_).connect({boost::asio::ip::address_v4::loopback(), port});
    ws_.handshake("127.0.0.1", "/");
    ws_.text(true);
}

std::optional<bool> TableClient::hello(const std::string& name) {
    sendText(wire::hello(name, "test"));
    auto welcome = next();
    if (!welcome || welcome->outcome != wire::Decoded::Outcome::Welcome) return std::nullopt;
    return welcome->resumed;
}

void TableClient::send(const table::Message& message) {
    sendText(wire::encode(message, wire::upShapes()));
}

void TableClient::sendText(const std::string& text) {
    // A write error is dropped, so a test can go on sending after the server has closed; the close
    // shows in next.
    boost::beast::error_code ec;
    ws_.write(boost::asio::buffer(text), ec);
}

void TableClient::sendBinary(const std::string& bytes) {
    boost::beast::error_code ec;
    ws_.binary(true);
    ws_.write(boost::asio::buffer(bytes), ec);
    ws_.text(true);
}

std::optional<wire::Decoded> TableClient::next(double seconds) {
    if (closed_) return std::nullopt;
    std::optional<wire::Decoded> got;
    // The stream's timer governs asynchronous operations only, hence async_read. On expiry got
    // stays empty and closed_ stays false.
    boost::beast::get_lowest_layer(ws_).expires_after(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
    ws_.async_read(buffer_, [&](boost::beast::error_code ec, std::size_t) {
        if (ec) {
            if (ec == websocket::error::closed) {
                closed_ = true;
                closeReason_ = std::string(ws_.reason().reason.c_str());
            }
            return;
        }
        const auto data = buffer_.cdata();
        got = wire::decode(std::string_view(static_cast<const char*>(data.data()), data.size()),
                           wire::downShapes());
        buffer_.consume(buffer_.size());
    });
    // A finished run() leaves the context stopped, and another run() would return at once without
    // this.
    io_.restart();
    io_.run();
    return got;
}

// Skipped messages are lost to later waits, and the deadline covers them all together.
std::optional<wire::Decoded> TableClient::waitFor(const std::string& type, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        auto d = next(left);
        if (!d) return std::nullopt;
        const std::string got = d->outcome == wire::Decoded::Outcome::Refused ? "refused" : d->message.method;
        if (got == type) return d;
    }
    return std::nullopt;
}

// Closes the socket without a close frame, like a lost network.
void TableClient::drop() {
    boost::beast::error_code ignored;
    boost::beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace servertest
