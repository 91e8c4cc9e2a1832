/*
 * Carries one client's WebSocket session as a chain of asynchronous steps: start() accepts the
 * handshake, then read(), onRead() and handle() repeat until a read fails and gone() detaches the
 * player from the room. The first message must be a hello, which the server answers with a room;
 * later messages go to that room. Replies pass through send() into a queue that write() sends one
 * by one. Every handler holds a shared pointer to the connection, which keeps it alive while an
 * operation is pending. Nothing here takes a lock, so all calls have to come from the thread that
 * runs the io context.
 */
#include "server/connection.h"

#include <algorithm>

#include "server/protocol.h"
#include "server/server.h"

namespace tableserver {
namespace {

namespace websocket = boost::beast::websocket;
using boost::beast::error_code;

// Messages waiting for a client that does not read; past this it is dropped.
constexpr std::size_t kMostQueued = 256;
// A client sends a message every second or two; a burst of this many, then
// this many a second, is all it may.
constexpr double kBurst = 40;
constexpr double kPerSecond = 20;

}  // namespace

// The allowance starts full, so a client may send its burst right after connecting.
Connection::Connection(boost::asio::ip::tcp::socket socket, Server& server, const Log& log)
    : ws_(std::move(socket)),
      server_(server),
      log_(log),
      allowance_(kBurst),
      lastMessage_(std::chrono::steady_clock::now()) {}

// The object must already be owned by a shared_ptr, as shared_from_this() is used here. To be
// called once, before anything is sent.
void Connection::start() {
    // Small messages go out at once, not after the peer's delayed acknowledgement.
    error_code ignored;
    boost::beast::get_lowest_layer(ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    websocket::stream_base::timeout timeouts =
        websocket::stream_base::timeout::suggested(boost::beast::role_type::server);
    // A peer that answers no ping within half of this is gone.
    timeouts.idle_timeout = std::chrono::seconds(60);
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    // Beast stops a longer message by itself (a close without a reason); up to
    // here it is read, and refused with one.
    ws_.read_message_max(4 * wire::kMostMessageBytes);
    ws_.async_accept([self = shared_from_this()](error_code ec) {
        // After a failed handshake no new operation starts, so this handler's hold on the
        // connection is not renewed.
        if (ec) return self->gone();
        self->read();
    });
}

// One read is in flight at a time: onRead() starts the next after it has emptied the buffer.
void Connection::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](error_code ec, std::size_t) { self->onRead(ec); });
}

void Connection::onRead(error_code ec) {
    if (ec) {
        return gone();
    }
    // While closing, messages are still read but thrown away; the loop has to go on until a read
    // fails, because that is what leads to gone().
    if (!closing_) {
        const auto data = buffer_.cdata();
        handle(std::string_view(static_cast<const char*>(data.data()), data.size()));
    }
    // Must follow handle(), whose text is a view into this buffer and not a copy.
    buffer_.consume(buffer_.size());
    read();
}

// A token bucket: time adds 20 a second up to 40, and each message takes one. With 0.5 left, a
// message after 0.1 s finds 2.5 and leaves 1.5; one after 0.01 s finds 0.7 and is refused. Two
// quiet seconds refill it completely.
bool Connection::withinRate() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - lastMessage_).count();
    lastMessage_ = now;
    allowance_ = std::min(kBurst, allowance_ + elapsed * kPerSecond);
    if (allowance_ < 1) return false;
    allowance_ -= 1;
    return true;
}

void Connection::handle(std::string_view text) {
    using Outcome = wire::Decoded::Outcome;
    // Checked before anything else, so that oversized or unreadable messages use up the allowance
    // too and a flood costs no parsing.
    if (!withinRate()) return close(websocket::close_code::policy_error, "flood");
    // decode() would refuse this length as well, but only as garbage; checking here gives the
    // client the fitting close code.
    if (text.size() > wire::kMostMessageBytes)
        return close(websocket::close_code::too_big, "message too big");
    if (!ws_.got_text()) return close(websocket::close_code::bad_payload, "garbage: not text");
    // Only the calls a client may make are known here, so a message meant for the other direction
    // comes out as an unknown type.
    const wire::Decoded d = wire::decode(text, wire::upShapes());
    if (d.outcome == Outcome::Garbage)
        return close(websocket::close_code::bad_payload, "garbage: " + d.error);
    // A null room means that no hello has been accepted yet.
    if (!room_) {
        if (d.outcome != Outcome::Hello) return close(websocket::close_code::policy_error, "hello first");
        if (d.protocol != wire::kProtocolVersion) {
            return close(websocket::close_code::policy_error,
                         "protocol " + std::to_string(wire::kProtocolVersion) + " only");
        }
        if (!isPlayerName(d.name)) return close(websocket::close_code::policy_error, "not a player name");
        // Asked last, after version and name have passed, so a client that is refused for those
        // never reaches the tables.
        Server::Admission admission = server_.admit(d.name, shared_from_this());
        if (!admission.room) return close(websocket::close_code::try_again_later, admission.reason);
        name_ = d.name;
        room_ = admission.room;
        log_.detail("%s says hello, build %s", name_.c_str(), d.build.c_str());
        send(std::make_shared<const std::string>(wire::welcome(room_->id(), admission.resumed)));
        return;
    }
    switch (d.outcome) {
        case Outcome::Message:
            room_->receive(name_, d.message);
            return;
        // The call is known but an argument is missing or has the wrong type. The client is told
        // and stays connected, whereas garbage closes the connection. The method is empty when a
        // second hello was malformed, hence the substitute word.
        case Outcome::Malformed:
            log_.event("table %d: %s refused from %s: %s", room_->id(),
                       d.message.method.empty() ? "message" : d.message.method.c_str(), name_.c_str(),
                       d.error.c_str());
            send(std::make_shared<const std::string>(
                wire::refused(d.message.method.empty() ? "message" : d.message.method, d.error)));
            return;
        // A repeated hello ends here, as do the welcome and refused messages that only a server
        // sends.
        default:
            return close(websocket::close_code::policy_error, "unexpected message");
    }
}

// The text is shared, so one encoded message can wait in several clients' queues without being
// copied. After a close or a lost connection it is silently dropped.
void Connection::send(std::shared_ptr<const std::string> text) {
    if (closing_ || gone_) return;
    if (queue_.size() >= kMostQueued) {
        // It does not read: its socket goes, and the table never waits.
        log_.event("%s dropped: too slow", name_.c_str());
        closing_ = true;
        error_code ignored;
        // Closed without a close frame, which this client would not read either. The pending read
        // then fails and gone() tells the room.
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
        return;
    }
    queue_.push_back(std::move(text));
    // With a write under way its handler takes the new text from the queue; starting another would
    // put two writes on the stream at once, which Beast does not allow.
    if (!writing_) write();
}

void Connection::write() {
    if (closing_) {
        writing_ = true;
        ws_.async_close(closeReason_, [self = shared_from_this()](error_code) { self->writing_ = false; });
        return;
    }
    if (queue_.empty()) {
        writing_ = false;
        return;
    }
    writing_ = true;
    ws_.text(true);
    ws_.async_write(boost::asio::buffer(*queue_.front()),
                    [self = shared_from_this()](error_code ec, std::size_t) {
                        if (ec) {
                            // The queue is not continued after a failed write.
                            self->writing_ = false;
                            return;
                        }
                        self->queue_.pop_front();
                        self->write();
                    });
}

void Connection::close(websocket::close_code code, const std::string& reason) {
    if (closing_ || gone_) return;
    log_.event("%s dropped: %s", name_.empty() ? "a client" : name_.c_str(), reason.c_str());
    // From here on send() ignores new texts and a further close() returns at once, so the first
    // reason is the one that stands.
    closing_ = true;
    closeReason_ = websocket::close_reason(code, reason);
    queue_.clear();
    if (!writing_) write();
}

void Connection::gone() {
    // Guards against a second call, so the room is told once at most; send() and close() do
    // nothing from then on.
    if (gone_) return;
    gone_ = true;
    if (room_) room_->detach(name_);
    room_ = nullptr;
}

}  // namespace tableserver
